// LessonHost: what a lesson's records do to the lesson view, its document and the main frame.
#pragma once

#include <string>
#include <vector>

// A rectangle in screen pixels.
struct LESSON_RECT {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// What fitting the view to a recorded size needs: the work area of the
// display that shows the main frame (the desktop without its panels), the
// outer size of the frame that holds the lesson view (borders, caption and
// bars included) and the view's client size, all in pixels.
struct LESSON_LAYOUT {
  LESSON_RECT workArea;
  int frameWidth = 0;
  int frameHeight = 0;
  int viewWidth = 0;
  int viewHeight = 0;
};

// A recorded camera: field of view in degrees (10..135), near and far clip
// distances (0 < near < far), position, view direction and up vector in the
// scene's frame (mm; direction and up non-zero and not parallel).
struct LESSON_CAMERA {
  float fov = 45;
  float nearClip = 10;
  float farClip = 20000;
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};
  float up[3] = {0, 1, 0};
};

// A recorded 2D sketch entity: its type name as DrAddEntity takes it
// ("DRA_LINE", "DRA_RECTANGLE", "DRA_ELLIPSE", "DRA_FREEHAND"), its points as
// x, y pairs in pixels of a window of the recorded size, its colour (0..1)
// and line width.
struct LESSON_SKETCH {
  std::string typeName;
  std::vector<float> points;
  float windowSize[2] = {0, 0};
  float color[3] = {0, 0, 0};
  float width = 1;
};

// The operations a lesson player calls: implemented by the lesson view over
// its document and the main frame. Flags named redraw or update ask the
// operation to end by updating the views (the player clears them while it
// seeks); without them the caller redraws. Every call is made on the GUI
// thread from inside a call to the player (Execute, Seek, Load, Reset), and
// none may dispatch events. The player checks every value against the
// limits stated here before the call.
class LessonHost {
 public:
  // Command ids the player runs with RunCommand: the play commands (those of
  // the kit's play bar) and the sketch widths of the Draw menu.
  enum COMMAND {
    kPlayForward = 32790,
    kPause = 32791,
    kPlayBackward = 32792,
    kStepBackward = 32794,
    kStepForward = 32795,
    kQuickForward = 32827,
    kQuickBackward = 32828,
    kWidthVeryThin = 32918,
    kWidthThin = 32919,
    kWidthMedium = 32920,
    kWidthThick = 32921,
  };
  // Pages of the Analysis dialog.
  enum ANALYSIS_PAGE { kPageLegs = 102, kPagePosture = 259, kPageJoints = 260, kPageRanges = 262 };
  // Render modes as the view takes them.
  enum RENDER_MODE { kModeDefault = 0, kModeInvisible = 1, kModeWireframe = 3, kModeNormal = 5, kModeTextured = 6 };
  // Camera modes and drawing tools of SetInteraction.
  enum CAMERA_MODE { kCameraNone = 0, kCameraRotate = 1, kCameraPan = 2 };
  enum DRAW_TOOL { kToolNone = 0, kToolLine = 1, kToolRectangle = 2, kToolEllipse = 3, kToolFreehand = 4 };
  // Traceable body points (the document's trace-point list).
  static constexpr int kTracePointCount = 16;

  virtual ~LessonHost() = default;

  // The lesson view and its bars.
  // The text bar's text ("\n" between lines).
  virtual void SetLessonText(const std::string& text) = 0;
  // The lesson bar's current time and total time, seconds.
  virtual void SetLessonTime(double seconds) = 0;
  virtual void SetLessonLength(double seconds) = 0;
  // Invalidates the lesson view (erase on).
  virtual void InvalidateView() = 0;

  // The main frame.
  // Carries out a command at once, as its menu item does (COMMAND).
  virtual void RunCommand(int commandId) = 0;
  // Goes to frame (0 <= frame < frame count), no redraw.
  virtual void GoToFrame(int frame) = 0;
  // The played range start..end (0 <= start < end < frame count): play bar,
  // Motion Manager and playback buffer.
  virtual void SetPlayRange(int start, int end) = 0;
  // The sizes fitting the view needs.
  virtual LESSON_LAYOUT GetLayout() const = 0;
  // Shows the frame that holds the lesson view normal (not maximised) with
  // its outer rectangle at rect (width, height > 0).
  virtual void PlaceFrame(const LESSON_RECT& rect) = 0;
  // One pass of a lesson's frame advance ("DFR"): one playback step of the
  // document by its play mode, the views updated. It neither waits (the
  // player has waited the lesson delay before it) nor dispatches events.
  virtual void PumpPlayStep() = 0;

