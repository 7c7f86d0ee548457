// CTeevoView: a 3D view of a swing: the golfer through a camera of its own, sketches and overlays on top.
#pragma once

#include <memory>

#include "appkit/KitGlView.h"
#include "platform/page_printout.h"

class CAMERA;
class CDib;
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

  // Customization (ViewCustomization.cpp): the golfer's names, then the figure built again.
  void OnCustomization();
  // The view's commands and their update handlers (ViewCommands.cpp).
  void BindCommands();

  // Image output (ViewOutput.cpp). Error 5034 (a warning) when there is no printer.
  static constexpr int kNoPrinter = 5034;
  // The name as chosen, with ".bmp" added unless it ends so in any case.
  static wxString AddBitmapExtension(const wxString& path);
  void OnSaveImage();
  void OnCopyImage();
  // Prints the view's picture on one page; prompt shows the print dialog.
  PrintResult PrintImage(bool prompt);
  // Pauses play and shows the page in a preview window of its own.
  void OnPrintPreview();
  bool IsPrintPreviewShown() const { return m_bPrintPreview; }
  wxFrame* GetPreviewFrame() const { return m_pPreviewFrame; }
  // The image the page prints (the last capture).
  const CDib* GetPrintDib() const { return m_pDib.get(); }
  // Captures the picture into the image the page prints (in memory).
  bool CaptureForPrinting();
  // The page of the last capture, with the document's title, golfer and course.
  PagePrintout* MakePrintout();

 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override;
  void Render(int width, int height) override;
  void OnCanvasSize(int width, int height) override;

 private:
  void SetCameraConstraint();
  static void ReportNoPrinter();

  std::shared_ptr<CDib> m_pDib;
  bool m_bPrintPreview = false;
  wxFrame* m_pPreviewFrame = nullptr;
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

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
