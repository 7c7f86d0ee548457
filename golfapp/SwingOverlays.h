// SWING_OVERLAYS: the swing's analysis overlays, course, trace points and putter view, without any window.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fmat44.h"
#include "core/ptr_array.h"
#include "core/vector3.h"
#include "graphics/marker_point.h"

class GR_FRAME_ENTITY;
class GR_GEOMETRY;
class SWING_DOCUMENT;

// The overlays the user switches on and off. The swing planes are three
// drawables under one flag; the body lines are the hip and shoulder lines
// together (a flag of their own).
enum SWING_OVERLAY {
  kOverlaySwingPlanes = 0,
  kOverlayAlignmentPlane,
  kOverlayHipLine,
  kOverlayShoulderLine,
  kOverlayBodyLines,
  kOverlaySpineAngle,
  kOverlayNeckAngle,
  kOverlayCenterOfGravity,
  kOverlayClubDirection,
  kOverlayWeightTransfer,
  kOverlayShaftSetUpLine,
  kOverlayTargetLine,
  kOverlayCount
};

// The trace-point table: entry i is the body point named BODY_POINT_NAMES[i]
// (golfapp/BodyPointNames.h), whose body-model point id is kTracePointIds[i].
constexpr int kTracePointCount = 18;
inline constexpr std::array<int, kTracePointCount> kTracePointIds = {1,  2,  5,  6,  7,  8,  10, 11, 12,
                                                                     14, 15, 16, 17, 18, 19, 29, 31, 20};

// What the Numerical Values dialog shows at one frame. Angles in degrees,
// rates in degrees per second, the club end's speed in miles per hour, foot
// forces in percent of the body weight. A value the body model could not
// give, or an angle whose directions have no length, is empty: the field
// shows nothing. Every value held is finite.
struct SWING_VALUES {
  std::optional<double> time;
  std::optional<double> shouldersToTarget;  // variable 7
  std::optional<double> hipsToTarget;       // variable 8
  std::optional<double> kneesToTarget;      // variable 9
  std::optional<double> anklesToTarget;     // variable 10
  std::optional<double> rightKnee;          // variable 11
  std::optional<double> leftKnee;           // variable 12
  std::optional<double> spine;
  std::optional<double> neck;
  std::optional<double> clubEndMph;         // point 31
  std::optional<double> shouldersRate;      // rate of variable 7
  std::optional<double> hipsRate;           // rate of variable 8
  std::optional<double> leftFoot;           // foot 1
  std::optional<double> rightFoot;          // foot 0
};

// The document's overlays: built once at the open (the build steps after the
// figure, in order), then shown, hidden and updated by the commands. Every
// scene change runs with the document's first-view context current and
// releases it; without a context the GL part is left out (a refused context
// has been reported as fatal by the document). Operations that answer int
// give 1 or 0; toggles answer the overlay's new flag.
//
// The drawables belong to the document's overlay container and the nodes to
// its scene; this object only points at them.
class SWING_OVERLAYS {
 public:
  explicit SWING_OVERLAYS(SWING_DOCUMENT& document);
  ~SWING_OVERLAYS();
  SWING_OVERLAYS(const SWING_OVERLAYS&) = delete;
  SWING_OVERLAYS& operator=(const SWING_OVERLAYS&) = delete;

  // ---- Build steps (each advances the Loading dialog's third bar) --------
  // The textured box "golfImage" the golfer stands in, drawn as a wireframe.
  int CreateCourse();
  // The series of the hip centre, throat, knee midpoint and top of the head.
  int CacheTrajectories();
  // Top of the backswing and impact from the body model; when detection
  // fails the document's confirm hook decides (error text 6003).
  int CheckSwingPositions();
  // "Back Swing", "Down Swing", "Follow Through", "Aligment Plane" and the
  // 18 trace-point marks.
  int CreateSwingPlanes();
  // "Hip Line", "Shoulder Line", "shaftSetUpLine", "clubLine", "targetLine".
  int CreateBodyLines();
  // The Numerical Values dialog (the document's hook; 5028 when it fails).
  int CreateNumericalValues();
  int CreateCenterOfGravity();
  // "Spine Angle" and "Neck Angle".
  int CreatePostureAngles();
  // "leftArrow" and "rightArrow" at the playback buffer's current frame.
  int CreateWeightArrows();

  // ---- Visibility --------------------------------------------------------
  // Flips the overlay's flag and shows or hides it. The body lines set the
  // hip and shoulder flags to their new value. Club Direction changes only
  // when the context can be had. Weight Transfer switched on rescales the
  // arrows to the current frame. The caller redraws.
  bool Toggle(SWING_OVERLAY overlay);
  bool IsShown(SWING_OVERLAY overlay) const { return m_shown[overlay]; }
  // Whether the overlay's command is enabled: all but Club Direction are
  // greyed while the putter view is active.
  bool IsEnabled(SWING_OVERLAY overlay) const;
  // The camera reset's part: hides every overlay without the toggles, clears
  // the body-lines flag and shows the target line.
  void HideAllButTargetLine();
  // Sets the render modes of the scene-node overlays (target line, shaft
  // set-up line, club direction, weight arrows) from their flags after the
  // scene's render mode was changed as a whole; every other node follows
  // the scene's mode again, and the document's render mode is 6 (textured).
  void ApplyOverlayVisibility();

