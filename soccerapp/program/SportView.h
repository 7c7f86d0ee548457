// CSportView: a 3D view of a kick: the kit's scene view with the soccer document's overlays, trace points and logos.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>

#include "appkit/KitSceneView.h"

class CSportDoc;
class SOCCER_DOCUMENT;

// The camera is made outside the scene (GrNewCamera), then listed in the
// document's scene and tied to its light; its constraint box comes from the
// body at frame 1. Over the scene and the sketches: the overlays of the last
// ten frames (the centre-of-gravity projection from frame 0), the trace-point
// markers in the trace-point modes (1, 2), the program's logo at the bottom
// right and the capture's logo at the top right, each a textured quad.
class CSportView : public CKitSceneView {
 public:
  // The clear colour a view starts with and the display reset gives back.
  static constexpr float kBackRed = 0.1f;
  static constexpr float kBackGreen = 0.61f;
  static constexpr float kBackBlue = 0.91f;
  // Command ids of the view's own commands.
  static constexpr int kBehind = 32814;
  static constexpr int kRight = 32822;
  static constexpr int kLeft = 33016;
  static constexpr int kFaceOn = 32823;
  static constexpr int kOverhead = 32824;
  static constexpr int kDefaultView = 32825;
  static constexpr int kZoomIn = 1194;
  static constexpr int kZoomOut = 1195;
  // The program's logo (resource 271) and its size on screen.
  static constexpr int kProgramLogo = 271;
  static constexpr int kProgramLogoWidth = 86;
  static constexpr int kProgramLogoHeight = 34;
  // The capture's logo's size on screen.
  static constexpr int kDocumentLogoWidth = 182;
  static constexpr int kDocumentLogoHeight = 67;

  CSportView();
  ~CSportView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  CSportDoc* GetSportDocument() const;
  SCENE* GetScene() const override;

  // Standard views; each tells the main window the field of view changed
  // and redraws when asked (Default updates all the document's views).
  void SetStandardViewBehind(bool redraw);
  void SetStandardViewRight(bool redraw);
  void SetStandardViewLeft(bool redraw);
  void SetStandardViewFaceOn(bool redraw);
  void SetStandardViewOverhead(bool redraw);
  void SetStandardViewDefault(bool update);
  // The display reset's parts and the lessons' replay.
  void ClearSketches(bool redraw) { DeleteAllSketches(redraw); }
  // The scene's light back to white (1, 1, 1, 1) in all three components.
  void ResetLight(bool redraw);
  // The display reset: the kit's (background, sketches, the view from the
  // right), then the white light and the orbiting camera with no tool.
  void ResetView() override;
  // Zoom by delta degrees of field of view, within the camera's limits.
  void Zoom(float delta);
  // Play Lesson (33047): the lesson view and its bars in this view's place
  // (LessonMode.h); offered while no lesson plays.
  void OnPlayLesson();
  // True while a lesson plays from this view, and for the lesson's own view.
  virtual bool IsLessonView() const;
  // A lesson opened from this view ends before the view closes (its tab
  // closed, say): a lesson outliving the kick it came from would take the
  // kick with it when it ends.
  bool OnClose(bool deleteWindow) override;

  // ---- Tools and render modes (SportViewTools.cpp) ----
  // Command ids of the view's tools beside the kit's.
  static constexpr int kGlobalAxis = 32903;
  static constexpr int kTargetLine = 33064;
  static constexpr int kCustomization = 32879;
  // The body-part groups of the Render menu.
  static const std::vector<KIT_BODY_PART_GROUP> kBodyPartGroups;
  // The last sketch deleted; the window redrawn when asked.
  void DeleteLastEntity(bool redraw) { DeleteLastSketch(redraw); }
  // Colour of new sketches without a redraw; width of new sketches in
  // pixels (the Draw menu's commands go through their ids).
  void SetSketchColorQuiet(float red, float green, float blue);
  void SetSketchWidth(float width);
  // A recorded sketch (DrAddEntity by type name), which becomes the last one.
  void AddSketchEntity(const std::string& typeName, const std::vector<float>& points, const float windowSize[2],
                       const float color[3], float width);
  // The scene's mode alone (3, 5, 6): the document's render reset, then the mode.
  void SetSceneRenderMode(int mode, bool update);
  // The grid and the ground together: 5 normal, 3 wireframe, 1 invisible,
  // any other textured.
  void SetScenarioRenderMode(int mode, bool update);
  // The body-part group of the name; a name of no group: the scenario.
  void SetPartRenderMode(const std::string& objectName, int mode, bool update);
  void SetNamedRenderMode(const std::string& objectName, int mode, bool update);
  // True when the name selects a group (whatever members were present).
  bool ApplyBodyPartRenderMode(const std::string& objectName, int mode);
  void SetDefaultMode() { DefaultMode(); }
  void ToggleGlobalAxis(bool update);
  void ToggleTargetLine(bool update);
  // Image output's errors in the program's words (SportViewOutput.cpp):
  // 5036, 5034, 5045 in message boxes of the program's table (5045 followed
  // by the kit's "Unable to save <path>" and why).
  void ReportCaptureFailure() override;
  void ReportNoPrinter() override;
  void ReportWriteFailure(const wxString& path, const std::string& reason) override;
  // The player's names through the Customization dialog, then the figure
  // built again; nothing while Tool View is on.
  void OnCustomization() override;

 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override;
  ANIMATED_MODEL* GetBodyModel() const override;
  int GetRenderMode() const override;
  void StoreRenderMode(int mode) override;
  void ResetRenderModes() override;
  int GetInteractionMode() const override;
  bool AreRenderModesGreyed() const override;
  CAMERA* CreateCamera(SCENE* scene) override;
  void SetCameraConstraint() override;
  void PickTracePoint() override;
  void RenderOverlays(SCENE* scene, CAMERA* camera) override;
  void OnCameraCreated() override;
  void OnSceneViewReady() override;
  bool ReportErrors() override;
  void PauseForPreview() override;
  bool SetUnpickedRenderMode(int mode) override;
  bool IsUnpickedNode(GR_GEOMETRY* node) const override;
  void OnSceneModeSet(int mode) override;

 private:
  void BindToolCommands();
  // The scenario's nodes in their modes, with the context current.
  void ApplyScenarioModes(int mode);
  SOCCER_DOCUMENT* GetCore() const;
  void SetStandardView(int view, float roll, bool redraw);
  void BindCommands();
  void DrawLogos(int width, int height);

  wxImage m_programLogo;

  wxDECLARE_DYNAMIC_CLASS(CSportView);
};
