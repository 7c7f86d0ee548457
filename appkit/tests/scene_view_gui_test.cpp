// The kit's scene view on a fake document of two cubes: picks and render modes by pixels, the Render menu, the image outputs.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "appkit/KitSceneView.h"
#include "appkit/tests/appkit_test_support.h"
#include "appkit/tests/kit_view_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/camera.h"
#include "graphics/gr_geometry.h"
#include "graphics/readers/gr_load.h"
#include "platform/clipboard_image.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"

// After wx: GL's headers.
#include <GL/gl.h>

namespace {

constexpr int kWireframe = 101;
constexpr int kDefaultMode = 102;

// Two arms of a figure: "lArm" left of the origin, "lArm2" right of it, one
// group on the Render menu.
const std::vector<KIT_BODY_PART_GROUP> kGroups = {{{"lArm"}, {{"lArm", false}, {"lArm2", true}}}};

const KIT_SCENE_VIEW_TABLE kTable = {
    .pan = 90,
    .rotate = 91,
    .freehand = 92,
    .line = 93,
    .circle = 94,
    .rectangle = 95,
    .deleteLast = 96,
    .deleteAll = 97,
    .colorDialog = 98,
    .redColor = 99,
    .yellowColor = 100,
    .veryThin = 110,
    .background = 120,
    .wireframe = kWireframe,
    .normal = 103,
    .texture = 104,
    .defaultMode = kDefaultMode,
    .partInvisible = 105,
    .partWireframe = 106,
    .partNormal = 107,
    .partTexture = 108,
    .backRed = 0.0f,
    .backGreen = 0.0f,
    .backBlue = 0.5f,
    .heightFactor = 3.0f,
    .sideFactor = 5.0f,
    .distanceFactor = 15.0f,
    .bodyPartGroups = &kGroups,
    .printPage = {"Test: ", "Page %d", "Subject: %s", "Place: %s"},
};

// A picture in which every pixel has a colour of its own, from its place
// (x, y from the top): red the column's low byte, green the row's, blue the
// high bits of both. No pixel of it is white.
struct PATTERN_COLOUR {
  std::uint8_t red, green, blue;
  bool operator==(const PATTERN_COLOUR&) const = default;
};
PATTERN_COLOUR PatternColour(int x, int y) {
  return {std::uint8_t(x & 255), std::uint8_t(y & 255), std::uint8_t(128 + 32 * (x >> 8) + 4 * (y >> 8))};
}
// Where the pattern has colour c, or none.
std::optional<wxPoint> PatternPlace(const PATTERN_COLOUR& c) {
  const int high = c.blue - 128;
  if (high < 0 || high % 4 != 0 || high / 32 > 3 || high % 32 / 4 > 3) return std::nullopt;
  return wxPoint(c.red + 256 * (high / 32), c.green + 256 * (high % 32 / 4));
}

// Draws the pattern over the whole viewport, pixel for pixel.
void DrawPattern(int width, int height) {
  std::vector<std::uint8_t> rgb(std::size_t(3) * width * height);
  for (int row = 0; row < height; ++row) {  // OpenGL's rows go upward
    for (int x = 0; x < width; ++x) {
      const PATTERN_COLOUR c = PatternColour(x, height - 1 - row);
      std::uint8_t* p = rgb.data() + 3 * (std::size_t(row) * width + x);
      p[0] = c.red;
      p[1] = c.green;
      p[2] = c.blue;
    }
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_FOG, GL_DITHER, GL_ALPHA_TEST}) {
    glDisable(cap);
  }
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(-1, -1);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopClientAttrib();
  glPopAttrib();
}

