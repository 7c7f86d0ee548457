// SWING_DOCUMENT: one golf swing, its body model, playback buffer, 3D scene and figure, without any window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/core/KitDocumentCore.h"
#include "golfapp/SwingOverlays.h"

class CUSTOMIZATION_DB;

// Error codes the document pushes on the global error stack (level 2).
constexpr int kDocContextRefused = 5016;
constexpr int kDocSceneFailed = 5022;
constexpr int kDocOverlaysFailed = 5023;
constexpr int kDocNotAGolfer = 5036;
constexpr int kDocNoClubPose = 5025;
constexpr int kDocNumericalValuesFailed = 5028;
// Error-text code shown in the Confirm dialog when the swing positions
// cannot be detected.
constexpr int kDocSwingPositionsUndetected = 6003;

// Texts of the document's message boxes.
constexpr const char* kNotValidFileFormat = "Not valid file format";
constexpr const char* kCannotSaveTrc = "Sorry, unable to save TRC format";

// What the Customization dialog chose: names as the body model stores them.
struct SWING_CUSTOMIZATION {
  std::string subject, figureSet, club, gender, skin;
};

// How the document reaches what lies outside it, beyond the kit's hooks:
// contextRefused is called after error 5016 was pushed on the global error
// stack; progress shows bar 1 "Solving kinematics", 2 "Loading Geometric
// Model", 3 "Building Model"; confirm shows its text in the Confirm dialog.
// Every hook may be empty.
struct SWING_DOCUMENT_HOOKS : KIT_DOCUMENT_HOOKS {
  // Runs the error reporter over the global error stack; false when the
  // caller must stop. Empty: the stack is emptied and the levels decide.
  std::function<bool()> report;
  // Creates the Numerical Values dialog, hidden; false when it cannot be
  // made (the document then pushes 5028). Empty: nothing to make.
  std::function<bool()> createNumericalValues;
};

// The swing document's data and the steps of opening it, window-free: the
// program's document (a wxDocument) holds one and gives it its hooks; tests
// and benches give it an offscreen context.
//
// Opening is LoadMotion (no GL), then CreateScenes and BuildChain (with the
// first view's context). Operations answer 1 or 0; a failure has been
// reported through the report hook (or a message) before 0 comes back.
class SWING_DOCUMENT : public KIT_DOCUMENT_CORE {
 public:
  SWING_DOCUMENT(std::string programFolder, SWING_DOCUMENT_HOOKS hooks);
  // Deletes the scene (with the context, when one can be had) before the
  // playback buffer that its figure nodes point into, then the rest.
  ~SWING_DOCUMENT() override;

  // LoadMotion, CreateScenes and BuildChain in order; the first failure stops.
  int Open(const char* path);

  // Reads the customisation database, creates the golfer body model (a path
  // ending in ".trc", in any case, is imported as TRC; anything else is read
  // once as a capture, whose marker-set model picks the golfer model that is
  // given that capture), loads, reconstructs and analyses the motion and
  // builds the playback buffer.
  // An unreadable capture gives the message "Not valid file format" and,
  // on a line of its own, the file and what is wrong with it ("... is cut
  // short at byte 1000 of 52136: the rest of the capture is missing."); a
  // marker-set model that is no golfer's gives error 5036.
  int LoadMotion(const char* path);
  // With the context current: the 3D scene (5022) and the overlay container
  // (5023). No context, or a refused one, is error 5016: the context-refused
  // hook runs and the step fails.
  int CreateScenes();
  // The build steps after the scenes, in order; the first failure stops:
  // the figure, then the overlays' steps (course, cached series, swing
  // positions, planes and trace marks, lines, Numerical Values, centre of
  // gravity, spine and neck angles, weight arrows). The eight steps after
  // the series advance the third progress bar by 12.5 each, showing the
  // value before the step: it ends at 87.
  int BuildChain();

  // The analysis overlays, course, trace points and putter view.
  SWING_OVERLAYS& GetOverlays() { return *m_pOverlays; }
  const SWING_OVERLAYS& GetOverlays() const { return *m_pOverlays; }

  // The golfer figure: BuildBody, ApplyFigureMaterials, BuildClub, then (with
  // the context) the materials compiled and every figure node scaled by 27.
  int BuildFigure();
  int BuildBody();
  int BuildHands();
  int ApplyFigureMaterials();
  int BuildClub();
  // Reads one scene definition file (relative to <programFolder>../files/)
  // into the scene with the context current; fails without a context.
  int ReadSceneDefinition(const char* name);
  // Removes every figure node from the scene (with the context).
  void RemoveFigure();
  // The golfer's new names (SwingCustomization.cpp): reads the customisation
  // database first, and when it cannot be read reports that and changes
  // nothing (0); else stores the names in the body model, removes the figure
  // and builds it again: 1, or -1 when the rebuild failed (reported).
  int Customize(const SWING_CUSTOMIZATION& choice);

  // Writes the capture to path. A TRC path (".trc" in any case) is refused
  // with the message "Sorry, unable to save TRC format": nothing is written
  // and the save fails. A failed save of the body model runs the reporter;
  // GetSaveFailure then says why in words ("The disk is full."), empty when
  // the reason is not known.
  int Save(const char* path);
  const std::string& GetSaveFailure() const { return m_strSaveFailure; }

  // Deletes the scene with the context (the views' cameras die with it).
  void DeleteScene();

  bool m_bModified = false;
  bool m_bRightHanded = true;
  bool m_bPutter = false;
  std::string m_strFigureSet;
  std::string m_strSubject;
  std::string m_strClub;
  std::string m_strSkin;
  std::string m_strGender;
  float m_fWeightTransferScale = 0.0f;

  // Scene definition files read, in order (names as handed to the reader).
  const std::vector<std::string>& GetDefinitionsRead() const { return m_definitionsRead; }

 private:
  friend class SWING_OVERLAYS;
  const KIT_DOCUMENT_HOOKS& GetHooks() const override { return m_hooks; }
  bool Report();
  // kContextReady (then Release), kContextNone or kContextRefused (reported).
  KIT_CONTEXT MakeCurrent();
  // Error 5016 and the context-refused hook (else the reporter).
  void ContextFailed();
  // Runs work with the context current; false without one.
  bool WithContext(const std::function<void()>& work);
  // Reads the four customisation files into db; false when the reporter says stop.
  bool ReadDatabase(CUSTOMIZATION_DB& db);
  // Writes the lists that changed to the user's copies; false when the
  // reporter says stop.
  bool WriteDatabase(CUSTOMIZATION_DB& db);

  std::string m_strSaveFailure;
  SWING_DOCUMENT_HOOKS m_hooks;
  std::vector<std::string> m_definitionsRead;
  float m_fGeometryProgress = 0.0f;
  float m_fBuildProgress = 0.0f;
  int m_nBuildSteps = 8;
  // Shows the build progress on the third bar, then advances it one step.
  void AdvanceBuildProgress();
  std::unique_ptr<SWING_OVERLAYS> m_pOverlays;
};
