// The soccer view's tools on the sample kick: sketches, render modes by body part and scenario, axes, target line, Customization.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/animated_model.h"
#include "graphics/api/dr.h"
#include "graphics/sketch/dr_entity2d.h"
#include "graphics/sketch/dr_scene2d.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/camera.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/CustomizationDlg.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using namespace docview;

// Pixels of a picture, one flag each, row by row from the top.
using MASK = std::vector<bool>;

constexpr int kPartInvisible = 32892;
constexpr int kPartWireframe = 32893;
constexpr int kPartNormal = 32894;
constexpr int kPartTexture = 32895;
constexpr int kSceneWireframe = 32854;
constexpr int kSceneNormal = 32853;
constexpr int kSceneTexture = 32855;
constexpr int kDefaultMode = 33060;
constexpr int kLine = 32803;
constexpr int kCircle = 32804;
constexpr int kDeleteLast = 32916;
constexpr int kColorDialog = 32856;
constexpr int kBackground = 32922;
constexpr int kVeryThin = 32918;

const char* const kHead[] = {"face", "hair", "rEye", "lEye", "iris", "neck"};
const char* const kTorso[] = {"wriest",    "torsosuperior", "torsocentral", "torsoinferior", "lPectoral",
                              "rPectoral", "lEscapula",     "rEscapula",    "lShoulder",     "rShoulder"};

class SoccerViewTools : public DocViewTest {
 protected:
  void OpenSample() {
    m_doc = OpenFile(CopyOfSample("tools/kick.ksx"));
    ASSERT_NE(m_doc, nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
    m_core = m_doc->GetCore();
    m_recorder.Clear();
  }
  SCENE* Scene() { return m_core->GetScene(); }
  // The node's render mode as GrSetNodeRenderMode takes it.
  int ModeOf(GR_GEOMETRY* node) {
    int mode = -1;
    EXPECT_EQ(GrGetNodeRenderMode(Scene(), node, &mode), 1);
    return mode;
  }
  int ModeOf(const char* name) {
    GR_GEOMETRY* node = GrFindObject(Scene(), name);
    EXPECT_NE(node, nullptr) << name;
    return node != nullptr ? ModeOf(node) : -1;
  }
  int PickIdOf(const char* name) {
    GR_GEOMETRY* node = GrFindObject(Scene(), name);
    EXPECT_NE(node, nullptr) << name;
    return node != nullptr ? node->GetPickId() : -1;
  }
  // Every node of the scene's figure and scenario with its mode.
  std::vector<std::pair<std::string, int>> Modes() {
    std::vector<std::pair<std::string, int>> modes;
    for (GR_GEOMETRY* node : m_core->GetFigureNodes()) modes.emplace_back(GrGetName(node).GetText(), ModeOf(node));
    modes.emplace_back("grid", ModeOf(m_core->GetGridNode()));
    modes.emplace_back("ground", ModeOf(m_core->GetGroundNode()));
    return modes;
  }
  // A context menu on the view: how many pop-up menus it showed.
  int ContextMenus() {
    const int before = Requests("PopupMenu");
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, m_view->GetCanvas()->GetId(), wxDefaultPosition);
    event.SetEventObject(m_view->GetCanvas());
    m_view->GetCanvas()->ProcessWindowEvent(event);
    guitest::ProcessEvents();
    return Requests("PopupMenu") - before;
  }
  static MASK Changed(const KIT_CAPTURED_IMAGE& a, const KIT_CAPTURED_IMAGE& b) {
    MASK changed(std::size_t(a.width) * std::size_t(a.height), false);
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        std::uint8_t p[3], q[3];
        a.GetRgb(x, y, p);
        b.GetRgb(x, y, q);
        changed[std::size_t(y) * std::size_t(a.width) + std::size_t(x)] = !std::equal(p, p + 3, q);
      }
    }
    return changed;
  }
  // Where the named nodes show: the pixels that change while they are hidden.
  MASK Region(const std::vector<const char*>& names) {
    const KIT_CAPTURED_IMAGE shown = Picture(m_view);
    std::vector<int> modes;
    for (const char* name : names) {
      modes.push_back(ModeOf(name));
      GrSetNodeRenderMode(Scene(), GrFindObject(Scene(), name), 1);
    }
    m_view->DrawNow();
    const KIT_CAPTURED_IMAGE hidden = Picture(m_view);
    for (std::size_t i = 0; i < names.size(); ++i) {
      GrSetNodeRenderMode(Scene(), GrFindObject(Scene(), names[i]), modes[i]);
    }
    m_view->DrawNow();
    return Changed(shown, hidden);
  }
  void RightClickMarker(int index) { DocViewTest::RightClickMarker(m_view, index); }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
  SOCCER_DOCUMENT* m_core = nullptr;
};