// What is wrong in picture (top row first) against the pattern of size
// drawn: how many pixels, the first of them, and the first that shows a
// colour from elsewhere in the pattern. Empty when it is the pattern.
std::string PatternMismatch(const wxImage& picture, const wxSize& drawn) {
  if (!picture.IsOk()) return "no picture";
  if (picture.GetSize() != drawn) {
    return testing::PrintToString(picture.GetSize()) + " instead of " + testing::PrintToString(drawn);
  }
  const auto at = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
  std::string first, moved;
  int wrong = 0;
  for (int y = 0; y < drawn.y; ++y) {
    for (int x = 0; x < drawn.x; ++x) {
      const PATTERN_COLOUR c = {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
      if (c == PatternColour(x, y)) continue;
      const std::optional<wxPoint> from = PatternPlace(c);
      if (wrong++ == 0) {
        first = "; the first " + at(x, y) + " shows " +
                (from ? "the pattern's " + at(from->x, from->y)
                      : "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
                            std::to_string(c.blue) + ")");
      } else if (from && moved.empty()) {
        moved = "; " + at(x, y) + " shows the pattern's " + at(from->x, from->y);
      }
    }
  }
  return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels wrong" + first + moved;
}

class FakeSceneDoc : public wxDocument {
 public:
  SCENE* scene = nullptr;
  int renderMode = 5;
  int interactionMode = 3;
  std::shared_ptr<GlShareGroup> shareGroup = std::make_shared<GlShareGroup>();
  ~FakeSceneDoc() override {
    if (scene != nullptr) GrDeleteScene(scene);
  }
  wxDECLARE_DYNAMIC_CLASS(FakeSceneDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeSceneDoc, wxDocument);

class FakeSceneView : public CKitSceneView {
 public:
  FakeSceneView() : CKitSceneView(kTable) {}
  FakeSceneDoc* Doc() const { return dynamic_cast<FakeSceneDoc*>(GetDocument()); }
  SCENE* GetScene() const override { return Doc() != nullptr ? Doc()->scene : nullptr; }
  void OnCustomization() override { ++customizations; }

  std::vector<int> unpickedModes;
  int resets = 0;
  int customizations = 0;
  bool greyed = false;
  bool pattern = false;  // the test pattern drawn in place of the scene

 protected:
  void Render(int width, int height) override {
    if (pattern) {
      DrawPattern(width, height);
    } else {
      CKitSceneView::Render(width, height);
    }
  }
  std::shared_ptr<GlShareGroup> GetShareGroup() override { return Doc()->shareGroup; }
  ANIMATED_MODEL* GetBodyModel() const override { return nullptr; }
  int GetRenderMode() const override { return Doc()->renderMode; }
  void StoreRenderMode(int mode) override { Doc()->renderMode = mode; }
  void ResetRenderModes() override { ++resets; }
  int GetInteractionMode() const override { return Doc()->interactionMode; }
  bool AreRenderModesGreyed() const override { return greyed; }
  bool SetUnpickedRenderMode(int mode) override {
    unpickedModes.push_back(mode);
    return true;
  }
  bool ReportErrors() override { return true; }

  wxDECLARE_DYNAMIC_CLASS(FakeSceneView);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeSceneView, wxView);

// A cube of half size 0.4 around (x, 0, 0).
std::string CubeObj(double x) {
  std::string text;
  for (int i = 0; i < 8; ++i) {
    text += "v " + std::to_string(x + ((i & 1) != 0 ? 0.4 : -0.4)) + " " + ((i & 2) != 0 ? "0.4" : "-0.4") + " " +
            ((i & 4) != 0 ? "0.4" : "-0.4") + "\n";
  }
  return text + "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 2 4 8 6\nf 1 5 7 3\n";
}

class SceneView : public testing::Test {
 protected:
  void SetUp() override {
    m_program = std::make_unique<appkit_test::ScratchProgram>();
    const std::string left = m_program->Write("left.obj", CubeObj(-1.0));
    const std::string right = m_program->Write("right.obj", CubeObj(1.0));
    const std::string materials = m_program->Write("materials.d", "white (\n DIFFUSE 1 1 1 1\n AMBIENT 1 1 1 1\n)\n");
    m_manager = new wxDocManager;
    m_template = new wxDocTemplate(m_manager, "Fake", "*.fake", "", "fake", "Fake Doc", "Fake View",
                                   CLASSINFO(FakeSceneDoc), CLASSINFO(FakeSceneView));
    m_frame = new wxDocParentFrameAny<wxAuiMDIParentFrame>(m_manager, nullptr, wxID_ANY, "kit", wxPoint(0, 0),
                                                           wxSize(640, 480));
    wxTheApp->SetTopWindow(m_frame);
    ASSERT_TRUE(guitest::ShowAndWait(m_frame));
    m_doc = dynamic_cast<FakeSceneDoc*>(m_template->CreateDocument("", wxDOC_NEW));
    ASSERT_NE(m_doc, nullptr);
    ASSERT_TRUE(ShowFirstViewAndWait(m_doc));
    m_view = dynamic_cast<FakeSceneView*>(m_doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    m_view->GetCanvas()->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
      ++m_rightUps;
      event.Skip();
    });
    m_view->GetCanvas()->Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent& event) {
      ++m_rightDoubles;
      event.Skip();
    });
    // The scene's objects are made in the view's context.
    ASSERT_EQ(m_view->GetCanvas()->MakeCurrent(), GlCurrent::Ready);
    m_doc->scene = GrCreateScene();
    m_left = GrLoadGraphicFile(m_doc->scene, left.c_str(), materials.c_str(), "lArm", "");
    m_right = GrLoadGraphicFile(m_doc->scene, right.c_str(), materials.c_str(), "lArm2", "");
    GlViewCanvas::Release();
    ASSERT_NE(m_left, nullptr);
    ASSERT_NE(m_right, nullptr);
    m_view->InitialUpdate();
    ASSERT_NE(m_view->GetCamera(), nullptr);
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_view->GetCanvas()->HasPainted(); }));
    m_doc->UpdateAllViews();
  }
  void TearDown() override {
    if (m_manager != nullptr) m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
    if (m_frame != nullptr) m_frame->Destroy();
    guitest::ProcessEvents();
    delete m_manager;
    wxTheApp->SetTopWindow(nullptr);
  }

  KIT_CAPTURED_IMAGE Picture() {
    guitest::ProcessEvents();
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(m_view->CaptureView(&image));
    return image;
  }
  // Pixels that are not the background.
  static int LitPixels(const KIT_CAPTURED_IMAGE& image) {
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint8_t rgb[3];
        image.GetRgb(x, y, rgb);
        lit += rgb[0] > 10 || rgb[1] > 10 || rgb[2] > 140 ? 1 : 0;
      }
    }
    return lit;
  }
  // Where the centre of a cube lands in the view.
  wxPoint Centre(double x) {
    const wxSize size = m_view->GetCanvas()->GetClientSize();
    const double p[3] = {x, 0.0, 0.0};
    const wxRealPoint r = kittest::Project(*m_view->GetCamera(), p, size.x, size.y);
    return wxPoint(int(r.x), int(r.y));
  }
  // The page of the view's printout on paper of paperMM, drawn on white at
  // 100 pixels an inch (one pixel a hundredth of an inch).
  wxImage PrintedPage(const wxSize& paperMM) {
    EXPECT_TRUE(m_view->CaptureForPrinting());
    std::unique_ptr<PagePrintout> printout(m_view->MakePrintout());
    const wxSize page = PagePrintout::CalcPageHundredths(paperMM);
    wxBitmap paper(page.x, page.y, 24);
    wxMemoryDC dc(paper);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->SetDC(&dc);
    printout->SetPageSizeMM(paperMM.x, paperMM.y);
    printout->SetPageSizePixels(page.x, page.y);
    printout->SetPaperRectPixels(wxRect(page));
    printout->SetPPIPrinter(100, 100);
    printout->SetPPIScreen(100, 100);
    EXPECT_TRUE(printout->OnPrintPage(1));
    printout->SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    return paper.ConvertToImage();
  }
  // A right click through the X server, waited for until the view has had
  // it: on a loaded machine it comes some time after it is sent. A press
  // within the double-click time and distance of the last one (an earlier
  // case's, on a view made since at the same place) would be taken for the
  // second of a double click, which brings no menu: the click waits until
  // it cannot be.
  void RightClick(const wxPoint& point) {
    GlViewCanvas* canvas = m_view->GetCanvas();
    const wxPoint onScreen = canvas->ClientToScreen(point);
    const auto pairTime = std::chrono::milliseconds(std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500));
    const int pairX = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_X), 8);
    const int pairY = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_Y), 8);
    if (std::abs(onScreen.x - s_lastClick.x) <= pairX && std::abs(onScreen.y - s_lastClick.y) <= pairY) {
      guitest::WaitUntil([&] { return std::chrono::steady_clock::now() > s_lastClickTime + pairTime; },
                         int(pairTime.count()) + 1000);
    }
    guitest::MoveTo(canvas, point);
    guitest::ProcessEvents();
    const int before = m_rightUps;
    const int doublesBefore = m_rightDoubles;
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(guitest::WaitUntil([&] { return m_rightUps > before; })) << "the click never reached the view";
    s_lastClick = onScreen;
    s_lastClickTime = std::chrono::steady_clock::now();
    EXPECT_EQ(m_rightDoubles, doublesBefore) << "the click was taken for the second of a double click";
    guitest::ProcessEvents();
  }

  std::unique_ptr<appkit_test::ScratchProgram> m_program;
  wxDocManager* m_manager = nullptr;
  wxDocTemplate* m_template = nullptr;
  wxFrame* m_frame = nullptr;
  FakeSceneDoc* m_doc = nullptr;
  FakeSceneView* m_view = nullptr;
  GR_GEOMETRY* m_left = nullptr;
  GR_GEOMETRY* m_right = nullptr;
  ScopedMessageRecorder m_recorder;
  int m_rightUps = 0;
  int m_rightDoubles = 0;
  // The last right click of any case, on the screen.
  static inline wxPoint s_lastClick{-1000, -1000};
  static inline std::chrono::steady_clock::time_point s_lastClickTime{};
};

