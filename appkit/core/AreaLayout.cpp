// AreaLayout: how the document area shares its panes among the document windows, and where a tab row starts.
#include "appkit/core/AreaLayout.h"

#include <algorithm>
#include <utility>

namespace {

// The least share of a window that needs none.
constexpr int kLeastShare = 10;

// The least width of a row holding these tabs: every tab whole from the
// first, or, scrolled, the widest whole beside the scroll arrows.
int TabRowLeast(const std::vector<AREA_WINDOW>& windows, const std::vector<size_t>& pane, const AREA_METRICS& m) {
  if (pane.empty()) return 0;
  int start = m.tabIndent;
  int allWhole = 0;
  int widest = 0;
  for (size_t i : pane) {
    allWhole = std::max(allWhole, start + windows[i].tabWidth + m.tabRowEnd);
    widest = std::max(widest, windows[i].tabWidth);
    start += windows[i].tabExtent;
  }
  const int scrolled = widest + m.tabRowEnd + m.scrollButtons;
  return pane.size() < 2 ? allWhole : std::min(allWhole, scrolled);
}

}  // namespace

void AreaWindowLeast(int barsWidth, int barsHeight, bool drawsScene, int* leastWidth, int* leastHeight) {
  *leastWidth = std::max(barsWidth, 0);
  *leastHeight = std::max(barsHeight, 0);
  if (!drawsScene) return;
  *leastWidth = std::max(*leastWidth, kLeastSceneSide);
  *leastHeight = std::max(*leastHeight, kLeastSceneSide);
}

int CalcAreaPaneLeast(const std::vector<AREA_WINDOW>& windows, const std::vector<size_t>& pane, bool sideBySide,
                      const AREA_METRICS& metrics) {
  int least = 0;
  for (size_t i : pane) least = std::max(least, sideBySide ? windows[i].leastWidth : windows[i].leastHeight);
  if (!sideBySide) return pane.empty() ? least : least + metrics.tabRowHeight;
  return std::max({least, TabRowLeast(windows, pane, metrics), kLeastShare});
}

int CalcAreaPaneLeastAcross(const std::vector<AREA_WINDOW>& windows, const std::vector<size_t>& pane,
                            bool sideBySide, const AREA_METRICS& metrics) {
  return CalcAreaPaneLeast(windows, pane, !sideBySide, metrics);
}

