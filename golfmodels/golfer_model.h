// GOLFER_MODEL: the body model of a golfer holding a club (marker-set models 11 and 64).
#pragma once

#include <vector>

#include "bodymodel/human_model.h"

// A HUMAN_MODEL with the club: its identifier (kind word and three numbers,
// "wood_0_0_0" by default; stored in the capture as the 4-byte club
// descriptor: kind letter, three signed bytes), its length in mm, the club
// points 29 (top), 30 (middle), 31 (head) and 32 (off-shaft marker), the swing
// positions (frames from 1; 0 until detected), laterality from the feet and
// the target line, the model frame from the capture's "RC3O" record, the feet
// and club segments (28, 29, 37) and the club variables 59 to 65.
//
// Capture records: "RC3D" holds doubles, element 0 the club length in mm;
// "RC3O" holds doubles p0 (0-2) and p1 (3-5) on the target line, the target
// direction being unit(p0 - p1). A "RC3D" shorter than one double, or a
// "RC3O" shorter than six doubles or with p0 = p1, is ignored.
class GOLFER_MODEL : public HUMAN_MODEL {
 public:
  GOLFER_MODEL();
  ~GOLFER_MODEL() override;

  bool DetectKeyFrames() override;
  // Copies at most size characters, terminated when the identifier is shorter.
  int GetClubName(char* buffer, int size) override;
  // Keeps at most 256 characters.
  int SetClubName(const char* text) override;
  double GetClubLength() override { return m_clubLength; }
  // 1 when the search found top, impact and finish; otherwise the impact is
  // the last frame and the top the found one or the impact.
  int DetectSwingPositions() override;
  int GetTopFrame(int* frame) override;
  // The inserted impact frame when the capture carries an impact time, else
  // the detected one.
  int GetImpactFrame(int* frame) override;
  // A new GOLFER_MODEL in its constructed state (nothing copied); null when
  // memory runs out. The caller owns it.
  ANIMATED_MODEL* Clone() override;

 protected:
  bool ComputeSegmentMatrix(int frame, int segment, double out[16]) override;
  void ComputeModelFrame() override;
  void ComputeClubPoints(const VECTOR3* positions) override;
  void DetectLaterality() override;
  void SetupBodies() override;
  int LoadModelData() override;
  int CreateMultibody() override;
  bool StoreSubjectInfo() override;
  bool ComputePointPosition(int frame, int point, double out[3]) override;
  bool ComputePointVelocity(int frame, int point, double out[3]) override;
  bool ComputePointAcceleration(int frame, int point, double out[3]) override;
  bool ComputeVariableValue(int frame, int variable, double* out) override;

  // Club descriptor (kind letter in the low byte, then the three numbers as
  // signed bytes) from the identifier, which is reset to "wood_0_0_0" when it
  // names no kind or lacks its three numbers.
  void StoreClubDescriptor();
  // The identifier from the club descriptor; an unknown letter gives "wood_0_0_0".
  void LoadClubName();

  int m_topFrame = 0;
  int m_detectedImpactFrame = 0;
  double m_clubLength = 0.0;
  char m_clubName[257] = "wood_0_0_0";
  std::vector<double> m_clubLengthRecord;  // empty: no "RC3D"
  std::vector<double> m_targetLineRecord;  // empty: no "RC3O"

 private:
  // Velocity (kind 1) or acceleration (kind 2) of a club point, the club rigid
  // along its axis.
  bool ComputeClubPointRate(int kind, int frame, int point, double out[3]);
  // Segments 28 and 29 (the feet, hung at the ankles) and 37 (the club).
  bool ComputeFootOrClubMatrix(int frame, int segment, double out[16]);
};

// The sport settings of every golfer model (the fields document each value).
HUMAN_MODEL_SETTINGS GolferSportSettings();

// A new golfer body model for captures of marker-set models 11 and 64 and for
// TRC import; null when memory runs out. The caller owns it.
ANIMATED_MODEL* CreateGolferModel();
