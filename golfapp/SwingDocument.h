// SWING_DOCUMENT: one golf swing, its body model, playback buffer, 3D scene and figure, without any window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/PlaybackBuffer.h"
#include "golfapp/SwingOverlays.h"

class ANIMATED_MODEL;
class CUSTOMIZATION_DB;
class GR_GEOMETRY;
class GR_SCENE_TRAJ;
class SCENE;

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

// What making the document's GL context current gave.
enum SWING_CONTEXT {
  kContextReady = 1,    // current on this thread; release it when done
  kContextNone = 0,     // no view with a context (yet): GL work is left out
  kContextRefused = -1, // the system refused a context that should work
};

// What the Customization dialog chose: names as the body model stores them.
struct SWING_CUSTOMIZATION {
  std::string subject, figureSet, club, gender, skin;
};

// How the document reaches what lies outside it. Every hook may be empty.
struct SWING_DOCUMENT_HOOKS {
  // Runs the error reporter over the global error stack; false when the
  // caller must stop. Empty: the stack is emptied and the levels decide.
  std::function<bool()> report;
  // Shows a message box with an OK button.
  std::function<void(const char* text)> message;
  // Makes the context of the document's first view current; empty: no
  // context (kContextNone).
  std::function<SWING_CONTEXT()> makeCurrent;
  // Leaves no context current.
  std::function<void()> release;
  // Called when a context was refused after error 5016 was pushed: the
  // program reports it and ends with exit code 1 (a hook that returns makes
  // the operation fail).
  std::function<void()> contextRefused;
  // Loading progress: bar 1 "Solving kinematics", 2 "Loading Geometric
  // Model", 3 "Building Model"; percent 0..100.
  std::function<void(int bar, int percent)> progress;
  // Shows the text of an error-text code in the Confirm dialog; true for
  // OK. Empty: OK.
  std::function<bool(int code)> confirm;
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
class SWING_DOCUMENT {
 public:
  SWING_DOCUMENT(std::string programFolder, SWING_DOCUMENT_HOOKS hooks);
  // Deletes the scene (with the context, when one can be had) before the
  // playback buffer that its figure nodes point into, then the rest.
  ~SWING_DOCUMENT();
  SWING_DOCUMENT(const SWING_DOCUMENT&) = delete;
  SWING_DOCUMENT& operator=(const SWING_DOCUMENT&) = delete;

  // LoadMotion, CreateScenes and BuildChain in order; the first failure stops.
  int Open(const char* path);

  // Reads the customisation database, creates the golfer body model (a path
  // ending in ".trc", in any case, is imported as TRC; anything else is read
  // as a capture, whose marker-set model picks the golfer model), loads,
  // reconstructs and analyses the motion and builds the playback buffer.
  // An unreadable capture gives the message "Not valid file format"; a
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

  // Makes frame (0-based) current. It does not wait: the player paces the
  // frames it shows by the play delay (PLAY_PACER).
  void SetCurrentFrame(int frame);

  // Writes the capture to path. A TRC path (".trc" in any case) is refused
  // with the message "Sorry, unable to save TRC format": nothing is written
  // and the save fails. A failed save of the body model runs the reporter;
  // GetSaveFailure then says why in words ("The disk is full."), empty when
  // the reason is not known.
  int Save(const char* path);
  const std::string& GetSaveFailure() const { return m_strSaveFailure; }

  // Deletes the scene with the context (the views' cameras die with it).
  void DeleteScene();

  ANIMATED_MODEL* GetBodyModel() const { return m_pBodyModel.get(); }
  CPlaybackBuffer* GetPlayback() const { return m_pPlayback.get(); }
  SCENE* GetScene() const { return m_pScene; }
  GR_SCENE_TRAJ* GetOverlayScene() const { return m_pOverlayScene; }
  const std::vector<GR_GEOMETRY*>& GetFigureNodes() const { return m_figureNodes; }
  const std::string& GetProgramFolder() const { return m_strProgramFolder; }

  int m_nCurrentFrame = 0;
  int m_nPlayMode = 0;
  int m_nInteractionMode = 3;
  // Wait of each frame playback shows, in units of 10 ms (none when 0 or less).
  int m_nPlayDelay = 0;
  // The scene render mode last chosen in the views; 6 (textured) after
  // construction and after the overlays' visibility is re-applied.
  int m_nRenderMode = 6;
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
  bool Report();
  void Message(const char* text);
  void Progress(int bar, int percent);
  // kContextReady (then Release), kContextNone or kContextRefused (reported).
  SWING_CONTEXT MakeCurrent();
  void Release();
  // Error 5016 and the context-refused hook (else the reporter).
  void ContextFailed();
  // Runs work with the context current; false without one.
  bool WithContext(const std::function<void()>& work);
  // Reads the four customisation files into db; false when the reporter says stop.
  bool ReadDatabase(CUSTOMIZATION_DB& db);
  // Writes the lists that changed to the user's copies; false when the
  // reporter says stop.
  bool WriteDatabase(CUSTOMIZATION_DB& db);

  std::string m_strProgramFolder;
  std::string m_strSaveFailure;
  SWING_DOCUMENT_HOOKS m_hooks;
  std::unique_ptr<ANIMATED_MODEL> m_pBodyModel;
  std::unique_ptr<CPlaybackBuffer> m_pPlayback;
  SCENE* m_pScene = nullptr;
  GR_SCENE_TRAJ* m_pOverlayScene = nullptr;
  std::vector<GR_GEOMETRY*> m_figureNodes;
  std::vector<std::string> m_definitionsRead;
  float m_fGeometryProgress = 0.0f;
  float m_fBuildProgress = 0.0f;
  int m_nBuildSteps = 8;
  // Shows the build progress on the third bar, then advances it one step.
  void AdvanceBuildProgress();
  std::unique_ptr<SWING_OVERLAYS> m_pOverlays;
};