// The view's state after each tool command, as a table.
TEST_F(SoccerViewTools, ViewStateAsTables) {
  OpenSample();
  // Pan, then Line and Circle before drawing: the stroke gives back pan.
  m_view->SetCameraMode(2);
  Command(kLine);
  EXPECT_TRUE(State(kLine).checked);
  Command(kCircle);
  EXPECT_FALSE(State(kLine).checked);
  EXPECT_TRUE(State(kCircle).checked);
  EXPECT_EQ(m_view->GetCameraMode(), 0);
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(40, 40));
  down.SetEventObject(m_view->GetCanvas());
  m_view->GetCanvas()->ProcessWindowEvent(down);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(wxPoint(80, 60));
  up.SetEventObject(m_view->GetCanvas());
  m_view->GetCanvas()->ProcessWindowEvent(up);
  guitest::ProcessEvents();
  EXPECT_EQ(m_view->GetCameraMode(), 2);
  EXPECT_EQ(m_view->GetDrawTool(), 0);
  ASSERT_NE(m_view->GetLastSketch(), nullptr);

  // Delete Last twice: one sketch goes, then the command is greyed.
  const float window[2] = {100, 100};
  const float red[3] = {1, 0, 0};
  m_view->AddSketchEntity("DRA_LINE", {10, 10, 90, 90}, window, red, 2.0f);
  EXPECT_TRUE(State(kDeleteLast).enabled);
  Command(kDeleteLast);
  EXPECT_EQ(m_view->GetLastSketch(), nullptr);
  EXPECT_FALSE(State(kDeleteLast).enabled);
  Command(kDeleteLast);
  EXPECT_EQ(m_view->GetSketchScene()->GetCount(), 1) << "the stroke drawn first stays";

  // White from the colour dialogs: 255/256 for each channel.
  for (const int id : {kColorDialog, kBackground}) {
    SCOPED_TRACE(id);
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxColourDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      dialog->GetColourData().SetColour(*wxWHITE);
    });
    Command(id);
  }
  // A new sketch takes the colour; the background shows it where nothing is
  // drawn (the top-left corner): 254, not 255.
  const float white = 255.0f / 256.0f;
  const float at[2] = {5, 5};
  DR_ENTITY2D* probe = DrAddLine(m_view->GetSketchScene(), at, at, window);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetColor()[0], white);
  EXPECT_EQ(probe->GetColor()[1], white);
  EXPECT_EQ(probe->GetColor()[2], white);
  DrRemoveEntity(m_view->GetSketchScene(), probe);
  m_view->DrawNow();
  std::uint8_t corner[3];
  Picture(m_view).GetRgb(0, 0, corner);
  EXPECT_EQ(corner[0], 254);
  EXPECT_EQ(corner[2], 254);
  // Cancelled: nothing changes.
  m_recorder.QueueAnswer(wxID_CANCEL);
  Command(kBackground);
  m_view->DrawNow();
  std::uint8_t still[3];
  Picture(m_view).GetRgb(0, 0, still);
  EXPECT_EQ(still[0], 254);

  // Widths 1 to 4, each with its check mark.
  for (int i = 0; i < 4; ++i) {
    Command(kVeryThin + i);
    DR_ENTITY2D* line = DrAddLine(m_view->GetSketchScene(), at, at, window);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetWidth(), float(i + 1));
    DrRemoveEntity(m_view->GetSketchScene(), line);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(State(kVeryThin + j).checked, i == j);
  }
}

