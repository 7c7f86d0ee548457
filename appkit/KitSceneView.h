// CKitSceneView: a 3D view of a document's scene: its own camera, sketches on top, render modes, picks, image output.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appkit/KitFrameDocument.h"
#include "appkit/KitGlView.h"
#include "appkit/PrintPage.h"
#include "platform/page_printout.h"

class ANIMATED_MODEL;
class CAMERA;
class CDib;
class CKitMainFrame;
class DR_ENTITY2D;
class DR_SCENE2D;
class GR_GEOMETRY;
class SCENE;

// A render mode chosen on the Render menu for one of the triggers goes to
// every member of its group; a member marked "only when present" is changed
// only when the scene holds an object of that name.
struct KIT_BODY_PART_GROUP {
  std::vector<const char*> triggers;
  std::vector<std::pair<const char*, bool>> members;  // name, changed only when the scene holds it
};

// What differs between the programs' scene views: command ids, the first
// background, the camera constraint's proportions, the body-part groups and
// the printed page's words.
struct KIT_SCENE_VIEW_TABLE {
  // Camera modes.
  int pan;
  int rotate;
  // Sketch tools, colours and the first of the four widths (very thin, thin,
  // medium, thick: consecutive ids, widths 1 to 4).
  int freehand;
  int line;
  int circle;
  int rectangle;
  int deleteLast;
  int deleteAll;
  int colorDialog;
  int redColor;
  int yellowColor;
  int veryThin;
  int background;
  // The scene's render modes (3, 5, 6), Default Mode and the Render menu's
  // picked-part modes (1, 3, 5, 6).
  int wireframe;
  int normal;
  int texture;
  int defaultMode;
  int partInvisible;
  int partWireframe;
  int partNormal;
  int partTexture;
  // The clear colour a view starts with.
  float backRed;
  float backGreen;
  float backBlue;
  // Camera constraint from the body's height d (top of the head above the
  // model's origin): the top of the box at heightFactor * d above the head,
  // its side sideFactor * d away, the camera at most distanceFactor * d away.
  float heightFactor;
  float sideFactor;
  float distanceFactor;
  const std::vector<KIT_BODY_PART_GROUP>* bodyPartGroups;
  KIT_PRINT_PAGE_TABLE printPage;
};

// The view owns its camera (which lives in the document's scene and dies
// with it: ClearCamera) and its sketch scene. It reaches its document
// through the virtuals below: the scene, the body model, the document's
// render mode and interaction mode. Render modes, picks and the document's
// other views are the document's; sketches and the background are the view's.
class CKitSceneView : public CKitGlView, public CKitFrameView {
 public:
  // Command 1198 to the main window: the active view's field of view changed.
  static constexpr int kZoomChanged = 1198;
  // Error 5034 (a warning) when there is no printer.
  static constexpr int kNoPrinter = 5034;
  // The image output commands, alike in both programs.
  static constexpr int kSaveImage = 32821;
  static constexpr int kCopyImage = 57634;
  static constexpr int kPrintImage = 57607;
  static constexpr int kPrintPreview = 57609;

  explicit CKitSceneView(const KIT_SCENE_VIEW_TABLE& table);

  // The program's main frame (the application's top window): it gets the
  // view's commands (1198, Exit) and owns its dialogs.
  static wxWindow* GetProgramWindow();
  ~CKitSceneView() override;
  // The main frame of the program, as the document's manager hands it down
  // (CKitDocument::GetMainFrame); null while there is none.
  CKitMainFrame* GetMainFrame() const;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  // The document's scene, or null while it has none.
  virtual SCENE* GetScene() const = 0;