TEST_F(SceneView, RenderModesAndPicksReachTheDocumentsScene) {
  const KIT_CAPTURED_IMAGE normal = Picture();
  const int lit = LitPixels(normal);
  ASSERT_GT(lit, 100) << "both cubes show";

  // The scene's render mode goes to the document; wires light fewer pixels.
  m_view->SetRenderMode(3, true);
  EXPECT_EQ(m_doc->renderMode, 3);
  EXPECT_EQ(m_view->resets, 1);
  EXPECT_LT(LitPixels(Picture()), lit);
  wxUpdateUIEvent ticked(kWireframe);
  m_view->ProcessEvent(ticked);
  EXPECT_TRUE(ticked.GetChecked());
  m_view->SetRenderMode(5, true);
  EXPECT_EQ(LitPixels(Picture()), lit);

  // A right click on the left cube picks it; Invisible hides its whole group.
  RightClick(Centre(-1.0));
  EXPECT_EQ(m_view->GetPickedNode(), m_left->GetPickId());
  m_view->SetBodyPartMode(1, true);
  EXPECT_EQ(LitPixels(Picture()), 0);
  m_view->SetBodyPartMode(5, true);
  EXPECT_EQ(LitPixels(Picture()), lit);

  // Nothing under the pointer: the program's part outside the figure.
  RightClick(wxPoint(4, 4));
  EXPECT_EQ(m_view->GetPickedNode(), -1);
  m_view->SetBodyPartMode(6, true);
  EXPECT_EQ(m_view->unpickedModes, std::vector<int>{6});

  // Default Mode: the scene in mode 5, the pick forgotten, the outside part as wires.
  m_view->SetRenderMode(3, true);
  m_view->SetPickedNode(m_left->GetPickId());
  wxCommandEvent defaultMode(wxEVT_MENU, kDefaultMode);
  m_view->ProcessEvent(defaultMode);
  EXPECT_EQ(m_doc->renderMode, 5);
  EXPECT_EQ(m_view->GetPickedNode(), -1);
  EXPECT_EQ(m_view->unpickedModes, (std::vector<int>{6, 3}));
}

