// Working in a golf view with the mouse and keys as a user does: camera drags, arrow keys, sketches, picks, render modes.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "appkit/KitEvents.h"
#include "golfapp/program/tests/program_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/gr_geometry.h"
#include "graphics/scene.h"
#include "graphics/sketch/dr_scene2d.h"
#include "platform/gl_view_canvas.h"

namespace {

constexpr int kDeleteLast = 32916;

class ViewInteraction : public programtest::OneDocument {
 protected:
  void SetUp() override {
    Open(programtest::ScriptedSwing("interaction.ovx"));
    m_canvas = m_view->GetCanvas();
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_canvas->IsShownOnScreen(); }));
  }
  std::vector<std::uint8_t> Picture() {
    guitest::ProcessEvents();
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(m_view->CaptureView(&image));
    return image.pixels;
  }
  // A left drag across the middle of the view, with keys held.
  void Drag(int dx, int dy, const std::vector<int>& keys = {}) {
    const wxSize client = m_canvas->GetClientSize();
    const wxPoint from(client.x / 2, client.y / 2);
    wxUIActionSimulator sim;
    for (int key : keys) sim.KeyDown(key);
    guitest::MoveTo(m_canvas, from);
    guitest::ProcessEvents();
    guitest::Press(m_canvas, from);
    guitest::ProcessEvents();
    for (int i = 1; i <= 4; ++i) {
      guitest::MoveTo(m_canvas, from + wxPoint(dx * i / 4, dy * i / 4));
      guitest::ProcessEvents();
    }
    guitest::Release(m_canvas, from + wxPoint(dx, dy));
    for (int key : keys) sim.KeyUp(key);
    guitest::ProcessEvents();
  }
  int NodeMode(const char* name) {
    SCENE* scene = m_doc->GetCore()->GetScene();
    GR_GEOMETRY* node = GrFindObject(scene, name);
    if (node == nullptr) return -1;
    int mode = -1;
    scene->GetNodeMode(node, &mode);
    return mode;
  }

  GlViewCanvas* m_canvas = nullptr;
};

TEST_F(ViewInteraction, LeftDragOrbitsAndAModifierOrAnArmedToolKeepsTheCamera) {
  const auto start = Picture();
  Drag(40, 0, {WXK_SHIFT});
  EXPECT_EQ(Picture(), start) << "a Shift drag moves nothing";
  Drag(40, 0, {WXK_CONTROL});
  EXPECT_EQ(Picture(), start) << "a Ctrl drag moves nothing";
  Drag(40, 10);
  const auto orbited = Picture();
  EXPECT_NE(orbited, start);
  EXPECT_EQ(m_view->GetCursorImage(), wxCURSOR_ARROW);

  // Arrow keys: 10 degrees a press while the camera is active, nothing with a tool armed.
  m_canvas->SetFocus();
  guitest::ProcessEvents();
  guitest::PressKey(WXK_LEFT);
  ASSERT_TRUE(guitest::WaitUntil([&] { return Picture() != orbited; }));
  const auto keyed = Picture();
  m_view->ArmTool(4);
  guitest::PressKey(WXK_LEFT);
  guitest::ProcessEvents();
  EXPECT_EQ(Picture(), keyed);
  // The play bar's wheel orbits too.
  m_view->SetCameraMode(1);
  wxCommandEvent wheel(EVT_KIT_ORBIT_YAW);
  wheel.SetInt(10);
  m_view->ProcessEvent(wheel);
  EXPECT_NE(Picture(), keyed);
}

