// CTeevoView: a 3D view of a swing: the golfer through a camera of its own, sketches and overlays on top.
#pragma once

#include "appkit/KitGlView.h"

class CAMERA;
class CTeevoDoc;
class DR_SCENE2D;

class CTeevoView : public CKitGlView {
 public:
  // The clear colour a view starts with.
  static constexpr float kBackRed = 0.302f;
  static constexpr float kBackGreen = 0.49f;
  static constexpr float kBackBlue = 0.31f;

  CTeevoView() = default;
  ~CTeevoView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  CTeevoDoc* GetGolfDocument() const;
  // The camera and sketch layer once the document's scene exists; camera
  // constraint and Face On view (2 right-handed, 5 left-handed).
  void InitialUpdate();
  // The camera dies with the scene.
  void ClearCamera() { m_pCamera = nullptr; }
  CAMERA* GetCamera() const { return m_pCamera; }
  float GetFov() const;
  void GetFovRange(float* minimum, float* maximum) const;
  void SetBackgroundColor(float red, float green, float blue);
  // Camera and sketch operations of the camera reset and the putter view
  // (TeevoViewCamera.cpp); each tells the main window that the field of view
  // changed (command 1198) and redraws when asked to.
  void FaceOnView(bool redraw);
  void PutterViewCamera();
  void DeleteAllSketches(bool redraw);
  DR_SCENE2D* GetSketchScene() const { return m_pSketchScene; }

 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override;
  void Render(int width, int height) override;
  void OnCanvasSize(int width, int height) override;

 private:
  void SetCameraConstraint();

  CAMERA* m_pCamera = nullptr;
  DR_SCENE2D* m_pSketchScene = nullptr;
  int m_nWidthCmd = 0;
  double m_dAspect = 1.0;
  float m_fBackRed = kBackRed;
  float m_fBackBlue = kBackBlue;
  float m_fBackGreen = kBackGreen;
  bool m_bGlStateSet = false;
  bool m_bInitialised = false;

  wxDECLARE_DYNAMIC_CLASS(CTeevoView);
};