// The Render menu's modes by what was picked, as a table: the node modes
// each command changes, every other node as it was.
TEST_F(SoccerViewTools, RenderModesByPickAsATable) {
  OpenSample();
  struct Case {
    const char* what;
    const char* picked;  // null: empty space
    int command;
    std::vector<std::pair<std::string, int>> changed;
  };
  std::vector<std::pair<std::string, int>> head, torso;
  for (const char* name : kHead) head.emplace_back(name, 3);
  for (const char* name : kTorso) torso.emplace_back(name, 1);
  const std::vector<Case> cases = {
      {"the face: all six head objects as wires", "face", kPartWireframe, head},
      {"lEscapula: the torso hidden with both shoulder blades", "lEscapula", kPartInvisible, torso},
      {"the chest: no shoulder blade left floating", "torsosuperior", kPartInvisible, torso},
      {"empty space: the ground textured, the grid hidden", nullptr, kPartTexture, {{"ground", 6}, {"grid", 1}}},
      {"the grid: the normal scenario, not a solid grid", "escenaGrid", kPartNormal, {{"ground", 5}, {"grid", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every node following the scene, the scenario as the document built it.
    Command(kDefaultMode);
    const auto before = Modes();
    m_view->SetPickedNode(c.picked != nullptr ? PickIdOf(c.picked) : -1);
    Command(c.command);
    auto expected = before;
    for (auto& [name, mode] : expected) {
      for (const auto& [changedName, changedMode] : c.changed) {
        if (name == changedName) mode = changedMode;
      }
    }
    EXPECT_EQ(Modes(), expected);
  }
  // Default Mode: the scene in mode 5, the ground hidden, the grid as wires,
  // the pick forgotten.
  m_view->SetPickedNode(PickIdOf("face"));
  Command(kSceneTexture);
  EXPECT_EQ(ModeOf(m_core->GetGroundNode()), 6);
  Command(kDefaultMode);
  EXPECT_EQ(m_core->GetState().renderMode, 5);
  EXPECT_EQ(ModeOf(m_core->GetGroundNode()), 1);
  EXPECT_EQ(ModeOf(m_core->GetGridNode()), 3);
  EXPECT_EQ(m_view->GetPickedNode(), -1);

  // The scene's modes take the scenario with them, and their check marks.
  const struct {
    int id;
    int mode;
    int ground;
    int grid;
  } scene[] = {{kSceneWireframe, 3, 1, 3}, {kSceneNormal, 5, 5, 1}, {kSceneTexture, 6, 6, 1}};
  for (const auto& s : scene) {
    SCOPED_TRACE(s.mode);
    Command(s.id);
    EXPECT_EQ(m_core->GetState().renderMode, s.mode);
    EXPECT_TRUE(State(s.id).checked);
    EXPECT_EQ(ModeOf(m_core->GetGroundNode()), s.ground);
    EXPECT_EQ(ModeOf(m_core->GetGridNode()), s.grid);
  }

  // The menu opens in mode 3 only, and not in Tool View.
  EXPECT_EQ(ContextMenus(), 1);
  for (const int mode : {1, 2}) {
    m_doc->SetInteractionMode(mode);
    EXPECT_EQ(ContextMenus(), 0) << mode;
  }
  m_doc->SetInteractionMode(3);
  m_core->ToggleToolView(false);
  EXPECT_EQ(ContextMenus(), 0);
  EXPECT_FALSE(State(CSportView::kCustomization).enabled);
  EXPECT_FALSE(State(kSceneNormal).enabled);
  m_core->ToggleToolView(false);
  EXPECT_TRUE(State(CSportView::kCustomization).enabled);
}

// A graphics error in the scene's modes is shown; the program goes on and
// the mode stays.
int ThrowingSceneMode(SCENE*, int) { throw CGraErrorHandle(9999, "", 0); }

TEST_F(SoccerViewTools, AGraphicsErrorInTheSceneModesIsShownAndTheModeStays) {
  OpenSample();
  Command(kSceneNormal);
  auto* previous = CKitSceneView::s_pDefaultSceneMode;
  CKitSceneView::s_pDefaultSceneMode = ThrowingSceneMode;
  m_recorder.Clear();
  Command(kSceneWireframe);
  CKitSceneView::s_pDefaultSceneMode = previous;
  EXPECT_EQ(Requests("MessageBox"), 1);
  EXPECT_EQ(m_core->GetState().renderMode, 5);
  EXPECT_TRUE(State(kSceneNormal).checked);
  // And the view still draws.
  EXPECT_TRUE(m_view->DrawNow());
}

// Trace points: "L Hip" picked twice in mode 2 adds one overlay; in mode 1
// none, only the marker turns red.
TEST_F(SoccerViewTools, LHipPickedTwiceAddsOneOverlay) {
  OpenSample();
  constexpr int kLeftHip = 7;
  ASSERT_STREQ(SOCCER_DOCUMENT::kTracePointNames[kLeftHip], "L Hip");
  // Face on: the two hips apart.
  Command(CSportView::kFaceOn);
  Command(ID_SPORT_GO_IMPACT);
  Command(ID_SPORT_TRACE_POINTS);
  ASSERT_EQ(m_core->GetState().interactionMode, 2);
  RightClickMarker(kLeftHip);
  RightClickMarker(kLeftHip);
  PTR_ARRAY<const STRING> names;
  GrTrajGetValueTraceNames(m_core->GetOverlayScene(), &names);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_STREQ(names[0]->GetText(), "L Hip");
  Command(ID_SPORT_DELETE_ALL_TRACES);
  m_doc->SetInteractionMode(1);
  RightClickMarker(kLeftHip);
  EXPECT_EQ(m_core->GetTracePoints()[kLeftHip].selected, 1);
  EXPECT_EQ(GrTrajHasEntity(m_core->GetOverlayScene(), STRING("L Hip")), 0);
}

// Global axes and the target line toggle with their check marks; both show
// in the picture and leave it as it was when toggled back.
TEST_F(SoccerViewTools, GlobalAxesAndTargetLineToggle) {
  OpenSample();
  for (const int id : {CSportView::kGlobalAxis, CSportView::kTargetLine}) {
    SCOPED_TRACE(id);
    // The axes start hidden, the target line shown.
    const bool shown = id == CSportView::kTargetLine;
    const KIT_CAPTURED_IMAGE before = Picture(m_view);
    EXPECT_EQ(State(id).checked, shown);
    Command(id);
    EXPECT_EQ(State(id).checked, !shown);
    EXPECT_NE(Picture(m_view).pixels, before.pixels);
    Command(id);
    EXPECT_EQ(State(id).checked, shown);
    EXPECT_EQ(Picture(m_view).pixels, before.pixels);
  }
  // The scene's modes leave a hidden target line hidden.
  Command(CSportView::kTargetLine);
  ASSERT_FALSE(State(CSportView::kTargetLine).checked);
  Command(kSceneNormal);
  EXPECT_EQ(ModeOf(m_core->GetTargetLine()), 1);
}

// The user's way: a right click on the head, then Render > Wireframe. Only
// the head's pixels change.
TEST_F(SoccerViewTools, RightClickOnTheHeadThenWireframeChangesOnlyTheHead) {
  OpenSample();
  // Face on and close: the head large in the picture.
  Command(CSportView::kFaceOn);
  for (int i = 0; i < 4; ++i) Command(CSportView::kZoomIn);
  const std::vector<const char*> head(std::begin(kHead), std::end(kHead));
  const MASK region = Region(head);
  const KIT_CAPTURED_IMAGE before = Picture(m_view);
  // A point well inside the face.
  const MASK face = Region({"face"});
  std::vector<wxPoint> inside;
  for (int y = 2; y + 2 < before.height; ++y) {
    for (int x = 2; x + 2 < before.width; ++x) {
      bool all = true;
      for (int v = y - 2; v <= y + 2 && all; ++v) {
        for (int u = x - 2; u <= x + 2 && all; ++u) all = face[std::size_t(v * before.width + u)];
      }
      if (all) inside.emplace_back(x, y);
    }
  }
  ASSERT_FALSE(inside.empty());
  const wxPoint at = inside[inside.size() / 2];
  MessageSeam::Handler previous = MessageSeam::SetHandler([&](const MessageRequest& r) {
    if (r.kind != "PopupMenu" || r.menu == nullptr) return int(wxID_OK);
    const int id = r.menu->FindItem("Wireframe");
    return id == wxNOT_FOUND ? int(wxID_NONE) : id;
  });
  guitest::MoveTo(m_view->GetCanvas(), at);
  guitest::ProcessEvents();
  wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
  guitest::WaitUntil([&] { return ModeOf("face") == 3; });
  MessageSeam::SetHandler(previous);
  EXPECT_EQ(m_view->GetPickedNode(), PickIdOf("face"));
  for (const char* name : kHead) EXPECT_EQ(ModeOf(name), 3) << name;
  m_view->DrawNow();
  const KIT_CAPTURED_IMAGE after = Picture(m_view);
  const MASK changed = Changed(before, after);
  // Wires are drawn as lines of one pixel and may fall a pixel or two
  // outside the filled silhouette.
  MASK grown(region.size(), false);
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (!region[std::size_t(y * after.width + x)]) continue;
      for (int v = std::max(0, y - 2); v <= std::min(after.height - 1, y + 2); ++v) {
        for (int u = std::max(0, x - 2); u <= std::min(after.width - 1, x + 2); ++u) {
          grown[std::size_t(v * after.width + u)] = true;
        }
      }
    }
  }
  int outside = 0, inHead = 0;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    (grown[i] ? inHead : outside) += 1;
  }
  EXPECT_GT(inHead, 50);
  EXPECT_EQ(outside, 0);
}

