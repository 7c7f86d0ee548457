// Helpers of the programs' dialog tests: the group boxes of a dialog, each shown whole.
#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>
#include <wx/statbox.h>
#include <wx/window.h>

namespace kittest {

// The group box of a dialog with that label, or nullptr.
inline wxStaticBox* FindGroup(wxWindow* dialog, const wxString& label) {
  for (wxWindow* child : dialog->GetChildren()) {
    auto* box = dynamic_cast<wxStaticBox*>(child);
    if (box != nullptr && box->GetLabel() == label) return box;
  }
  return nullptr;
}

// Each group of dialog, top to bottom, shows whole as laid out: what it holds
// lies inside its frame, clear of the frame's bottom line, and the frame ends
// above the next group.
inline void ExpectGroupsWhole(wxWindow* dialog, std::initializer_list<const char*> labels) {
  const std::vector<const char*> groups(labels);
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(groups[g]);
    wxStaticBox* box = FindGroup(dialog, groups[g]);
    ASSERT_NE(box, nullptr);
    int top = 0, other = 0;
    box->GetBordersForSizer(&top, &other);
    const wxSize inside = box->GetClientSize();
    for (wxWindow* child : box->GetChildren()) {
      const wxRect r = child->GetRect();
      // Children stand below the title; the frame's bottom line takes the
      // last rows.
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.y + r.height, inside.y - top - 2)
          << "a control on the group's bottom edge: " << r.y + r.height << " of " << inside.y - top;
      EXPECT_LE(r.x + r.width, inside.x - other);
    }
    if (g + 1 < groups.size()) {
      wxStaticBox* next = FindGroup(dialog, groups[g + 1]);
      ASSERT_NE(next, nullptr);
      EXPECT_LE(box->GetRect().GetBottom(), next->GetRect().GetTop());
    }
  }
}

}  // namespace kittest
