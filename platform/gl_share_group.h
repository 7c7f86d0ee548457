// GlShareGroup: the OpenGL contexts of one document's views and the GL work waiting for them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class GlViewCanvas;
class wxGLContext;

// What asking for a current context gave.
enum class GlCurrent {
  Ready,     // the context is current on this thread
  NoView,    // the group has no canvas with a context
  NotShown,  // no canvas of the group is realised yet (GTK: not before it is shown)
  Refused,   // the system refused a context that should work: the fatal case
};

// One per document, shared (std::shared_ptr) by the document and its views'
// canvases, so it outlives whichever goes first. Every canvas of the group
// creates its context sharing display lists and textures with the context of
// the first canvas still alive; GL objects made in any of them serve all.
//
// OpenGL work of the document (building or deleting its scene) runs with the
// first view's context current and releases it afterwards. A canvas cannot be
// made current before GTK has realised it, which happens when it is first
// shown; work asked for before that waits here and runs, in order, as soon as
// a canvas of the group is realised (or made current by anyone).
class GlShareGroup {
 public:
  GlShareGroup() = default;
  GlShareGroup(const GlShareGroup&) = delete;
  GlShareGroup& operator=(const GlShareGroup&) = delete;
  ~GlShareGroup();

  // The first canvas of the group still alive (the document's "first view");
  // null when none.
  GlViewCanvas* GetFirstCanvas() const;
  // The context a new canvas shares with: the first canvas's, or null.
  const wxGLContext* GetShareContext() const;
  int GetCanvasCount() const { return static_cast<int>(m_canvases.size()); }

  // Makes the first canvas's context current; see GlCurrent.
  GlCurrent MakeFirstCurrent();

  // Runs work now with the first canvas's context current and releases it
  // afterwards (answers true), or, while no canvas can be made current (no
  // view yet, or not shown yet), keeps it for later (answers false). A refused
  // context goes to GlViewCanvas's fatal handler.
  bool RunWithContext(std::function<void()> work);
  bool HasPendingWork() const { return !m_pending.empty(); }
  // Drops work that has not run; the owner calls it before the objects the
  // work refers to go away.
  void CancelPendingWork() { m_pending.clear(); }

 private:
  friend class GlViewCanvas;
  void Add(GlViewCanvas* canvas);
  void Remove(GlViewCanvas* canvas);
  // Runs the waiting work; the caller has made a context of the group current
  // and gets it back current (or released when it went wrong).
  void RunPending(GlViewCanvas* current);

  std::vector<GlViewCanvas*> m_canvases;
  std::deque<std::function<void()>> m_pending;
  bool m_running = false;
};
