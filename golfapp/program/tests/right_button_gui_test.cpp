// The golf view's right button as the user gives it: trace points picked by their marks, the Render menu on a part.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "golfapp/BodyPointNames.h"
#include "golfapp/SwingDocument.h"
#include "golfapp/SwingOverlays.h"
#include "golfapp/program/tests/program_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/gr_geometry.h"

namespace {

// Pixels of a picture, one flag each, row by row from the top.
using MASK = std::vector<bool>;

class RightButton : public programtest::OneDocument {
 protected:
  void SetUp() override {
    Open(programtest::ScriptedSwing("right_button.ovx"));
    if (HasFatalFailure()) return;
    m_canvas = m_view->GetCanvas();
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_canvas->IsShownOnScreen(); }));
    m_canvas->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
      ++m_rightUps;
      event.Skip();
    });
    // A pop-up menu is answered with the item of that text, when there is
    // one and the view picked what the click was meant for.
    m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) {
      if (r.kind != "PopupMenu" || r.menu == nullptr) return m_previous(r);
      ++m_menus;
      const int id = r.menu->FindItem(m_answer);
      if (id == wxNOT_FOUND || (m_answerFor != kAnyPick && m_view->GetPickedNode() != m_answerFor)) return int(wxID_NONE);
      return id;
    });
  }
  void TearDown() override {
    MessageSeam::SetHandler(m_previous);
    OneDocument::TearDown();
  }

  SWING_DOCUMENT& Core() { return *m_doc->GetCore(); }
  SCENE* Scene() { return Core().GetScene(); }
  KIT_CAPTURED_IMAGE Picture() {
    guitest::ProcessEvents();
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(m_view->CaptureView(&image));
    m_width = image.width;
    m_height = image.height;
    return image;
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
  // Where the node shows: the pixels that change while it is hidden.
  MASK Region(const char* name) {
    GR_GEOMETRY* node = GrFindObject(Scene(), name);
    EXPECT_NE(node, nullptr) << name;
    if (node == nullptr) return MASK();
    int mode = 0;
    EXPECT_EQ(GrGetNodeRenderMode(Scene(), node, &mode), 1);
    const KIT_CAPTURED_IMAGE shown = Picture();
    GrSetNodeRenderMode(Scene(), node, 1);
    const KIT_CAPTURED_IMAGE hidden = Picture();
    GrSetNodeRenderMode(Scene(), node, mode);
    return Changed(shown, hidden);
  }
  // The region grown by r pixels in every direction.
  MASK Grown(const MASK& region, int r) const {
    const int w = m_width, h = m_height;
    MASK grown(region.size(), false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!region[std::size_t(y * w + x)]) continue;
        for (int v = std::max(0, y - r); v <= std::min(h - 1, y + r); ++v) {
          for (int u = std::max(0, x - r); u <= std::min(w - 1, x + r); ++u) grown[std::size_t(v * w + u)] = true;
        }
      }
    }
    return grown;
  }
  // The region's points, those deepest inside it first (farthest from the
  // picture's centre among equals): a click there lands on it, not its edge.
  std::vector<wxPoint> Inside(const MASK& region) const {
    const int w = m_width, h = m_height;
    std::vector<int> depth(region.size(), 0);
    for (std::size_t i = 0; i < region.size(); ++i) depth[i] = region[i] ? 1 : 0;
    for (bool grew = true; grew;) {
      grew = false;
      std::vector<int> next = depth;
      for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
          const std::size_t i = std::size_t(y * w + x);
          const int d = depth[i];
          if (d == 0 || depth[i - 1] < d || depth[i + 1] < d || depth[i - std::size_t(w)] < d ||
              depth[i + std::size_t(w)] < d) {
            continue;
          }
          next[i] = d + 1;
          grew = true;
        }
      }
      depth.swap(next);
    }
    struct POINT_AT {
      wxPoint at;
      int depth;
      double off;
    };
    std::vector<POINT_AT> points;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int d = depth[std::size_t(y * w + x)];
        if (d > 0) points.push_back({wxPoint(x, y), d, std::hypot(x - w / 2.0, y - h / 2.0)});
      }
    }
    std::sort(points.begin(), points.end(), [](const POINT_AT& a, const POINT_AT& b) {
      return a.depth != b.depth ? a.depth > b.depth : a.off > b.off;
    });
    std::vector<wxPoint> out;
    for (const POINT_AT& p : points) out.push_back(p.at);
    return out;
  }
  // A right click where the node shows and the view picks it, its menu
  // answered with item (a piece lying over another, a shaft inside its
  // cylinder, is picked only where its surface is the nearest). The point
  // clicked; (-1, -1) when no point picks the node.
  wxPoint ClickOn(const char* name, const char* item) {
    GR_GEOMETRY* node = GrFindObject(Scene(), name);
    if (node == nullptr) return wxPoint(-1, -1);
    const std::vector<wxPoint> inside = Inside(Region(name));
    const std::size_t step = std::max<std::size_t>(1, inside.size() / 20);
    wxPoint last(-100, -100);
    for (std::size_t i = 0; i < inside.size(); i += step) {
      if (std::abs(inside[i].x - last.x) + std::abs(inside[i].y - last.y) < kClickApart) continue;
      last = inside[i];
      RightClick(inside[i], item, node->GetPickId());
      if (m_view->GetPickedNode() == node->GetPickId()) return inside[i];
    }
    return wxPoint(-1, -1);
  }
  // Points of plain background with nothing within 12 pixels, in the top
  // half of the picture, kClickApart or more from each other.
  std::vector<wxPoint> Background(const KIT_CAPTURED_IMAGE& image) const {
    constexpr int kMargin = 12;
    const auto plain = [&](int x, int y) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      return std::abs(rgb[0] - 77) + std::abs(rgb[1] - 125) + std::abs(rgb[2] - 79) <= 3;
    };
    std::vector<wxPoint> points;
    for (int y = kMargin; y + kMargin < image.height / 2; y += kClickApart) {
      for (int x = kMargin; x + kMargin < image.width; x += kClickApart) {
        bool clear = true;
        for (int v = y - kMargin; v <= y + kMargin && clear; ++v) {
          for (int u = x - kMargin; u <= x + kMargin && clear; ++u) clear = plain(u, v);
        }
        if (clear) points.emplace_back(x, y);
      }
    }
    return points;
  }
  // A right click at a point of the view; a menu that comes is answered with
  // item when the view picked pickId (any pick: kAnyPick). Two clicks in a
  // row at one point would make a double click, which shows no menu. The
  // click is waited for until the view has had it: on a loaded machine it
  // comes some time after it is sent, and would otherwise be answered with
  // the next click's item.
  void RightClick(const wxPoint& point, const char* item = "", int pickId = kAnyPick) {
    m_answer = item;
    m_answerFor = pickId;
    guitest::MoveTo(m_canvas, point);
    guitest::ProcessEvents();
    const int before = m_rightUps;
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(guitest::WaitUntil([&] { return m_rightUps > before; })) << "the click never reached the view";
    guitest::ProcessEvents();
  }
  std::vector<std::string> ValueTraceNames() {
    PTR_ARRAY<const STRING> names;
    GrTrajGetValueTraceNames(Core().GetOverlayScene(), &names);
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i) out.push_back(names[i]->GetText());
    std::sort(out.begin(), out.end());
    return out;
  }

  GlViewCanvas* m_canvas = nullptr;
  MessageSeam::Handler m_previous;
  static constexpr int kAnyPick = -2;
  static constexpr int kClickApart = 16;
  wxString m_answer;
  int m_answerFor = kAnyPick;
  int m_menus = 0;
  int m_rightUps = 0;
  int m_width = 0;
  int m_height = 0;
};