AREA_PANES CalcAreaPanes(const std::vector<AREA_WINDOW>& windows, int areaWidth, int areaHeight, bool sideBySide,
                         const AREA_METRICS& metrics) {
  if (windows.empty()) return {};
  // The kinds in the order of their first windows, each with its windows,
  // the most one of them needs alone along the tiling and its panes.
  struct KIND {
    int kind;
    std::vector<size_t> windows;
    int least;
    size_t panes;
  };
  std::vector<KIND> kinds;
  // The window whose pane each one keeps to (itself for most).
  std::vector<size_t> host(windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    const int beside = windows[i].beside;
    host[i] = beside >= 0 && size_t(beside) < i && windows[size_t(beside)].beside < 0 ? size_t(beside) : i;
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    if (host[i] != i) continue;
    const int kind = windows[i].kind;
    auto found = std::find_if(kinds.begin(), kinds.end(), [kind](const KIND& k) { return k.kind == kind; });
    if (kind < 0 || found == kinds.end()) {
      kinds.push_back({kind, {}, 0, 0});
      found = kinds.end() - 1;
    }
    found->windows.push_back(i);
    found->least = std::max(found->least, CalcAreaPaneLeast(windows, {i}, sideBySide, metrics));
    found->panes = found->windows.size();
  }
  const auto share = [&kinds, &host] {
    AREA_PANES panes;
    for (const KIND& k : kinds) {
      size_t at = 0;
      for (size_t p = 0; p < k.panes; ++p) {
        const size_t count = k.windows.size() / k.panes + (p < k.windows.size() % k.panes ? 1 : 0);
        panes.emplace_back(k.windows.begin() + std::ptrdiff_t(at), k.windows.begin() + std::ptrdiff_t(at + count));
        at += count;
      }
    }
    for (size_t i = 0; i < host.size(); ++i) {
      if (host[i] == i) continue;
      for (auto& pane : panes) {
        if (std::find(pane.begin(), pane.end(), host[i]) == pane.end()) continue;
        pane.insert(std::upper_bound(pane.begin(), pane.end(), i), i);
        break;
      }
    }
    std::sort(panes.begin(), panes.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return panes;
  };
  const int along = sideBySide ? areaWidth : areaHeight;
  const int across = (sideBySide ? areaHeight : areaWidth) - 2 * metrics.paneBorder;
  const auto fits = [&](const AREA_PANES& panes) {
    const int count = int(panes.size());
    int need = count * 2 * metrics.paneBorder + (count - 1) * metrics.sash;
    for (const auto& pane : panes) {
      need += CalcAreaPaneLeast(windows, pane, sideBySide, metrics);
      if (CalcAreaPaneLeastAcross(windows, pane, sideBySide, metrics) > across) return false;
    }
    return need <= along;
  };
  AREA_PANES panes = share();
  while (!fits(panes)) {
    // The kind that needs the most room along the tiling and has more than
    // one pane gives one up; with one pane each, all share one.
    KIND* widest = nullptr;
    for (KIND& k : kinds) {
      if (k.panes < 2) continue;
      if (widest == nullptr || std::make_pair(k.least, k.panes) > std::make_pair(widest->least, widest->panes)) {
        widest = &k;
      }
    }
    if (widest == nullptr) {
      panes.assign(1, std::vector<size_t>());
      for (size_t i = 0; i < windows.size(); ++i) panes[0].push_back(i);
      break;
    }
    --widest->panes;
    panes = share();
  }
  return panes;
}

std::vector<int> CalcAreaPaneLengths(const std::vector<int>& leasts, int room) {
  const int count = int(leasts.size());
  if (count == 0) return {};
  std::vector<bool> own(leasts.size(), false);
  int share = std::max(room / count, kLeastShare);
  for (bool changed = true; changed;) {
    changed = false;
    int left = room;
    int sharing = 0;
    for (size_t i = 0; i < leasts.size(); ++i) {
      if (!own[i] && leasts[i] > share) {
        own[i] = true;
        changed = true;
      }
      if (own[i]) {
        left -= leasts[i];
      } else {
        ++sharing;
      }
    }
    if (sharing == 0) break;
    share = std::max(left / sharing, kLeastShare);
  }
  int sharing = 0;
  int ownRoom = 0;
  for (size_t i = 0; i < leasts.size(); ++i) {
    if (own[i]) {
      ownRoom += leasts[i];
    } else {
      ++sharing;
    }
  }
  const int over = sharing > 0 ? std::max(room - ownRoom - share * sharing, 0) : 0;
  std::vector<int> lengths;
  for (size_t i = 0; i < leasts.size(); ++i) {
    lengths.push_back(own[i] ? leasts[i] : share + (i > 0 && int(i) <= over ? 1 : 0));
  }
  return lengths;
}

size_t CalcTabRowOffset(const std::vector<AREA_WINDOW>& tabs, size_t active, size_t offset, int rowWidth,
                        const AREA_METRICS& metrics) {
  const size_t count = tabs.size();
  if (count == 0) return 0;
  if (active >= count) return std::min(offset, count - 1);
  // As the row draws itself: the scroll arrows at its ends while its tabs
  // are wider than it or it is scrolled, else an indent; the tabs from the
  // first shown on, each after the one before by its extent.
  int total = 0;
  for (size_t i = 0; i + 1 < count; ++i) total += tabs[i].tabExtent;
  total += tabs[count - 1].tabWidth;
  const auto whole = [&](size_t first) {
    if (first > active) return false;
    const bool scrolling = total > rowWidth || first != 0;
    const int arrows = scrolling ? metrics.scrollButtons : 0;
    int start = scrolling ? 0 : metrics.tabIndent;
    for (size_t i = first; i < active; ++i) start += tabs[i].tabExtent;
    return start + tabs[active].tabWidth + metrics.tabRowEnd <= rowWidth - arrows;
  };
  if (total <= rowWidth && whole(0)) return 0;
  if (offset < count && whole(offset)) return offset;
  if (active < offset) return active;
  for (size_t first = std::min(offset, count); first < active; ++first) {
    if (whole(first)) return first;
  }
  return active;
}