  // Stretches the weight arrows to the foot forces at the playback buffer's
  // current frame while they are shown: height L x F / 100 for F / 100 above
  // 0.01; at or below it an arrow keeps its height.
  void UpdateWeightArrows();

  // ---- Trace points ------------------------------------------------------
  // Places the 18 marks at the frame (0-based); their selected bytes stay.
  void PlaceTracePointMarks(int frame);
  // Marks entry (0..17) selected and adds its speed-coloured trace, named
  // after the entry, unless the container holds one already. 0 for an entry
  // out of range or a trace that could not be made.
  int SelectTracePoint(int entry);
  // Removes every value trace and clears the marks' selected bytes.
  void DeleteAllTraces();
  // Removes every value trace, marks left as they are.
  void RemoveValueTraces();
  const PTR_ARRAY<MARKER_POINT>& GetTracePointMarks() const { return m_marks; }

  // ---- Numerical values --------------------------------------------------
  // The values at frame (0-based); all empty outside the swing.
  SWING_VALUES CalcValues(int frame) const;

  // ---- Course and putter view -------------------------------------------
  GR_GEOMETRY* GetCourseNode() const { return m_pCourse; }
  bool IsPutterView() const { return m_bPutterView; }
  // On: interaction mode 3, weight arrows off, every figure node but
  // "putter" hidden, planes, alignment plane, hip and shoulder lines, spine
  // and neck angles off, value traces removed, the two putter paths built.
  // Off: figure nodes back to the scene's mode, paths removed; the overlays
  // stay off. The views' putter cameras are the caller's. 0 when the
  // context cannot be had (only the flag, and when switching on the
  // interaction mode and weight arrows, changed).
  int TogglePutterView();
  // "putterOutside" and "putterInside": the putter head's two ends.
  int CreatePutterPaths();

  // ---- Key frames --------------------------------------------------------
  int GetTopFrame() const { return m_nTopFrame; }        // 0-based
  int GetImpactFrame() const { return m_nImpactFrame; }  // 0-based

  // Called by the document when its scene is deleted: the overlay nodes
  // are gone with it and nothing may reach them any more.
  void ForgetSceneNodes();

  // The nodes and drawables, for tests and the views (null when absent).
  GR_GEOMETRY* FindNode(const char* name) const;
  // The target line, the shaft set-up line or the club direction line: the
  // views' render menu leaves these to their own commands.
  bool IsAnalysisLine(const GR_GEOMETRY* node) const;
  GR_FRAME_ENTITY* FindDrawable(const char* name) const;
  // The heights the weight arrows were last scaled to, as factors of their
  // built height L (1 after they are built without a scale).
  float GetLeftArrowFactor() const;
  float GetRightArrowFactor() const;

 private:
  struct IMPL;
  // The document's first-view context for the scope's life; IsCurrent false
  // without one (a refusal has been reported by the document).
  class CONTEXT_SCOPE {
   public:
    explicit CONTEXT_SCOPE(SWING_DOCUMENT& doc);
    ~CONTEXT_SCOPE();
    CONTEXT_SCOPE(const CONTEXT_SCOPE&) = delete;
    CONTEXT_SCOPE& operator=(const CONTEXT_SCOPE&) = delete;
    bool IsCurrent() const { return m_current; }

   private:
    SWING_DOCUMENT& m_doc;
    bool m_current;
  };

  // An overlay that could not be made: a warning with the graphics code and
  // text, then the reporter; false when it says stop.
  bool ReportBuildFailure(int code, const char* text);
  // Runs build, reporting what the graphics library throws; false when the
  // reporter says stop.
  template <class BUILD>
  bool TryBuild(BUILD build);
  // The drawable when the container took it; a refused one is deleted.
  GR_FRAME_ENTITY* Adopt(GR_FRAME_ENTITY* made, const char* name);
  // Colour and width set, hidden.
  GR_FRAME_ENTITY* Styled(GR_FRAME_ENTITY* entity, const float (&rgba)[4], float width);
  void ShowDrawable(GR_FRAME_ENTITY* entity, bool show);
  // Render mode 5 or 1; the caller has the context current.
  void ShowNode(GR_GEOMETRY* node, bool show);
  void CreateTracePointMarks();
  int FrameCount() const;
  // Positions of a body point at every frame (zero when it cannot be had).
  std::vector<VECTOR3> ReadSeries(int point) const;
  // Its position at the body model's frame 1.
  VECTOR3 ReadFirstFrame(int point) const;

  SWING_DOCUMENT& m_doc;
  std::unique_ptr<IMPL> m_impl;
  std::array<bool, kOverlayCount> m_shown{};
  bool m_bPutterView = false;
  int m_nTopFrame = 0;
  int m_nImpactFrame = 0;
  GR_GEOMETRY* m_pCourse = nullptr;
  FMAT44 m_placement;  // identity: the static overlay nodes draw under it
  PTR_ARRAY<MARKER_POINT> m_marks;
};