  // The camera and sketch layer once the document's scene exists; camera
  // constraint and the program's first standard view.
  void InitialUpdate();
  // The camera dies with the scene.
  void ClearCamera() { m_pCamera = nullptr; }
  // The view as it was made: the first background, no sketches, the camera
  // at the program's first standard view; no redraw. A program's view adds
  // what else it gives back.
  virtual void ResetView();
  // The document switched on a camera placement of its own (a program's
  // special view): the view takes it and redraws. Nothing by default.
  virtual void TakeDocumentCamera() {}
  CAMERA* GetCamera() const { return m_pCamera; }
  // Field of view in degrees (0 without a camera) and its limits.
  float GetFov() const;
  void GetFovRange(float* minimum, float* maximum) const;
  // The zoom bar's reading of both: false while the view has no camera.
  bool GetFieldOfView(float* fov, float* minimum, float* maximum) const override;
  bool NeedsUsablePane() const override { return true; }
  void SetBackgroundColor(float red, float green, float blue);
  void DeleteAllSketches(bool redraw);
  DR_SCENE2D* GetSketchScene() const { return m_pSketchScene; }

  // Interaction: mouse, keys, wheels, standard views, sketches, colours,
  // render modes and picks.
  void SetCameraMode(int mode);  // 1 orbit, 2 pan
  // The camera mode (1 orbit, 2 pan, 3 zoom, 5 roll), the drawing tool (0
  // none) and whether the left button drives the camera, as a lesson sets them.
  void SetInteraction(int cameraMode, int drawTool, bool cameraActive);
  bool IsCameraActive() const { return m_bCameraActive; }
  // A recorded left-button press, drag step and release at point (client
  // pixels), carried out as the mouse's own without the event's default
  // handling; the press and the drag redraw only when asked.
  void ReplayButtonDown(const wxPoint& point, bool redraw);
  void ReplayMotion(const wxPoint& point, bool redraw);
  void ReplayButtonUp();
  void ArmTool(int tool);        // 1 line, 2 rectangle, 3 ellipse, 4 freehand
  // A standard view of the graphics library, then a roll of the camera.
  void StandardView(int view, float roll);
  void SetSketchColor(float red, float green, float blue);
  void SetSketchWidth(int command);
  // The last sketch removed (one level: then there is none); the window
  // redrawn when asked.
  void DeleteLastSketch(bool redraw = true);
  // A sketch made by DrAddEntity (type name "DRA_LINE", ...; n points as x, y
  // pairs in a window of windowSize; color null: the sketch scene's), which
  // becomes the last sketch; null when none was made. No redraw.
  DR_ENTITY2D* AddSketchEntity(const char* typeName, int n, const float* points, const float* windowSize,
                               const float* color, float width);
  void SetRenderMode(int mode, bool redraw);
  // The scene in mode 5 and the part outside the figure as wires; a graphics
  // library error on the way is shown and changes nothing.
  void DefaultMode();
  // The scene's mode change of the render modes and Default Mode
  // (GrSetSceneMode); a test may put a call that raises the graphics
  // library's error in its place.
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
  // Where the figure stands in the view at the current frame, on the screen:
  // its body points seen through the camera, with a margin for the body
  // round them, within the view; empty when it cannot be known (no camera,
  // body model or frame, or the view not on screen).
  wxRect CalcFigureScreenRect();
  // The Render menu's Customization; nothing unless the program has one.
  virtual void OnCustomization() {}

  // Image output. The name as chosen, with ".bmp" added unless it ends so
  // in any case.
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
  // The page of the last capture, with the document's title, the subject and
  // the place.
  PagePrintout* MakePrintout();