TEST_F(RightButton, InTracePointModeAClickOnAMarkTracesThatPointOnce) {
  m_doc->ToggleTracePoints();
  ASSERT_EQ(Core().GetState().interactionMode, 2);
  const KIT_CAPTURED_IMAGE image = Picture();
  const PTR_ARRAY<MARKER_POINT>& marks = Core().GetOverlays().GetTracePointMarks();
  ASSERT_EQ(marks.GetSize(), kTracePointCount);
  const std::vector<wxPoint> background = Background(image);
  const auto at = [&](int entry) {
    const double p[3] = {marks[entry]->x, marks[entry]->y, marks[entry]->z};
    const wxRealPoint q = programtest::Project(*m_view->GetCamera(), p, image.width, image.height);
    return wxPoint(int(std::lround(q.x)), int(std::lround(q.y)));
  };

  // Mode 1 picks as mode 2 does; a second click on a traced mark adds nothing.
  // No two clicks in a row at one point (that would be a double click).
  struct CASE {
    int interactionMode;
    const char* mark;  // empty: plain background
    std::vector<std::string> traces;
  };
  const CASE cases[] = {
      {2, "club_head", {"club_head"}},
      {2, "", {"club_head"}},
      {2, "club_head", {"club_head"}},
      {2, "top_head", {"club_head", "top_head"}},
      {1, "left_foot", {"club_head", "left_foot", "top_head"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " in mode " + std::to_string(c.interactionMode));
    Core().SetInteractionMode(c.interactionMode);
    wxPoint point = background.empty() ? wxPoint(-1, -1) : background.front();
    const int entry = int(std::find_if(BODY_POINT_NAMES.begin(), BODY_POINT_NAMES.end(),
                                       [&](const STRING& name) { return std::string(name.GetText()) == c.mark; }) -
                          BODY_POINT_NAMES.begin());
    if (*c.mark != '\0') {
      ASSERT_LT(entry, kTracePointCount);
      point = at(entry);
    }
    ASSERT_GE(point.x, 0);
    // No other mark within the pick's reach (10 x 10 pixels).
    int nearest = image.width;
    for (int i = 0; i < kTracePointCount; ++i) {
      if (i != entry) nearest = std::min(nearest, std::max(std::abs(at(i).x - point.x), std::abs(at(i).y - point.y)));
    }
    ASSERT_GT(nearest, 6);
    RightClick(point);
    EXPECT_EQ(ValueTraceNames(), c.traces);
    if (*c.mark != '\0') {
      EXPECT_EQ(marks[entry]->selected, 1);
    }
  }
  EXPECT_EQ(m_menus, 0) << "no Render menu while trace points are picked";
}

int Count(const MASK& a, const MASK& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] && b[i] ? 1 : 0;
  return n;
}