TEST_F(SceneView, TheRenderMenuComesInPickModeOnlyAndReachesCustomization) {
  struct CASE {
    const char* what;
    int interactionMode;
    bool greyed;
    int menus;
  };
  const CASE cases[] = {
      {"pick mode", 3, false, 1},
      {"trace-point mode", 2, false, 0},
      {"greyed render modes", 3, true, 0},
  };
  int clickX = 8;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc->interactionMode = c.interactionMode;
    m_view->greyed = c.greyed;
    m_recorder.Clear();
    // The Render menu's last item is Customization.
    m_recorder.QueueAnswer(5);
    RightClick(wxPoint(clickX, 8));
    clickX += 20;  // clicks apart: no double click
    EXPECT_EQ(kittest::CountKind(m_recorder, "PopupMenu"), c.menus);
  }
  EXPECT_EQ(m_view->customizations, 1);
}

// ".bmp" is added to a name that does not end in it, in any case.
TEST_F(SceneView, SaveImageWritesTheNameTheDialogAnswersWithItsEnding) {
  struct NAME_CASE {
    const char* chosen;
    const char* written;
  };
  for (const NAME_CASE& c : {NAME_CASE{"picture", "picture.bmp"}, NAME_CASE{"upper.BMP", "upper.BMP"},
                             NAME_CASE{"dotted.bmp.txt", "dotted.bmp.txt.bmp"}}) {
    SCOPED_TRACE(c.chosen);
    const std::string chosen = m_program->Path(c.chosen);
    const std::string written = m_program->Path(c.written);
    m_recorder.QueueAnswer(wxID_OK, [chosen](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(r.kind, "FileSave");
      dialog->wxFileDialogBase::SetPath(wxString::FromUTF8(chosen));
    });
    wxCommandEvent save(wxEVT_MENU, CKitSceneView::kSaveImage);
    m_view->ProcessEvent(save);
    const wxSize size = m_view->GetCanvas()->GetClientSize();
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(written + ".bmp"));
    std::ifstream in(written, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    const std::uintmax_t rowBytes = (3 * size.x + 3) / 4 * 4;
    EXPECT_EQ(std::filesystem::file_size(written), 54 + rowBytes * size.y);
  }
}

