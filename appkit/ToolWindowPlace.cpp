// CToolWindowPlace: where a modeless tool window opens: clear of the figure and the bars the first time, then where the user left it.
#include "appkit/ToolWindowPlace.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include <wx/display.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include "platform/program_settings.h"

namespace {

// x moved so that [x, x + length) lies in [low, low + room) where it can;
// a window longer than the room keeps its start at low.
int Inside(int x, int length, int low, int room) { return std::max(low, std::min(x, low + room - length)); }

std::vector<wxRect> WorkAreas() {
  std::vector<wxRect> areas;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) areas.push_back(wxDisplay(i).GetClientArea());
  return areas;
}

long Area(const wxRect& r) { return r.IsEmpty() ? 0 : long(r.width) * long(r.height); }

long Overlap(const wxRect& a, const wxRect& b) {
  if (a.IsEmpty() || b.IsEmpty()) return 0;
  return Area(wxRect(a).Intersect(b));
}

// How good a place is; the smaller the better, compared in member order.
struct PLACE_COST {
  bool coversCentreBarsOrOthersTitlesAndButtons;
  long barsCovered;
  long othersTitlesAndButtonsCovered;
  long figureCovered;
  long othersCovered;
  bool coversCentre;
  long sizeLost;
  int order;
  bool operator<(const PLACE_COST& o) const {
    return std::tie(coversCentreBarsOrOthersTitlesAndButtons, barsCovered, othersTitlesAndButtonsCovered, figureCovered, othersCovered,
                    coversCentre, sizeLost, order) <
           std::tie(o.coversCentreBarsOrOthersTitlesAndButtons, o.barsCovered, o.othersTitlesAndButtonsCovered, o.figureCovered,
                    o.othersCovered, o.coversCentre, o.sizeLost, o.order);
  }
};

// The tool windows whose places are kept, in the order they were made.
std::vector<CToolWindowPlace*>& Places() {
  static std::vector<CToolWindowPlace*> places;
  return places;
}

// x moved so that [x, x + length) lies in [low, high) where it can.
int Within(int x, int length, int low, int high) { return Inside(x, length, low, std::max(0, high - low)); }

}  // namespace