MASK Either(const MASK& a, const MASK& b) {
  MASK out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] || b[i];
  return out;
}

// The largest difference of one channel between two pictures.
int LargestStep(const KIT_CAPTURED_IMAGE& a, const KIT_CAPTURED_IMAGE& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
  }
  return largest;
}

MASK Without(const MASK& a, const MASK& b) {
  MASK out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] && !b[i];
  return out;
}

TEST_F(RightButton, TheRenderMenuActsOnThePickedPartItsGroupOrTheCourseNeverOnTheAnalysisLines) {
  // The analysis lines keep the modes their commands give: the picture stays
  // byte for byte. Those hidden at the open are shown for their case.
  struct LINE {
    SWING_OVERLAY overlay;
    const char* node;
  };
  const LINE lines[] = {{kOverlayTargetLine, "targetLine"},
                        {kOverlayShaftSetUpLine, "shaftSetUpLine"},
                        {kOverlayClubDirection, "clubLine"}};
  for (const LINE& line : lines) {
    SCOPED_TRACE(line.node);
    SWING_OVERLAYS& overlays = Core().GetOverlays();
    const bool shown = overlays.IsShown(line.overlay);
    if (!shown) overlays.Toggle(line.overlay);
    const KIT_CAPTURED_IMAGE before = Picture();
    ASSERT_GE(ClickOn(line.node, "Wireframe").x, 0) << "no point of the line picks it";
    EXPECT_EQ(Picture().pixels, before.pixels);
    if (!shown) overlays.Toggle(line.overlay);
  }

  // The face takes its group along (the hair); the trunk stays as it was.
  {
    const MASK face = Region("face");
    const MASK hair = Region("hair");
    const MASK head = Grown(Either(face, hair), 2);
    const MASK trunk = Without(Either(Region("frontTorso"), Region("frontTorsoup")), head);
    const MASK all(face.size(), true);
    ASSERT_GT(Count(trunk, all), 100);
    const KIT_CAPTURED_IMAGE before = Picture();
    ASSERT_GE(ClickOn("face", "Wireframe").x, 0);
    const MASK changed = Changed(before, Picture());
    EXPECT_GT(Count(changed, face), Count(face, all) / 10);
    EXPECT_GT(Count(changed, hair), Count(hair, all) / 10);
    EXPECT_EQ(Count(changed, trunk), 0);
    EXPECT_EQ(Count(changed, Without(all, head)), 0) << "only the head changes";
  }

  // Nothing picked: the course takes every mode but Invisible.
  const KIT_CAPTURED_IMAGE start = Picture();
  const std::vector<wxPoint> background = Background(start);
  struct COURSE_CASE {
    const char* item;
    int courseMode;
    bool changes;
  };
  const COURSE_CASE cases[] = {{"Invisible", 3, false}, {"Normal", 5, true}, {"Invisible", 5, false},
                               {"Wireframe", 3, true}};
  ASSERT_GE(background.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const COURSE_CASE& c = cases[i];
    SCOPED_TRACE(c.item);
    const KIT_CAPTURED_IMAGE before = Picture();
    RightClick(background[i], c.item);
    EXPECT_EQ(m_view->GetPickedNode(), -1);
    int mode = -1;
    GrGetNodeRenderMode(Scene(), Core().GetOverlays().GetCourseNode(), &mode);
    EXPECT_EQ(mode, c.courseMode);
    const KIT_CAPTURED_IMAGE after = Picture();
    // A right click queues the course for rebuilding (it leaves the pick
    // hidden), which may move a shade by one step; a change of mode shows.
    EXPECT_EQ(LargestStep(before, after) > 1, c.changes);
  }
  EXPECT_LE(LargestStep(Picture(), start), 1) << "the course back as a wireframe";

  // With the putter view on (the document in normal mode) no menu comes.
  ASSERT_TRUE(m_doc->TogglePutterView(true));
  ASSERT_EQ(Core().GetState().interactionMode, 3);
  const int menus = m_menus;
  RightClick(background[0], "Normal");
  EXPECT_EQ(m_menus, menus);
}

}  // namespace