// A standard view turns the picture by its roll about the line of sight.
// View 2 looks down -z with y up, so the cubes at x = -1 and x = +1 lie side
// by side; a quarter turn puts one above the other, a half turn swaps them.
TEST_F(SceneView, AStandardViewTurnsThePictureByItsRoll) {
  struct CASE {
    float roll;
    bool upright;          // the cubes one above the other
    const char* leading;   // the cube at the top (upright) or on the left
  };
  const CASE cases[] = {{0.0f, false, "left"}, {90.0f, true, "right"}, {-90.0f, true, "left"},
                        {180.0f, false, "right"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "roll " << c.roll);
    m_view->StandardView(2, c.roll);
    const KIT_CAPTURED_IMAGE image = Picture();
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint8_t rgb[3];
        image.GetRgb(x, y, rgb);
        if (rgb[0] <= 10 && rgb[1] <= 10 && rgb[2] <= 140) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, left) << "the cubes show";
    const int width = right - left, height = bottom - top;
    EXPECT_EQ(height > width, c.upright) << width << " x " << height;
    // A right click a quarter into the picture from the top or the left
    // picks the leading cube (clicks apart in time: no double click).
    const int x = c.upright ? (left + right) / 2 : left + width / 4;
    const int y = c.upright ? top + height / 4 : (top + bottom) / 2;
    wxMilliSleep(700);
    RightClick(wxPoint(x, y));
    const GR_GEOMETRY* expected = std::string(c.leading) == "left" ? m_left : m_right;
    EXPECT_EQ(m_view->GetPickedNode(), expected->GetPickId());
  }
}

