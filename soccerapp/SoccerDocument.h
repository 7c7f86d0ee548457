// SOCCER_DOCUMENT: one kick, its soccer body model, playback buffer, 3D scene, overlays and lessons' bytes, without any window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/core/KitDocumentCore.h"
#include "core/fmat44.h"
#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/marker_point.h"

class ANIMATED_MODEL;
class CDIB;
class GR_FRAME_ENTITY;

// What changed in the document's state, for the stateChanged hook (a mask):
// the hook's owner reads the new state from the document.
enum SOCCER_STATE_CHANGE : unsigned {
  kSoccerPaused = 1u << 0,        // playing stopped: the main frame shows Pause
  kSoccerFrameShown = 1u << 1,    // the buffer moved: its current frame is shown
  kSoccerContinuous = 1u << 2,    // the buffer's continuous flag
  kSoccerQuickStep = 1u << 3,     // the buffer's quick step
  kSoccerPlayedRange = 1u << 4,   // the buffer's played range
  kSoccerFrameChanged = 1u << 5,  // the document's frame: visible analysis dialogs follow it
  kSoccerDisplayReset = 1u << 6,  // a reset: analysis dialogs hidden, the Motion Manager closed
};

// How the document reaches what lies outside it, beyond the kit's hooks:
// message shows error objects' texts; contextRefused shows the text of 5016
// (without the hook the message does); confirm asks 6003. Every hook may be
// empty.
struct SOCCER_DOCUMENT_HOOKS : KIT_DOCUMENT_HOOKS {
  // Runs the error reporter over the body model's own stack (the kit's
  // CErrorReporter with SoccerReportTable()); false when an entry had level
  // 0 (the caller stops). Empty: the model's stack is emptied and level 0
  // stops.
  std::function<bool(ANIMATED_MODEL& model)> report;
  // Creates the Advanced Graphs and Analysis dialogs, hidden. Throws
  // CSportErrorHandle 5010 or 5028 when one cannot be made (the build step
  // shows it and fails). Empty: nothing to create.
  std::function<void()> createAnalysisDialogs;
  // Hands the application's display units to the analysis dialogs (build
  // step 13).
  std::function<void()> applyUnits;
  // Updates (redraws) every view of the document: the "redraw" flag.
  std::function<void()> updateViews;
  // Part of the document's state changed (a SOCCER_STATE_CHANGE mask), at
  // the moment it changed: the main frame's bars, the analysis dialogs and
  // the Motion Manager follow what they show of it.
  std::function<void(unsigned changed)> stateChanged;
  // Per view, in view order: background (0.1, 0.61, 0.91), sketches
  // cleared, light reset, standard view Right (32822 and
  // SetStandardViewRight), interaction (camera mode 1, no drawing tool,
  // camera interaction on); none of them redraws.
  std::function<void()> resetViews;
  // The application's start-frame setting ("FrameInit"), read for the
  // played range. Empty: 0.
  std::function<int()> getStartFrame;
  // Makes the body model for a marker set the document accepts (32..35);
  // empty: CreateSoccerModel (32, 34) or CreateSoccerFoot90Model (33, 35).
  // Tests give models that fail on purpose.
  std::function<ANIMATED_MODEL*(int markerSet)> createModel;
};