 protected:
  // The document's side, as the program's document holds it.
  virtual ANIMATED_MODEL* GetBodyModel() const = 0;
  // The scene's render mode as the document keeps it (3, 5 or 6).
  virtual int GetRenderMode() const = 0;
  virtual void StoreRenderMode(int mode) = 0;
  // Every node back in the scene's mode (the program's own lines as their
  // flags say), before a new scene mode.
  virtual void ResetRenderModes() {}
  // 1 and 2 the trace-point modes, 3 the mode in which a right click picks a
  // body part.
  virtual int GetInteractionMode() const = 0;
  // The render mode commands and the Render menu are greyed (a view whose
  // program draws it in a fixed way).
  virtual bool AreRenderModesGreyed() const { return false; }
  // The standard view a new camera takes (2, face on).
  virtual int GetFirstStandardView() const { return 2; }
  // The view's camera in scene (by default GrCreateCamera at view 2); null
  // when none could be made (the errors are on the stack).
  virtual CAMERA* CreateCamera(SCENE* scene);
  // The camera's constraint box from the body at frame 1 (the table's
  // proportions by default).
  virtual void SetCameraConstraint();
  // A right click in a trace-point mode at GetLastPoint().
  virtual void PickTracePoint() {}
  // A node the body-part pick leaves out (it would hide everything behind it).
  virtual GR_GEOMETRY* GetUnpickableNode() const { return nullptr; }
  // A picked node whose mode only its own command changes.
  virtual bool KeepsOwnRenderMode(GR_GEOMETRY* /*node*/) const { return false; }
  // The Render menu's mode when nothing was picked (the course, the
  // scenario); false when the context could not be made current.
  virtual bool SetUnpickedRenderMode(int /*mode*/) { return true; }
  // A picked node of no body-part group that the Render menu treats as
  // nothing picked (the scenario's grid and ground).
  virtual bool IsUnpickedNode(GR_GEOMETRY* /*node*/) const { return false; }
  // After the scene's mode changed (context current): what else follows it
  // (the scenario). May raise the graphics library's error.
  virtual void OnSceneModeSet(int /*mode*/) {}
  // Drawn over the scene and the sketches (overlays, trace marks).
  virtual void RenderOverlays(SCENE* /*scene*/, CAMERA* /*camera*/) {}
  // The camera exists (the zoom bar may follow it); the view is ready.
  virtual void OnCameraCreated() {}
  virtual void OnSceneViewReady() {}
  // Shows the errors on the global error stack; false when the program is
  // to stop what it was doing.
  virtual bool ReportErrors() = 0;
  // Print Preview begins: the document's play pauses.
  virtual void PauseForPreview() {}
  // The picture could not be read back; a printer could not be had; the
  // picture could not be written to path (why, in words: reason): each shown
  // in the program's words; the kit's says "Unable to save <path>" and why.
  virtual void ReportCaptureFailure();
  virtual void ReportNoPrinter();
  virtual void ReportWriteFailure(const wxString& path, const std::string& reason);

  // Tells the main window that the field of view changed (command 1198).
  void TellZoomChanged();
  // Refreshes the window and draws now.
  void Redraw();
  // The view's context current; a refused one ends the program.
  bool MakeViewCurrent();
  wxPoint GetLastPoint() const { return m_ptLast; }
  const KIT_SCENE_VIEW_TABLE& GetTable() const { return m_table; }

  void Render(int width, int height) override;
  void OnCanvasSize(int width, int height) override;
  // The window's mouse and keys stop reaching the view (a view that only
  // replays recorded input).
  void IgnoreWindowInput() { UnbindInteraction(); }

 private:
  // The view's picture, or false after ReportCaptureFailure.
  bool CaptureOrReport(KIT_CAPTURED_IMAGE* image);
  void BindInteraction();
  // The canvas's input stops reaching the view (it closes before its window).
  void UnbindInteraction();
  void OnLButtonUp(wxMouseEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void SetCursorImage(wxStockCursor cursor);
  void EndDrag();
  void OnLButtonDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void ApplyMotion(bool redraw);
  void OnKeyDown(wxKeyEvent& event);
  void Orbit(float yaw, float pitch);
  void OnRButtonDown(wxMouseEvent& event);
  void PickNode();
  void OnContextMenu(wxContextMenuEvent& event);
  const KIT_BODY_PART_GROUP* FindGroup(const char* name) const;

  const KIT_SCENE_VIEW_TABLE& m_table;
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
  float m_fBackRed;
  float m_fBackBlue;
  float m_fBackGreen;
  bool m_bGlStateSet = false;
  bool m_bInitialised = false;
};