// wx destroys a document window after its view has gone: a paint or a resize
// of the window meanwhile reaches nothing of the view.
TEST_F(SceneView, AWindowOutlivingItsViewNoLongerCallsIt) {
  wxWeakRef<GlViewCanvas> canvas(m_view->GetCanvas());
  ASSERT_TRUE(canvas);
  delete m_view;  // its window goes on the next idle
  m_view = nullptr;
  ASSERT_TRUE(canvas) << "the window is still there";
  canvas->Refresh();
  canvas->Update();
  wxSizeEvent size(wxSize(200, 100), canvas->GetId());
  size.SetEventObject(canvas.get());
  canvas->GetEventHandler()->ProcessEvent(size);
  guitest::ProcessEvents();
  EXPECT_FALSE(canvas) << "and goes afterwards";
}

// Every output of the picture holds it as drawn, pixel for pixel: the
// capture, the saved file, the clipboard's image and the printed page (on A4
// the picture prints at one pixel a hundredth of an inch, from (50, 100)).
TEST_F(SceneView, EachImageOutputHoldsThePictureAsDrawn) {
  m_view->pattern = true;
  const KIT_CAPTURED_IMAGE captured = Picture();
  const wxSize drawn(captured.width, captured.height);
  ASSERT_EQ(drawn, m_view->GetCanvas()->GetClientSize());
  ASSERT_LE(drawn.x, 726);
  ASSERT_LE(drawn.y, 969);
  const std::string saved = m_program->Path("picture.bmp");
  struct OUTPUT_CASE {
    const char* name;
    std::function<wxImage()> read;
  };
  const OUTPUT_CASE cases[] = {
      {"capture",
       [&] {
         wxImage image(drawn);
         for (int y = 0; y < drawn.y; ++y) {
           for (int x = 0; x < drawn.x; ++x) {
             std::uint8_t rgb[3];
             captured.GetRgb(x, y, rgb);
             image.SetRGB(x, y, rgb[0], rgb[1], rgb[2]);
           }
         }
         return image;
       }},
      {"Save Image",
       [&] {
         m_recorder.QueueAnswer(wxID_OK, [saved](const MessageRequest& r) {
           if (auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog)) {
             dialog->wxFileDialogBase::SetPath(wxString::FromUTF8(saved));
           }
         });
         m_view->OnSaveImage();
         return wxImage(wxString::FromUTF8(saved), wxBITMAP_TYPE_BMP);
       }},
      {"Copy Image",
       [&] {
         m_view->OnCopyImage();
         return ClipboardImage::Paste();
       }},
      {"printed page", [&] { return PrintedPage(wxSize(210, 297)).GetSubImage(wxRect(wxPoint(50, 100), drawn)); }},
  };
  for (const OUTPUT_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PatternMismatch(c.read(), drawn), "");
  }
  EXPECT_EQ(kittest::CountKind(m_recorder, "MessageBox"), 0);
}