// The kick document's data and the steps of opening it, window-free: the
// program's document (a wxDocument) holds one and gives it its hooks; tests
// and benches give it an offscreen context.
//
// Opening is LoadCapture (build step 1, no GL), then build steps 2..14
// (RunBuildStep; with the first view's context, which each step makes
// current itself). A step answers 1, or 0 after the failure was shown: an
// error object (CSportErrorHandle, CGraErrorHandle, CDBErrorHandle) thrown
// inside a step is caught there and its text goes to the message hook; the
// body model's errors go to the report hook.
class SOCCER_DOCUMENT : public KIT_DOCUMENT_CORE {
 public:
  // The build steps, in order.
  enum BUILD_STEP {
    kStepLoadCapture = 1,
    kStepCreateScene,         // 5022
    kStepCreateOverlays,      // 5023
    kStepFigure,              // BuildFigure
    kStepScenario,            // BuildScenario
    kStepKeyFrame,            // DetectKeyFrame
    kStepAnalysisLines,       // BuildAnalysisLines
    kStepTracePoints,         // CreateTracePoints
    kStepAnalysisDialogs,     // the createAnalysisDialogs hook
    kStepCenterOfGravity,     // BuildCenterOfGravity, BuildCenterOfGravityProjection
    kStepBodyPointLines,      // BuildBodyPointLines
    kStepLogo,                // LoadLogo when a logo was extracted
    kStepUnitsAndStart,       // applyUnits, GoToStartFrame
    kStepFinish,              // the Loading dialog goes (the caller's part)
  };
  static constexpr int kBuildStepCount = 14;
  // Trace points: 16, body-point ids and display names in record order.
  static constexpr int kTracePointCount = 16;
  static const int kTracePointIds[kTracePointCount];
  static const char* const kTracePointNames[kTracePointCount];
  // The eight body-point lines, in build order.
  static constexpr int kBodyPointLineCount = 8;
  static const char* const kBodyPointLineNames[kBodyPointLineCount];
  // Overlay names.
  static constexpr const char* kHipLineName = "Hip Line";
  static constexpr const char* kShoulderLineName = "Shoulder Line";
  static constexpr const char* kCenterOfGravityName = "Center of Gravity";
  static constexpr const char* kProjectionName = "Center of Gravity Projection";
  // Hint texts (the program shows them before the tool view and the
  // trace-point picking).
  static constexpr const char* kTracePointHint = "Click the right button to select the trace point.";
  static constexpr const char* kToolViewHint =
      "Click back on the racquet view button or select racquet view\nfrom the camera menu to come back to normal view.";
  // The key-frame question's error-text code.
  static constexpr int kKeyFrameQuestion = 6003;
  // The play command the main frame is shown when playing stops
  // (kSoccerPaused).
  static constexpr int kPauseCommand = 32791;

  SOCCER_DOCUMENT(std::string programFolder, SOCCER_DOCUMENT_HOOKS hooks);
  // Deletes the scene (DeleteScene), the overlays, the playback buffer, the
  // body model; removes the logo's private folder when still there.
  ~SOCCER_DOCUMENT() override;

  // ---- Opening ----
  // LoadCapture, then every build step in order; the first failure stops.
  int BuildDocument(const char* path);
  // The resampling factor LoadCapture analyses the capture at (1: as
  // captured); the program gives its setting before the open.
  void SetAnalysisResolution(int resolution) { m_nAnalysisResolution = resolution; }
  // Build step 1: the capture, read once (memory that cannot be had: the text
  // of CGraErrorHandle 9999; unreadable, extension other than ".ksx" in any
  // case, marker-set model other than 32..35: what is wrong with the file,
  // DescribeWrongKickFile, shown), the soccer body model (32, 34) or the 90-degree foot model
  // (33, 35), InitFromMotion with that capture (the model keeps its own copy)
  // and "../files/soccer/model/soccer.gad", the four
  // info texts, Reconstruct, Analyse, the lesson blob (a type-1 blob becomes
  // a type-2 blob and marks the document modified), the logo extracted into
  // a private folder, the playback buffer (start from getStartFrame).
  int LoadCapture(const char* path);
  // Build steps 2..14 (kStepCreateScene .. kStepFinish); 0 for any other.
  int RunBuildStep(int step);

  // ---- Build steps: each catches and shows the error objects thrown in it ----
  int CreateScene();
  int CreateOverlayScene();
  // LoadFigureDefinition, ApplyCustomization, every figure node scaled by 27.
  int BuildFigure();
  // Takes every figure node out of the scene, last first, and empties the
  // list, so that BuildFigure starts afresh (Customization). The caller has
  // the context current; a graphics error is shown.
  void RemoveFigure();
  // The parts of BuildFigure; they throw the error objects and run with
  // the context current. The definition: none when the model gives no
  // subject name, 0 for a gender other than "male" or "female".
  int LoadFigureDefinition();
  // Materials from "../files/materials/tennisDB.dtb" (db "Tennis"): the
  // kit's four parts from "configuracion", the skin from "skin"; a name
  // the tables lack takes the default row (stored in the model, document
  // modified); a field that is not 11 floats throws CDBErrorHandle 3005.
  int ApplyCustomization();
  // Reads one scene definition (relative to <programFolder>../files/) with
  // the context current; throws CSportErrorHandle 5005, 5006 (also a line
  // over 511 characters) or 5007 (with the definition's path).
  void ReadSceneDefinition(const char* name);
  int BuildScenario();
  int DetectKeyFrame();
  int BuildAnalysisLines();
  int CreateTracePoints();
  int CreateAnalysisDialogs();
  int BuildCenterOfGravity();
  int BuildCenterOfGravityProjection();
  int BuildBodyPointLines();
  // One segment overlay between body points a and b, hidden; null (after
  // the report) when a point series cannot be read. Throws 9999 when the
  // overlay cannot be made.
  GR_FRAME_ENTITY* AddBodyPointLine(int a, int b, const char* name, const float color[4], bool noHead,
                                    float width);
  // Loads the logo bitmap; 0 and nothing changed when it cannot be read.
  int LoadLogo(const char* path);

