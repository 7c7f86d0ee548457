// FIGURE_POSE: a scripted swing through the golfer body model, read at address, or a kick through the
// soccer body model.
#include "tools/figure/figure_pose.h"

#include <cstdio>
#include <exception>

#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "golfmodels/golfer_model.h"
#include "soccermodels/soccer_models.h"
#include "tools/swing_capture.h"

// Runs a motion capture through a body model and answers questions about the analysed result.
// Build scripts a swing into a scratch file and loads that, while OpenKick loads a given capture;
// both return a pose only after every model step has succeeded, so the accessors use m_model
// without testing it. The destructor is defined here because the header only forward-declares
// ANIMATED_MODEL, and unique_ptr needs the complete type to delete it.
FIGURE_POSE::~FIGURE_POSE() = default;

std::unique_ptr<FIGURE_POSE> FIGURE_POSE::Build(bool leftHanded, const std::string& scratchPath,
                                                std::string* error) {
  std::unique_ptr<FIGURE_POSE> pose(new FIGURE_POSE());
  pose->m_leftHanded = leftHanded;
  SWING_OPTIONS options;
  options.leftHanded = leftHanded;
  options.frames = 60;
  options.rate = 60;
  try {
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    if (WriteSwingCapture(capture, scratchPath.c_str()) != 0) {
      *error = "cannot write the scratch capture " + scratchPath;
      return nullptr;
    }
  } catch (const std::exception& e) {
    *error = std::string("cannot script the swing: ") + e.what();
    return nullptr;
  }
  pose->m_model.reset(CreateGolferModel());
  ANIMATED_MODEL* model = pose->m_model.get();
  // The steps build on each other in this order, and && stops at the first that fails.
  const bool ok = model && model->InitFromFile(scratchPath.c_str(), nullptr, 1) &&
                  model->Reconstruct() && model->Analyse();
  // Removed before ok is tested, so a failed analysis leaves no scratch file behind either.
  std::remove(scratchPath.c_str());
  if (!ok) {
    *error = "the golfer model cannot analyse the scripted swing";
    return nullptr;
  }
  return pose;
}

std::unique_ptr<FIGURE_POSE> FIGURE_POSE::OpenKick(const std::string& capturePath,
                                                   std::string* error) {
  // The marker set has to be known before a model is created, so the capture is first opened on
  // its own just for this index.
  const int markerSet = CAPTURE_FILE(capturePath.c_str(), nullptr).GetMarkerModelIndex();
  std::unique_ptr<FIGURE_POSE> pose(new FIGURE_POSE());
  pose->m_model.reset(markerSet == 33 || markerSet == 35 ? CreateSoccerFoot90Model()
                                                         : CreateSoccerModel());
  ANIMATED_MODEL* model = pose->m_model.get();
  const bool ok = model && model->InitFromFile(capturePath.c_str(), nullptr, 1) &&
                  model->Reconstruct() && model->Analyse() && model->DetectKeyFrames();
  if (!ok) {
    *error = "the soccer model cannot analyse the kick " + capturePath;
    return nullptr;
  }
  // Handedness is read from the analysed model here, whereas Build is told it by the caller.
  pose->m_leftHanded = model->GetLaterality() == 1;
  return pose;
}

int FIGURE_POSE::FrameCount() const {
  int n = 0;
  return m_model->GetNumFrames(&n) ? n : 0;
}

int FIGURE_POSE::KeyFrame() const {
  // Starting at 1 and replacing zero or negative results keeps the returned frame at 1 or above.
  int frame = 1;
  m_model->GetKeyFrame(&frame);
  return frame > 0 ? frame : 1;
}

FIG_VEC FIGURE_POSE::Point(int id) const {
  // Zeroed first, so if the call writes nothing the result is the origin.
  double p[3] = {0.0, 0.0, 0.0};
  m_model->GetPointPosition(1, id, p);
  return {p[0], p[1], p[2]};
}

bool FIGURE_POSE::Segment(int id, double out[16], int frame) const {
  return m_model->GetSegmentMatrix(frame, id, out);
}
