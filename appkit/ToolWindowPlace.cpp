// CToolWindowPlace: where a modeless tool window opens: beside the 3D view the first time, then where the user left it.
#include "appkit/ToolWindowPlace.h"

#include <algorithm>
#include <array>

#include <wx/display.h>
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

}  // namespace

namespace {

// The first place of the candidates for a window of size that leaves
// centre free, if any.
bool FindFreePlace(const wxRect& view, const wxSize& size, const wxRect& workArea, wxPoint* found) {
  const wxPoint centre(view.x + view.width / 2, view.y + view.height / 2);
  const int top = view.y;
  const int bottom = view.y + view.height - size.y;
  const int right = view.x + view.width - size.x;
  const std::array<wxPoint, 6> candidates = {
      wxPoint(view.x + view.width, top), wxPoint(view.x - size.x, top), wxPoint(right, top),
      wxPoint(right, bottom),            wxPoint(view.x, top),          wxPoint(view.x, bottom)};
  for (size_t i = 0; i < candidates.size(); ++i) {
    const wxPoint place(Inside(candidates[i].x, size.x, workArea.x, workArea.width),
                        Inside(candidates[i].y, size.y, workArea.y, workArea.height));
    // Outside the view only where the work area really has the room.
    if (i < 2 && place != candidates[i]) continue;
    if (!wxRect(place, size).Contains(centre)) {
      *found = place;
      return true;
    }
  }
  return false;
}

}  // namespace

wxRect CalcPlaceBesideView(const wxRect& view, const wxSize& size, const wxSize& minSize, const wxRect& workArea) {
  const wxSize narrow(std::max(minSize.x, std::min(size.x, view.width / 2 - 1)), size.y);
  const wxSize low(size.x, std::max(minSize.y, std::min(size.y, view.height / 2 - 1)));
  const wxSize small(narrow.x, low.y);
  for (const wxSize& tried : {size, narrow, low, small}) {
    wxPoint place;
    if (FindFreePlace(view, tried, workArea, &place)) return wxRect(place, tried);
  }
  return wxRect(wxPoint(Inside(view.x + view.width - size.x, size.x, workArea.x, workArea.width),
                        Inside(view.y, size.y, workArea.y, workArea.height)),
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

void CToolWindowPlace::SetSettings(ProgramSettings* settings, std::function<wxWindow*()> view) {
  m_settings = settings;
  m_view = std::move(view);
}

bool CToolWindowPlace::ReadPlace(wxRect* place) const {
  if (m_settings == nullptr) return false;
  constexpr int kNone = -1000000;
  const int x = m_settings->ReadInt(kSection, m_key + "X", kNone);
  const int y = m_settings->ReadInt(kSection, m_key + "Y", kNone);
  if (x == kNone || y == kNone) return false;
  wxSize size = m_window->GetSize();
  if (IsResizable()) {
    const wxSize least = m_window->GetMinSize();
    size.x = std::max(least.x, m_settings->ReadInt(kSection, m_key + "W", size.x));
    size.y = std::max(least.y, m_settings->ReadInt(kSection, m_key + "H", size.y));
  }
  *place = wxRect(wxPoint(x, y), size);
  return true;
}

bool CToolWindowPlace::IsResizable() const { return m_window->HasFlag(wxRESIZE_BORDER); }

wxRect CToolWindowPlace::CalcViewRect() const {
  wxWindow* view = m_view ? m_view() : nullptr;
  if (view == nullptr || !view->IsShownOnScreen()) view = m_window->GetParent();
  if (view == nullptr || !view->IsShownOnScreen()) return wxRect();
  return view->GetScreenRect();
}

void CToolWindowPlace::BeforeShow() {
  if (m_window->IsShown()) return;
  wxRect place;
  if (!ReadPlace(&place) || !IsPlaceReachable(place, WorkAreas())) {
    const wxRect view = CalcViewRect();
    if (view.IsEmpty()) return;
    const int display = wxDisplay::GetFromPoint(wxPoint(view.x + view.width / 2, view.y + view.height / 2));
    const wxRect workArea = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
    const wxSize least = IsResizable() ? m_window->GetMinSize() : m_window->GetSize();
    place = CalcPlaceBesideView(view, m_window->GetSize(), least, workArea);
  }
  if (place.GetSize() != m_window->GetSize()) m_window->SetSize(place);
  else m_window->Move(place.GetPosition());
}

void CToolWindowPlace::BeforeHide() {
  if (m_settings == nullptr || !m_window->IsShown()) return;
  const wxRect place = m_window->GetRect();
  m_settings->WriteInt(kSection, m_key + "X", place.x);
  m_settings->WriteInt(kSection, m_key + "Y", place.y);
  if (IsResizable()) {
    m_settings->WriteInt(kSection, m_key + "W", place.width);
    m_settings->WriteInt(kSection, m_key + "H", place.height);
  }
}
