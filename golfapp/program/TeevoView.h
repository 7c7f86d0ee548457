// CTeevoView: a 3D view of a swing: the golfer through a camera of its own, sketches and overlays on top.
#pragma once

#include <memory>

#include "appkit/KitFrameDocument.h"
#include "appkit/KitGlView.h"
#include "platform/page_printout.h"

class CAMERA;
class CDib;
class CTeevoDoc;
class DR_ENTITY2D;
class DR_SCENE2D;
class SCENE;

class CTeevoView : public CKitGlView, public CKitFrameView {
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
  bool GetFieldOfView(float* fov, float* minimum, float* maximum) const override;
  void SetBackgroundColor(float red, float green, float blue);
  // Camera and sketch operations of the camera reset and the putter view
  // (TeevoViewCamera.cpp); each tells the main window that the field of view
  // changed (command 1198) and redraws when asked to.
  void FaceOnView(bool redraw);
  void PutterViewCamera();
  void DeleteAllSketches(bool redraw);
  DR_SCENE2D* GetSketchScene() const { return m_pSketchScene; }

  // Customization (ViewCustomization.cpp): the golfer's names, then the figure
  // built again; nothing while the putter view is on.
  void OnCustomization();
  // The view's commands and their update handlers (ViewCommands.cpp).
  void BindCommands();

  // Interaction (ViewInteraction.cpp): mouse, keys, wheels, standard views,
  // sketches, colours, render modes and picks.
  void SetCameraMode(int mode);  // 1 orbit, 2 pan
  void ArmTool(int tool);        // 1 line, 2 rectangle, 3 ellipse, 4 freehand
  void StandardView(int view, float roll);
  void SetSketchColor(float red, float green, float blue);
  void SetSketchWidth(int command);
  void DeleteLastSketch();
  void SetRenderMode(int mode, bool redraw);
  // The scene in mode 5 and the course as wires; a graphics library error on
  // the way is shown and changes nothing.
  void DefaultMode();
  // Default Mode's scene change (GrSetSceneMode); a test may put a call that
  // raises the graphics library's error in its place.
  static int (*s_pDefaultSceneMode)(SCENE* scene, int mode);
  void SetBodyPartMode(int mode, bool redraw);
  int GetPickedNode() const { return m_nPickedNode; }
  void SetPickedNode(int id) { m_nPickedNode = id; }
  int GetCameraMode() const { return m_nCameraMode; }
  int GetDrawTool() const { return m_nDrawTool; }
  double GetAspect() const { return m_dAspect; }
  wxSize GetClientSizeSeen() const { return wxSize(m_nClientWidth, m_nClientHeight); }
  bool IsButtonDown() const { return m_bButtonDown; }
  const DR_ENTITY2D* GetLastSketch() const { return m_pLastEntity; }
  wxStockCursor GetCursorImage() const { return m_cursor; }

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

  SCENE* GetScene() const;
  // The document's putter view is on: the render modes and Customization are greyed.
  bool IsPutterViewOn() const;
  void BindInteraction();
  // The canvas's input stops reaching the view (it closes before its window).
  void UnbindInteraction();
  void OnLButtonUp(wxMouseEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void Redraw();
  // The view's context current; a refused one ends the program.
  bool MakeViewCurrent();
  void SetCursorImage(wxStockCursor cursor);
  void EndDrag();
  void OnLButtonDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void ApplyMotion(bool redraw);
  void OnKeyDown(wxKeyEvent& event);
  void Orbit(float yaw, float pitch);
  void OnRButtonDown(wxMouseEvent& event);
  void PickTracePoint();
  void PickNode();
  void OnContextMenu(wxContextMenuEvent& event);

  int m_nCameraMode = 1;
  int m_nSavedCameraMode = 1;
  bool m_bCameraActive = true;
  int m_nDrawTool = 0;
  wxPoint m_ptLast;
  int m_nDeltaX = 0;
  int m_nDeltaY = 0;
  bool m_bButtonDown = false;
  DR_ENTITY2D* m_pLastEntity = nullptr;
  int m_nPickedNode = -1;
  wxStockCursor m_cursor = wxCURSOR_ARROW;
  std::shared_ptr<CDib> m_pDib;
  bool m_bPrintPreview = false;
  wxFrame* m_pPreviewFrame = nullptr;
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

  CAMERA* m_pCamera = nullptr;
  DR_SCENE2D* m_pSketchScene = nullptr;
  int m_nWidthCmd = 0;
  double m_dAspect = 1.0;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  float m_fBackRed = kBackRed;
  float m_fBackBlue = kBackBlue;
  float m_fBackGreen = kBackGreen;
  bool m_bGlStateSet = false;
  bool m_bInitialised = false;

  wxDECLARE_DYNAMIC_CLASS(CTeevoView);
};