// Customization with another kit: the shirt takes the other kit's top
// colour; the silhouette and the figure's node count stay. Twice gives the
// same picture.
TEST_F(SoccerViewTools, CustomizationWithAnotherKitRecoloursTheShirtOnly) {
  OpenSample();
  Command(CSportView::kFaceOn);
  const KIT_CAPTURED_IMAGE before = Picture(m_view);
  const std::size_t nodes = m_core->GetFigureNodes().size();
  ASSERT_GT(nodes, 20u);
  const MASK shirt = Region({"torsosuperior", "torsocentral"});
  // Red kit's top is red; the green kit's green.
  const auto dominant = [&](const KIT_CAPTURED_IMAGE& image, int channel) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!shirt[std::size_t(y * image.width + x)]) continue;
        std::uint8_t rgb[3];
        image.GetRgb(x, y, rgb);
        n += rgb[channel] > rgb[(channel + 1) % 3] && rgb[channel] > rgb[(channel + 2) % 3] ? 1 : 0;
      }
    }
    return n;
  };
  const int shirtPixels = int(std::count(shirt.begin(), shirt.end(), true));
  ASSERT_GT(shirtPixels, 100);
  EXPECT_GT(dominant(before, 0), shirtPixels * 8 / 10);
  KIT_CAPTURED_IMAGE first;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    m_recorder.Clear();
    // The row before red_kit, green_kit; the second time the dialog starts
    // on it and OK keeps it.
    m_recorder.QueueAnswer(wxID_OK, [round](const MessageRequest& r) {
      auto* dialog = dynamic_cast<CCustomizationDlg*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      if (round == 0) dialog->PreviousConfiguration();
    });
    Command(CSportView::kCustomization);
    EXPECT_EQ(Requests("CCustomizationDlg"), 1);
    char set[256] = {};
    ASSERT_TRUE(m_core->GetBodyModel()->GetFigureSetName(set, 256));
    EXPECT_STREQ(set, "green_kit");
    EXPECT_EQ(m_core->GetFigureNodes().size(), nodes);
    m_view->DrawNow();
    const KIT_CAPTURED_IMAGE after = Picture(m_view);
    EXPECT_GT(dominant(after, 1), shirtPixels * 8 / 10);
    // Only the clothes changed: every pixel that changed lies on the figure
    // (the background and the scenario are equal byte for byte), and the
    // figure covers the same pixels (the figure hidden gives the same
    // picture as before).
    const MASK changed = Changed(before, after);
    int changedOutsideFigure = 0;
    for (GR_GEOMETRY* node : m_core->GetFigureNodes()) GrSetNodeRenderMode(Scene(), node, 1);
    m_view->DrawNow();
    const KIT_CAPTURED_IMAGE empty = Picture(m_view);
    for (GR_GEOMETRY* node : m_core->GetFigureNodes()) GrSetNodeRenderMode(Scene(), node, 0);
    m_view->DrawNow();
    const MASK onFigureAfter = Changed(after, empty);
    const MASK onFigureBefore = Changed(before, empty);
    EXPECT_EQ(onFigureAfter, onFigureBefore) << "the silhouette";
    for (std::size_t i = 0; i < changed.size(); ++i) changedOutsideFigure += changed[i] && !onFigureBefore[i] ? 1 : 0;
    EXPECT_EQ(changedOutsideFigure, 0);
    if (round == 0) {
      first = after;
    } else {
      EXPECT_EQ(after.pixels, first.pixels);
    }
  }
}

}  // namespace