TEST_F(ViewInteraction, AToolDrawsOneShapeThenThePreviousCameraModeComesBack) {
  m_view->SetCameraMode(2);
  m_view->ArmTool(1);  // Line, then Circle before drawing
  m_view->ArmTool(3);
  EXPECT_EQ(m_view->GetCameraMode(), 0);
  EXPECT_EQ(m_view->GetCursorImage(), wxCURSOR_PENCIL);
  const auto before = Picture();
  Drag(60, 30);
  ASSERT_NE(m_view->GetSketchScene(), nullptr);
  EXPECT_EQ(m_view->GetSketchScene()->GetCount(), 1);
  EXPECT_EQ(m_view->GetDrawTool(), 0);
  EXPECT_EQ(m_view->GetCameraMode(), 2);
  EXPECT_NE(Picture(), before);  // the ellipse, the camera where it was
  // A second drag pans: no new shape.
  Drag(20, 0);
  EXPECT_EQ(m_view->GetSketchScene()->GetCount(), 1);

  // Delete Last once, and never after Delete All.
  const auto enabled = [this] {
    wxUpdateUIEvent update(kDeleteLast);
    m_view->ProcessEvent(update);
    return update.GetEnabled();
  };
  EXPECT_TRUE(enabled());
  m_view->DeleteAllSketches(true);
  EXPECT_EQ(m_view->GetSketchScene()->GetCount(), 0);
  EXPECT_FALSE(enabled());
  m_view->ArmTool(1);
  Drag(30, 30);
  EXPECT_TRUE(enabled());
  m_view->DeleteLastSketch();
  EXPECT_FALSE(enabled());
  EXPECT_EQ(m_view->GetSketchScene()->GetCount(), 0);
}

TEST_F(ViewInteraction, TheSketchWidthCommandsSetHowWideTheNextShapeIsDrawn) {
  // A level line across the middle of the view with each width ticked: the
  // column at its middle meets as many changed pixels as the width.
  m_view->DeleteAllSketches(true);
  const auto before = Picture();
  const wxSize client = m_canvas->GetClientSize();
  const int column = client.x / 2 + 30;
  const auto lineWidth = [&](const std::vector<std::uint8_t>& after) {
    const int rowBytes = (3 * client.x + 3) / 4 * 4;
    int changed = 0;
    for (int y = 0; y < client.y; ++y) {
      const std::size_t at = std::size_t(y) * std::size_t(rowBytes) + std::size_t(3 * column);
      changed += before[at] != after[at] || before[at + 1] != after[at + 1] || before[at + 2] != after[at + 2];
    }
    return changed;
  };
  const struct {
    int command;
    int width;
  } widths[] = {{32918, 1}, {32919, 2}, {32920, 3}, {32921, 4}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.command);
    wxCommandEvent choose(wxEVT_MENU, w.command);
    m_view->ProcessEvent(choose);
    wxUpdateUIEvent update(w.command);
    m_view->ProcessEvent(update);
    EXPECT_TRUE(update.GetChecked());
    m_view->ArmTool(1);
    Drag(60, 0);
    ASSERT_EQ(m_view->GetSketchScene()->GetCount(), 1);
    EXPECT_EQ(lineWidth(Picture()), w.width);
    m_view->DeleteAllSketches(true);
  }
}

TEST_F(ViewInteraction, APickedBodyPartsGroupTakesTheRenderMode) {
  // Wireframe on the face also changes the hair (its group); a chest piece
  // changes the torso group, not the head.
  SCENE* scene = m_doc->GetCore()->GetScene();
  GR_GEOMETRY* face = GrFindObject(scene, "face");
  ASSERT_NE(face, nullptr);
  ASSERT_NE(GrFindObject(scene, "hair"), nullptr);
  const int handBefore = NodeMode("rShoulder");
  m_view->SetPickedNode(face->GetPickId());
  m_view->SetBodyPartMode(3, true);
  EXPECT_EQ(NodeMode("face"), 3);
  EXPECT_EQ(NodeMode("hair"), 3);
  EXPECT_EQ(NodeMode("rShoulder"), handBefore);
  m_view->SetPickedNode(GrFindObject(scene, "frontTorso")->GetPickId());
  m_view->SetBodyPartMode(6, true);
  EXPECT_EQ(NodeMode("rShoulder"), 6);
  EXPECT_EQ(NodeMode("frontTorsoup"), 6);
  EXPECT_EQ(NodeMode("hair"), 3);

  // The whole scene's modes, ticked by the document's mode.
  m_view->SetRenderMode(3, true);
  EXPECT_EQ(m_doc->GetCore()->GetState().renderMode, 3);
  EXPECT_EQ(scene->GetMode(), 3);
  m_view->DefaultMode();
  EXPECT_EQ(m_doc->GetCore()->GetState().renderMode, 5);
  EXPECT_EQ(m_view->GetPickedNode(), -1);
}

}  // namespace