  // ---- Operations (redraw: end by updating all views) ----
  void ToggleHipLine(bool redraw);
  void ToggleShoulderLine(bool redraw);
  void ToggleCenterOfGravity(bool redraw);
  void ToggleCenterOfGravityProjection(bool redraw);
  // Both hidden: both shown; otherwise both hidden.
  void ToggleLines(bool redraw);
  void ToggleToolView(bool redraw);
  // Trace-point picking on (interaction mode 2, playing stopped, the
  // records at the current frame) or off (mode 3).
  void ToggleTracePoints(bool redraw);
  // The names of the speed traces drawn now, and the names a speed trace
  // can be chosen by (the trace points'), for the Path Manager.
  std::vector<std::string> GetPathNames() const;
  static std::vector<std::string> GetSelectablePathNames();
  // The Path Manager's answer: the speed traces of the chosen names and no
  // others (the records marked so); then the views are updated.
  void ChoosePaths(const std::vector<std::string>& chosen);
  // The speed trace of trace point index (0..15) unless it exists; nothing
  // for an index outside. The record is not marked.
  void AddTracePath(int index);
  void DeleteAllTraces(bool redraw);
  void GoToStart(bool redraw);
  // The end of the played range.
  void GoToEnd(bool redraw);
  void GoToKeyFrame(bool redraw);
  void SetContinuous(bool on);
  void ResetRenderMode(bool redraw);
  void ResetDisplay(bool redraw);
  // "WFR" 3, "INV" 1, "GD" 5, "TX" 6, "DEF" 0, exactly; any other 0.
  static int RenderModeFromName(const char* name);
  // Sets the played range from the start-frame setting to the last frame
  // (kSoccerPlayedRange) and moves the buffer to its start.
  void GoToStartFrame();
  // Stores the frame (kSoccerFrameChanged).
  void SetCurrentFrame(int frame) override;

  // ---- Saving and closing ----
  // The body model's Save with path; its errors are reported. Answers Save's
  // result: a failed save fails also without a level-0 entry, and
  // GetSaveFailure then says why in words ("The folder is read-only."),
  // empty when the system gave no reason. The program shows it.
  int Save(const char* path);
  const std::string& GetSaveFailure() const { return m_strSaveFailure; }
  // The four info texts as the body model holds them now, when it gives all four.
  void TakeInfoTexts();
  // Deletes the logo file (its private folder) and the scene with the first
  // view's context (a refused context: contextRefused, then the scene goes
  // all the same). The program calls it when the document closes, while
  // its views and hooks still work; the destructor calls it again (then
  // it does nothing).
  void DeleteScene();

  // ---- State ----
  GR_GEOMETRY* GetGridNode() const { return m_pGridNode; }
  GR_GEOMETRY* GetGroundNode() const { return m_pGroundNode; }
  GR_GEOMETRY* GetTargetLine() const { return m_pTargetLine; }
  GR_FRAME_ENTITY* GetHipLine() const { return m_pHipLine; }
  GR_FRAME_ENTITY* GetShoulderLine() const { return m_pShoulderLine; }
  GR_FRAME_ENTITY* GetCenterOfGravity() const { return m_pCenterOfGravity; }
  GR_FRAME_ENTITY* GetProjection() const { return m_pProjection; }
  // The body-point lines made (a failed one is left out).
  const std::vector<GR_FRAME_ENTITY*>& GetBodyPointLines() const { return m_bodyPointLines; }
  // The 16 trace-point records (empty before CreateTracePoints) and the
  // marker list the views draw and pick (pointing into them).
  std::vector<MARKER_POINT>& GetTracePoints() { return m_tracePoints; }
  const std::vector<MARKER_POINT>& GetTracePoints() const { return m_tracePoints; }
  const PTR_ARRAY<MARKER_POINT>* GetTraceMarkers() const { return m_pTraceMarkers.get(); }
  const float* GetTracePointColor() const { return m_traceColor; }
  // The lesson blob as type-2 bytes (empty: no lessons): hand to the lesson
  // list (CLessonList::LoadBlob).
  const std::vector<unsigned char>& GetLessonBlob() const { return m_lessonBlob; }
  const std::string& GetPath() const { return m_strPath; }
  // The extracted logo file (empty: none) and, once loaded, its folder.
  const std::string& GetLogoPath() const { return m_strLogoPath; }
  const std::string& GetLogoFolder() const { return m_strLogoFolder; }
  bool IsLogoExtracted() const { return m_bLogoExtracted; }
  bool HasLogo() const { return m_bLogoLoaded; }
  const CDIB* GetLogo() const { return m_pLogo.get(); }
  const FMAT44& GetSceneTransform() const { return m_sceneTransform; }

