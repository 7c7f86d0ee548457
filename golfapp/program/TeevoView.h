// CTeevoView: a 3D view of a swing: the kit's scene view with the golf document's overlays, trace points, putter view.
#pragma once

#include <memory>

#include "appkit/KitSceneView.h"

class CTeevoDoc;

class CTeevoView : public CKitSceneView {
 public:
  // The clear colour a view starts with.
  static constexpr float kBackRed = 0.302f;
  static constexpr float kBackGreen = 0.49f;
  static constexpr float kBackBlue = 0.31f;

  CTeevoView();
  ~CTeevoView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  CTeevoDoc* GetGolfDocument() const;
  SCENE* GetScene() const override;
  // Camera placements of the camera reset and the putter view
  // (TeevoViewCamera.cpp): Face On (2 right-handed, 5 left-handed), the
  // putter's overhead view; each tells the main window that the field of
  // view changed (command 1198) and redraws when asked to.
  void FaceOnView(bool redraw);
  void PutterViewCamera();
  // The document's putter view switched on: its camera.
  void TakeDocumentCamera() override { PutterViewCamera(); }

  // Customization (ViewCustomization.cpp): the golfer's names, then the figure
  // built again; nothing while the putter view is on.
  void OnCustomization() override;
  // The golf view's own commands and their update handlers (ViewCommands.cpp).
  void BindCommands();

 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override;
  ANIMATED_MODEL* GetBodyModel() const override;
  int GetRenderMode() const override;
  void StoreRenderMode(int mode) override;
  void ResetRenderModes() override;
  int GetInteractionMode() const override;
  // The document's putter view is on: the render modes and Customization are greyed.
  bool AreRenderModesGreyed() const override { return IsPutterViewOn(); }
  int GetFirstStandardView() const override;
  void PickTracePoint() override;
  GR_GEOMETRY* GetUnpickableNode() const override;
  bool KeepsOwnRenderMode(GR_GEOMETRY* node) const override;
  bool SetUnpickedRenderMode(int mode) override;
  void RenderOverlays(SCENE* scene, CAMERA* camera) override;
  void OnCameraCreated() override;
  void OnSceneViewReady() override;
  bool ReportErrors() override;
  void PauseForPreview() override;

 private:
  bool IsPutterViewOn() const;
  bool IsRightHanded() const;

  wxDECLARE_DYNAMIC_CLASS(CTeevoView);
};