wxRect CalcFirstPlace(const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& size, const wxSize& minSize,
                      const wxRect& workArea) {
  const wxRect& frame = around.frame.IsEmpty() ? around.view : around.frame;
  const wxRect& view = around.view;
  const wxRect views = around.views.IsEmpty() ? view : wxRect(around.views).Union(view);
  const wxRect figure = around.figure.IsEmpty() ? wxRect(view.x + view.width / 2, view.y + view.height / 2, 1, 1)
                                                : around.figure;
  const wxPoint centre(figure.x + figure.width / 2, figure.y + figure.height / 2);
  const int viewRight = view.x + view.width, viewBottom = view.y + view.height;
  const int figureRight = figure.x + figure.width, figureBottom = figure.y + figure.height;

  // The sizes tried: the full one, and (for a window that may be smaller)
  // one that fits beside the figure, or beside another tool window, within
  // the view on each side.
  const auto fit = [](int room, int least, int most) { return std::max(least, std::min(most, room)); };
  std::vector<int> widths = {size.x}, heights = {size.y};
  for (int room : {viewRight - figureRight, figure.x - view.x}) widths.push_back(fit(room, minSize.x, size.x));
  for (int room : {figure.y - view.y, viewBottom - figureBottom}) heights.push_back(fit(room, minSize.y, size.y));
  // And beside the other tool windows.
  for (const wxRect& o : around.others) {
    for (int room : {viewRight - (o.x + o.width), o.x - view.x}) widths.push_back(fit(room, minSize.x, size.x));
    for (int room : {o.y - view.y, viewBottom - (o.y + o.height)}) heights.push_back(fit(room, minSize.y, size.y));
  }

  bool found = false;
  PLACE_COST best{};
  wxRect chosen;
  for (int w : widths) {
    for (int h : heights) {
      const wxSize tried(w, h);
      const int right = viewRight - w, bottom = viewBottom - h;
      const wxPoint candidates[] = {
          // Outside the main window.
          wxPoint(frame.x + frame.width, view.y), wxPoint(frame.x - w, view.y),
          wxPoint(viewRight - w, frame.y + frame.height), wxPoint(viewRight - w, frame.y - h),
          // Inside the view, at its edges.
          wxPoint(right, view.y), wxPoint(right, bottom), wxPoint(view.x, view.y), wxPoint(view.x, bottom),
          // Beside the figure, above and below it.
          wxPoint(figureRight, view.y), wxPoint(figureRight, bottom), wxPoint(figure.x - w, view.y),
          wxPoint(figure.x - w, bottom), wxPoint(right, figure.y - h), wxPoint(right, figureBottom),
          wxPoint(view.x, figure.y - h), wxPoint(view.x, figureBottom),
          // In the corners of the views (over another view beside this one).
          wxPoint(views.x, views.y), wxPoint(views.GetRight() + 1 - w, views.y),
          wxPoint(views.x, views.GetBottom() + 1 - h), wxPoint(views.GetRight() + 1 - w, views.GetBottom() + 1 - h)};
      std::vector<wxPoint> tries(std::begin(candidates), std::end(candidates));
      // Beside, above and below each other tool window, at the view's edges
      // level with it, and within it, clear of its title bar and buttons.
      for (const wxRect& o : around.others) {
        const int oRight = o.x + o.width, oBottom = o.y + o.height;
        const int underTitle = o.y + kOtherTitle, overButtons = oBottom - kOtherButtons - h;
        for (const wxPoint& p :
             {wxPoint(oRight, o.y), wxPoint(o.x - w, o.y), wxPoint(o.x, oBottom), wxPoint(oRight - w, oBottom),
              wxPoint(o.x, o.y - h), wxPoint(oRight - w, o.y - h), wxPoint(right, oBottom), wxPoint(view.x, oBottom),
              wxPoint(right, o.y - h), wxPoint(view.x, o.y - h), wxPoint(o.x, underTitle),
              wxPoint(oRight - w, underTitle), wxPoint(o.x, overButtons), wxPoint(oRight - w, overButtons)}) {
          tries.push_back(p);
        }
      }
      constexpr int kOutside = 4;  // the first four candidates
      int order = 0;
      for (const wxPoint& candidate : tries) {
        const wxRect place(wxPoint(Within(candidate.x, w, workArea.x, workArea.x + workArea.width),
                                   Within(candidate.y, h, workArea.y, workArea.y + workArea.height)),
                           tried);
        // Outside the main window only where the screen really has the room.
        if (order++ < kOutside && place.GetPosition() != candidate) continue;
        const bool coversCentre = place.Contains(centre);
        // The frame outside the views (a view may reach past a frame told
        // a pixel short: that strip covers no bars, and never less than none).
        const long bars = Overlap(place, frame) - Overlap(place, wxRect(frame).Intersect(views));
        long othersKept = 0, othersCovered = 0;
        for (const wxRect& o : around.others) {
          othersKept += Overlap(place, wxRect(o.x, o.y, o.width, std::min(o.height, kOtherTitle)));
          const int buttons = std::min(o.height, kOtherButtons);
          othersKept += Overlap(place, wxRect(o.x, o.y + o.height - buttons, o.width, buttons));
          othersCovered += Overlap(place, o);
        }
        const PLACE_COST cost{coversCentre || bars > 0 || othersKept > 0,
                              bars,
                              othersKept,
                              Overlap(place, figure),
                              othersCovered,
                              coversCentre,
                              Area(wxRect(wxPoint(), size)) - Area(wxRect(wxPoint(), tried)),
                              order};
        if (!found || cost < best) {
          found = true;
          best = cost;
          chosen = place;
        }
      }
    }
  }
  return chosen;
}

wxRect CalcFirstPlaceBeforeFraming(const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& size,
                                   const wxSize& minSize, const wxRect& workArea) {
  wxRect place = CalcFirstPlace(around, size + kFrameRoom, minSize + kFrameRoom, workArea);
  place.SetSize(place.GetSize() - kFrameRoom);
  return place;
}

wxRect CalcOpeningPlace(const wxRect& remembered, const std::vector<wxRect>& ownKind,
                        const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& minSize, const wxRect& workArea) {
  const bool taken =
      std::any_of(ownKind.begin(), ownKind.end(), [&](const wxRect& open) { return open.Intersects(remembered); });
  if (!taken) return remembered;
  return CalcFirstPlaceBeforeFraming(around, remembered.GetSize(), minSize, workArea);
}

wxRect FitInsideWorkArea(const wxRect& rect, const wxSize& minSize, const wxRect& workArea) {
  const wxSize size(std::max(std::min(rect.width, workArea.width), std::min(rect.width, minSize.x)),
                    std::max(std::min(rect.height, workArea.height), std::min(rect.height, minSize.y)));
  return wxRect(wxPoint(Within(rect.x, size.x, workArea.x, workArea.x + workArea.width),
                        Within(rect.y, size.y, workArea.y, workArea.y + workArea.height)),
                size);
}