  // The document.
  // Frames of the capture (the player's frame checks); 0 when none.
  virtual int GetFrameCount() const = 0;
  // The display reset (Camera > Reset).
  virtual void ResetDisplay(bool redraw) = 0;
  // Hip and shoulder lines together: both shown when both were hidden, else both hidden.
  virtual void ToggleLines(bool redraw) = 0;
  virtual void ToggleHipLine(bool redraw) = 0;
  virtual void ToggleShoulderLine(bool redraw) = 0;
  virtual void ToggleCenterOfGravity(bool redraw) = 0;
  virtual void ToggleCenterOfGravityProjection(bool redraw) = 0;
  virtual void ToggleToolView(bool redraw) = 0;
  // Play > Positions > Start and End.
  virtual void GoToStart(bool redraw) = 0;
  virtual void GoToEnd(bool redraw) = 0;
  // Continuous mode of the playback buffer (the main frame told).
  virtual void SetContinuous(bool on) = 0;
  // The playback buffer's quick-play step, 1..99 frames.
  virtual void SetQuickStep(int frames) = 0;
  // Shows the Analysis dialog at a page (ANALYSIS_PAGE), or hides it.
  virtual void ShowAnalysisPage(int page, bool show) = 0;
  // Traces the path of traceable point index (0 <= index < kTracePointCount).
  virtual void AddTracePath(int index) = 0;

  // The view.
  virtual void ToggleGlobalAxis(bool update) = 0;
  virtual void ToggleTargetLine(bool update) = 0;
  virtual void SetStandardViewBehind(bool redraw) = 0;
  virtual void SetStandardViewRight(bool redraw) = 0;
  virtual void SetStandardViewLeft(bool redraw) = 0;
  virtual void SetStandardViewFaceOn(bool redraw) = 0;
  virtual void SetStandardViewOverhead(bool redraw) = 0;
  // Its flag asks for an update of all the document's views.
  virtual void SetStandardViewDefault(bool update) = 0;
  // The camera's field of view := degrees (10..135); the view repainted at once.
  virtual void SetCameraFov(int degrees) = 0;
  // Orbits the camera by yaw and pitch degrees.
  virtual void OrbitCamera(float yaw, float pitch, bool redraw) = 0;
  // The whole camera (checked as LESSON_CAMERA says), no redraw.
  virtual void SetCamera(const LESSON_CAMERA& camera) = 0;
  // Camera mode (CAMERA_MODE), drawing tool (DRAW_TOOL) and whether the left
  // button drives the camera (true) or draws (false).
  virtual void SetInteraction(int cameraMode, int drawTool, bool cameraActive) = 0;
  // Whether the left button drives the camera now (a drawn stroke gives it back).
  virtual bool IsCameraActive() const = 0;
  // The left button at (x, y), client pixels inside the view.
  virtual void LessonMouseDown(int x, int y, bool redraw) = 0;
  virtual void LessonMouseMove(int x, int y, bool redraw) = 0;
  virtual void LessonMouseUp(int x, int y, bool redraw) = 0;
  // Clear colour, 0..1 each.
  virtual void SetBackgroundColor(float red, float green, float blue) = 0;
  // Sketches: all deleted, the last one deleted.
  virtual void ClearSketches(bool redraw) = 0;
  virtual void DeleteLastEntity(bool redraw) = 0;
  // Colour of new sketches, the view repainted; the same without repainting;
  // width of new sketches.
  virtual void SetSketchColor(float red, float green, float blue) = 0;
  virtual void SetSketchColorQuiet(float red, float green, float blue) = 0;
  virtual void SetSketchWidth(float width) = 0;
  // Adds a recorded sketch (at least one point; window size > 0), which
  // becomes the last sketch.
  virtual void AddSketchEntity(const LESSON_SKETCH& sketch) = 0;
  // Render modes (RENDER_MODE) of the whole scene, of the scenario (grid and
  // ground), of a body part's group by name (a name of no group: the
  // scenario), of one named object.
  virtual void SetSceneRenderMode(int mode, bool update) = 0;
  virtual void SetScenarioRenderMode(int mode, bool update) = 0;
  virtual void SetPartRenderMode(const std::string& objectName, int mode, bool update) = 0;
  virtual void SetNamedRenderMode(const std::string& objectName, int mode, bool update) = 0;
  // View > Default Mode.
  virtual void SetDefaultMode() = 0;
};
