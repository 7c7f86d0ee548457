// GlShareGroup: the OpenGL contexts of one document's views and the GL work waiting for them.
#include "platform/gl_share_group.h"

#include <algorithm>
#include <utility>

#include "platform/gl_view_canvas.h"

GlShareGroup::~GlShareGroup() = default;

GlViewCanvas* GlShareGroup::GetFirstCanvas() const {
  return m_canvases.empty() ? nullptr : m_canvases.front();
}

const wxGLContext* GlShareGroup::GetShareContext() const {
  for (const GlViewCanvas* canvas : m_canvases) {
    if (canvas->HasContext()) return canvas->GetContext();
  }
  return nullptr;
}

GlCurrent GlShareGroup::MakeFirstCurrent() {
  GlViewCanvas* first = GetFirstCanvas();
  if (!first) return GlCurrent::NoView;
  return first->MakeCurrent();
}

bool GlShareGroup::RunWithContext(std::function<void()> work) {
  // Inside waiting work that is running now, new work runs at once; else it
  // joins the queue, which making a canvas current empties.
  const bool nested = m_running;
  if (!nested) m_pending.push_back(std::move(work));
  // A copy: the work may open or close views.
  const std::vector<GlViewCanvas*> canvases = m_canvases;
  for (GlViewCanvas* canvas : canvases) {
    const GlCurrent state = canvas->MakeCurrent();
    if (state == GlCurrent::Ready) {
      if (nested) work();
      GlViewCanvas::Release();
      return true;
    }
    if (state == GlCurrent::Refused) {
      GlViewCanvas::CallFatalHandler();
      return false;
    }
  }
  if (nested) m_pending.push_back(std::move(work));
  return false;
}

void GlShareGroup::Add(GlViewCanvas* canvas) { m_canvases.push_back(canvas); }

void GlShareGroup::Remove(GlViewCanvas* canvas) {
  m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
}

void GlShareGroup::RunPending(GlViewCanvas* current) {
  if (m_running) return;  // work making a context current does not start the queue again
  m_running = true;
  while (!m_pending.empty()) {
    std::function<void()> work = std::move(m_pending.front());
    m_pending.pop_front();
    work();
    // The work may have released the context: take it again for the next one
    // and for the caller.
    if (current->GetContext()->SetCurrent(*current) == false) {
      m_running = false;
      GlViewCanvas::CallFatalHandler();
      return;
    }
  }
  m_running = false;
}