bool IsPlaceReachable(const wxRect& rect, const std::vector<wxRect>& workAreas) {
  const wxRect strip(rect.x, rect.y, rect.width, std::min(rect.height, CToolWindowPlace::kTitleStrip));
  const int grip = std::min(rect.width, CToolWindowPlace::kGripWidth);
  return std::any_of(workAreas.begin(), workAreas.end(), [&](const wxRect& area) {
    const wxRect common = strip.Intersect(area);
    return common.width >= grip && common.height >= strip.height;
  });
}

CToolWindowPlace::CToolWindowPlace(wxTopLevelWindow* window, const wxString& key) : m_window(window), m_key(key) {
  m_window->Bind(wxEVT_SHOW, &CToolWindowPlace::OnShowEvent, this);
  m_window->Bind(wxEVT_SIZE, &CToolWindowPlace::OnSizeEvent, this);
  Places().push_back(this);
}

CToolWindowPlace::~CToolWindowPlace() {
  std::vector<CToolWindowPlace*>& places = Places();
  places.erase(std::remove(places.begin(), places.end(), this), places.end());
}

void CToolWindowPlace::OnShowEvent(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() || !m_bHideAsked) return;
  // Mapped after the hide: GTK has it hidden, wx says shown. Said hidden
  // again, past the overrides that would keep its place from this moment.
  m_window->CallAfter([this] {
    if (m_bHideAsked && m_window->IsShown()) m_window->wxTopLevelWindow::Show(false);
  });
}

void CToolWindowPlace::OnSizeEvent(wxSizeEvent& event) {
  event.Skip();
  if (m_bHideAsked || !m_window->IsShown()) return;
  KeepInsideWorkArea();
}

void CToolWindowPlace::KeepInsideWorkArea() {
  const wxRect rect = m_window->GetRect();
  const wxRect area = WorkAreaHolding(rect);
  if (area.IsEmpty() || area.Contains(rect)) return;
  const wxSize least = IsResizable() ? m_window->GetMinSize() : rect.GetSize();
  const wxRect fitted = FitInsideWorkArea(rect, least, area);
  if (fitted == rect) return;
  // Asked after this event: wx is still taking the frame's new size in.
  m_window->CallAfter([this, fitted] {
    if (m_bHideAsked || !m_window->IsShown() || m_window->GetRect() == fitted) return;
    if (fitted.GetSize() != m_window->GetSize()) {
      m_window->SetSize(fitted);
    } else {
      m_window->Move(fitted.GetPosition());
    }
  });
}

wxRect CToolWindowPlace::WorkAreaHolding(const wxRect& rect) {
  wxRect best;
  long most = -1;
  for (const wxRect& area : WorkAreas()) {
    const long common = Overlap(area, rect);
    if (common > most) {
      most = common;
      best = area;
    }
  }
  return most > 0 || wxDisplay::GetCount() == 0 ? best : wxDisplay(0U).GetClientArea();
}

void CToolWindowPlace::SetSettings(ProgramSettings* settings, std::function<wxWindow*()> view,
                                   std::function<wxRect()> figure, std::function<wxRect()> views) {
  m_settings = settings;
  m_view = std::move(view);
  m_figure = std::move(figure);
  m_views = std::move(views);
}

bool CToolWindowPlace::ReadPlace(wxRect* place, wxSize* inside) const {
  if (m_settings == nullptr) return false;
  constexpr int kNone = -1000000;
  const int x = m_settings->ReadInt(kSection, m_key + "X", kNone);
  const int y = m_settings->ReadInt(kSection, m_key + "Y", kNone);
  if (x == kNone || y == kNone) return false;
  wxSize client = m_window->GetClientSize();
  if (IsResizable()) {
    const wxSize least = m_window->GetMinClientSize();
    client.x = std::max(least.x, m_settings->ReadInt(kSection, m_key + "W", client.x));
    client.y = std::max(least.y, m_settings->ReadInt(kSection, m_key + "H", client.y));
  }
  *place = wxRect(wxPoint(x, y), client + (m_window->GetSize() - m_window->GetClientSize()));
  if (inside != nullptr) *inside = client;
  return true;
}

bool CToolWindowPlace::IsResizable() const { return m_window->HasFlag(wxRESIZE_BORDER); }

