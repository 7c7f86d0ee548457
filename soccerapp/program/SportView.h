// CSportView: a 3D view of a kick: the kit's scene view with the soccer document's overlays, trace points and logos.
#pragma once

#include <memory>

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
  // Zoom by delta degrees of field of view, within the camera's limits.
  void Zoom(float delta);
  // Play Lesson (33047): the lesson view and its bars in this view's place
  // (LessonMode.h); offered while no lesson plays.
  void OnPlayLesson();
  // True while a lesson plays from this view, and for the lesson's own view.
  virtual bool IsLessonView() const;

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

 private:
  SOCCER_DOCUMENT* GetCore() const;
  void SetStandardView(int view, float roll, bool redraw);
  void BindCommands();
  void DrawLogos(int width, int height);

  wxImage m_programLogo;

  wxDECLARE_DYNAMIC_CLASS(CSportView);
};