// The printed picture keeps the page's margins, half an inch at the sides
// and an inch at top and bottom; a picture wider or taller than the space
// between them is fitted into it, keeping its aspect.
TEST_F(SceneView, ThePrintedPictureKeepsThePagesMargins) {
  m_view->pattern = true;
  const KIT_CAPTURED_IMAGE captured = Picture();
  const int cw = captured.width, ch = captured.height;
  ASSERT_GT(cw, 300);
  ASSERT_GT(ch, 200);
  enum FIT { kOwnSize, kToWidth, kToHeight };
  struct PAPER_CASE {
    const char* name;
    wxSize paperMM;
    FIT fit;
  };
  const PAPER_CASE cases[] = {{"A4: at its own size", {210, 297}, kOwnSize},
                              {"narrow: fitted to the width", {100, 297}, kToWidth},
                              {"low: fitted to the height", {210, 100}, kToHeight}};
  const auto white = [](const wxImage& page, int x, int y) {
    return page.GetRed(x, y) == 255 && page.GetGreen(x, y) == 255 && page.GetBlue(x, y) == 255;
  };
  for (const PAPER_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const wxImage page = PrintedPage(c.paperMM);
    const int width = page.GetWidth(), height = page.GetHeight();
    // Nothing in the side margins, from the top of the page to its bottom.
    for (const auto& [from, to] : {std::pair(0, 50), std::pair(width - 50, width)}) {
      int marked = 0;
      wxPoint first;
      for (int x = from; x < to; ++x) {
        for (int y = 0; y < height; ++y) {
          if (!white(page, x, y) && marked++ == 0) first = wxPoint(x, y);
        }
      }
      EXPECT_EQ(marked, 0) << "pixels marked in the margin from x = " << from << " to " << to << ", the first at ("
                           << first.x << ", " << first.y << ")";
    }
    // The picture's top row from x = 50 and its left column from y = 100.
    ASSERT_FALSE(white(page, 50, 100));
    EXPECT_TRUE(white(page, 49, 100));
    EXPECT_TRUE(white(page, 50, 99));
    int w = 0, h = 0;
    while (50 + w < width && !white(page, 50 + w, 100)) ++w;
    while (100 + h < height && !white(page, 50, 100 + h)) ++h;
    EXPECT_LE(50 + w, width - 50) << w << " x " << h;
    EXPECT_LE(100 + h, height - 100) << w << " x " << h;
    switch (c.fit) {
      case kOwnSize:
        EXPECT_EQ(wxSize(w, h), wxSize(cw, ch));
        break;
      case kToWidth:
        ASSERT_GT(cw, width - 100) << "the paper is narrower than the picture";
        EXPECT_EQ(w, width - 100);
        EXPECT_NEAR(h, double(width - 100) * ch / cw, 1.0);
        break;
      case kToHeight:
        ASSERT_GT(ch, height - 200) << "the paper is lower than the picture";
        EXPECT_EQ(h, height - 200);
        EXPECT_NEAR(w, double(height - 200) * cw / ch, 1.0);
        break;
    }
  }
}

}  // namespace

// A replayed drag (a lesson's recorded mouse) orbits the camera as far as
// the graphics library's own orbit by the same pixels; with a tool armed
// it draws one stroke and gives the camera back on the release.
TEST_F(SceneView, AReplayedDragMovesTheCameraOrDrawsAsTheMouseWould) {
  const KIT_CAPTURED_IMAGE before = Picture();
  m_view->SetCameraMode(1);
  m_view->ReplayButtonDown(wxPoint(100, 100), false);
  EXPECT_TRUE(m_view->IsButtonDown());
  m_view->ReplayMotion(wxPoint(130, 100), true);
  const KIT_CAPTURED_IMAGE replayed = Picture();
  EXPECT_NE(replayed.pixels, before.pixels);
  m_view->ReplayButtonUp();
  EXPECT_FALSE(m_view->IsButtonDown());

  GrOrbitCamera(m_doc->scene, m_view->GetCamera(), -30.0f, 0.0f);
  EXPECT_EQ(Picture().pixels, before.pixels);
  GrOrbitCamera(m_doc->scene, m_view->GetCamera(), 30.0f, 0.0f);
  EXPECT_EQ(Picture().pixels, replayed.pixels);

  m_view->ArmTool(1);
  EXPECT_FALSE(m_view->IsCameraActive());
  m_view->ReplayButtonDown(wxPoint(20, 20), false);
  ASSERT_NE(m_view->GetLastSketch(), nullptr);
  m_view->ReplayMotion(wxPoint(120, 80), false);
  m_view->ReplayButtonUp();
  EXPECT_TRUE(m_view->IsCameraActive());
  EXPECT_EQ(m_view->GetDrawTool(), 0);
  EXPECT_EQ(m_view->GetCameraMode(), 1);
  EXPECT_NE(Picture().pixels, replayed.pixels);
}