bool CToolWindowPlace::FindSurroundings(TOOL_WINDOW_SURROUNDINGS* around, std::vector<wxRect>* ownKind) const {
  wxWindow* view = m_view ? m_view() : nullptr;
  if (view == nullptr || !view->IsShownOnScreen()) view = m_window->GetParent();
  if (view == nullptr || !view->IsShownOnScreen()) return false;
  around->view = view->GetScreenRect();
  wxWindow* main = wxGetTopLevelParent(view);
  around->frame = main != nullptr ? main->GetScreenRect() : around->view;
  around->figure = m_figure ? m_figure().Intersect(around->view) : wxRect();
  around->views = m_views ? m_views() : wxRect();
  for (const CToolWindowPlace* other : Places()) {
    if (other == this || !other->IsOpen()) continue;
    around->others.push_back(other->m_window->GetScreenRect());
    if (ownKind != nullptr && other->m_key == m_key) ownKind->push_back(around->others.back());
  }
  return !around->view.IsEmpty();
}

bool CToolWindowPlace::IsOpen() const { return !m_bHideAsked && m_window->IsShownOnScreen(); }

bool CToolWindowPlace::IsOwnKindOpen() const {
  return std::any_of(Places().begin(), Places().end(),
                     [this](const CToolWindowPlace* other) { return other != this && other->m_key == m_key && other->IsOpen(); });
}

wxRect CToolWindowPlace::WorkAreaOf(const wxRect& view) {
  const int display = wxDisplay::GetFromPoint(wxPoint(view.x + view.width / 2, view.y + view.height / 2));
  return wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
}

void CToolWindowPlace::BeforeShow() {
  m_bHideAsked = false;
  m_pendingMove.reset();
  if (m_window->IsShown()) return;
  wxRect remembered;
  wxSize inside;
  const bool kept = ReadPlace(&remembered, &inside) && IsPlaceReachable(remembered, WorkAreas());
  // The inside is given, not the whole: while the window is off screen
  // wx may believe it has no frame (the manager takes the frame away as
  // it closes the window), and a whole size would then grow by the frame.
  if (kept && inside != m_window->GetClientSize()) m_window->SetClientSize(inside);
  // The remembered place is the first of a kind's: only a window of the
  // same kind open already may send this one elsewhere.
  TOOL_WINDOW_SURROUNDINGS around;
  std::vector<wxRect> ownKind;
  if ((kept && !IsOwnKindOpen()) || !FindSurroundings(&around, &ownKind)) {
    if (!kept) return;
    // Inside the work area, with room for the frame where the manager has
    // not framed the window yet (a place remembered near the screen's
    // edge, or a size larger than this screen holds).
    const wxSize room = m_window->GetSize() == m_window->GetClientSize() ? kFrameRoom : wxSize();
    const wxSize least = IsResizable() ? m_window->GetMinSize() : m_window->GetSize();
    const wxRect whole(remembered.GetPosition(), m_window->GetSize() + room);
    const wxRect fitted = FitInsideWorkArea(whole, least + room, WorkAreaHolding(whole));
    if (fitted.GetSize() != whole.GetSize()) {
      m_window->SetClientSize(m_window->GetClientSize() - (whole.GetSize() - fitted.GetSize()));
    }
    m_window->Move(fitted.GetPosition());
    return;
  }
  const wxRect workArea = WorkAreaOf(around.view);
  const wxSize least = IsResizable() ? m_window->GetMinSize() : m_window->GetSize();
  const wxRect place =
      kept ? CalcOpeningPlace(wxRect(remembered.GetPosition(), m_window->GetSize()), ownKind, around, least, workArea)
           : CalcFirstPlaceBeforeFraming(around, m_window->GetSize(), least, workArea);
  if (place.GetSize() != m_window->GetSize()) m_window->SetSize(place);
  else m_window->Move(place.GetPosition());
  // Shown before, the window would be mapped again where it was hidden:
  // moved once more when it is on screen.
  if (m_bShownBefore) m_pendingMove = place.GetPosition();
}

void CToolWindowPlace::AfterShow() {
  m_bShownBefore = true;
  if (!m_pendingMove) return;
  const wxPoint place = *m_pendingMove;
  m_pendingMove.reset();
  // wx moves a window only to a place other than the one it has in mind.
  m_window->Move(place + wxPoint(1, 0));
  m_window->Move(place);
}

void CToolWindowPlace::BeforeHide() {
  m_bHideAsked = true;
  if (m_settings == nullptr || !m_window->IsShown()) return;
  const wxPoint position = m_window->GetPosition();
  m_settings->WriteInt(kSection, m_key + "X", position.x);
  m_settings->WriteInt(kSection, m_key + "Y", position.y);
  if (IsResizable()) {
    const wxSize inside = m_window->GetClientSize();
    m_settings->WriteInt(kSection, m_key + "W", inside.x);
    m_settings->WriteInt(kSection, m_key + "H", inside.y);
  }
}