  // Switches of the overlays (the global axes' belongs to the views).
  bool m_bHipLineShown = false;
  bool m_bShoulderLineShown = false;
  bool m_bAxesShown = false;
  bool m_bCenterOfGravityShown = false;
  bool m_bProjectionShown = false;
  bool m_bTargetLineShown = false;
  bool m_bToolViewAvailable = true;
  bool m_bToolViewOn = false;
  int m_nKeyFrame = 0;         // playback-buffer index
  int m_nKeyFrameStored = 0;   // 1: from the capture
  std::string m_strFigureSet;
  std::string m_strSubject;
  std::string m_strSkin;
  std::string m_strGender;
  bool m_bLessonMode = false;
  bool m_bModified = false;

 private:
  const KIT_DOCUMENT_HOOKS& GetHooks() const override { return m_hooks; }
  bool ReportModel();
  void UpdateViews();
  void StateChanged(unsigned changed);
  void AdvanceBuild();
  // Runs step with the context current (none: fails after contextRefused);
  // catches and shows the error objects.
  int RunStep(const std::function<int()>& step, bool needsContext);
  // Positions of body point over all frames as float points; false (after
  // the report) when the series cannot be read.
  bool ReadPointSeries(int point, std::vector<FVECTOR3>* points);
  GR_FRAME_ENTITY* AddSegment(int a, int b, bool noHead, const char* name, const float color[4], float width);
  GR_FRAME_ENTITY* AddTrace(int point, bool projected, const char* name);
  // The speed trace of trace point index unless one of its name exists;
  // false when it could not be made.
  bool AddSpeedTrace(int index);
  void GoToPosition(int frame, bool redraw);
  void ShowEntity(GR_FRAME_ENTITY* entity, bool show);
  void RemoveLogoFolder();

  SOCCER_DOCUMENT_HOOKS m_hooks;
  std::string m_strPath;
  std::string m_strSaveFailure;
  FMAT44 m_sceneTransform;
  GR_GEOMETRY* m_pGridNode = nullptr;
  GR_GEOMETRY* m_pGroundNode = nullptr;
  GR_GEOMETRY* m_pTargetLine = nullptr;
  GR_FRAME_ENTITY* m_pHipLine = nullptr;
  GR_FRAME_ENTITY* m_pShoulderLine = nullptr;
  GR_FRAME_ENTITY* m_pCenterOfGravity = nullptr;
  GR_FRAME_ENTITY* m_pProjection = nullptr;
  std::vector<GR_FRAME_ENTITY*> m_bodyPointLines;
  std::vector<MARKER_POINT> m_tracePoints;
  std::unique_ptr<PTR_ARRAY<MARKER_POINT>> m_pTraceMarkers;
  float m_traceColor[4] = {1.0f, 0.0f, 1.0f, 1.0f};
  std::vector<unsigned char> m_lessonBlob;
  std::string m_strLogoPath;
  std::string m_strLogoFolder;
  std::string m_strLogoPrivateFolder;
  bool m_bLogoExtracted = false;
  bool m_bLogoLoaded = false;
  std::unique_ptr<CDIB> m_pLogo;
  float m_fGeometryProgress = 0.0f;
  float m_fBuildProgress = 0.0f;
  int m_nBuildSteps = 5;
  int m_nAnalysisResolution = 1;
};
