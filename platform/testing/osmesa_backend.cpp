// OSMesa backend of OffscreenGlContext.
#include <GL/osmesa.h>

#include <cstdio>
#include <vector>

#include "platform/testing/offscreen_gl.h"

namespace {

// Lets OpenGL draw into plain memory through OSMesa. Create makes the library's context, wraps it
// and makes it current, so a caller can draw at once. The wrapper owns the context and the buffer,
// which keeps its size because OSMesa holds on to its address.
class OsMesaContext final : public OffscreenGlContext {
 public:
  OsMesaContext(int width, int height, OSMesaContext context)
      : OffscreenGlContext(width, height), m_context(context), m_buffer(std::size_t(width) * height * 4) {}
  ~OsMesaContext() override { OSMesaDestroyContext(m_context); }

  bool MakeCurrent() override {
    return OSMesaMakeCurrent(m_context, m_buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height) == GL_TRUE;
  }

  OSMesaContext Handle() const { return m_context; }

 private:
  OSMesaContext m_context;
  std::vector<unsigned char> m_buffer;
};

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height,
                                                               const OffscreenGlContext* shareLists) {
  if (width <= 0 || height <= 0) return nullptr;
  // The cast relies on every context handed in being an OsMesaContext.
  OSMesaContext share = shareLists ? static_cast<const OsMesaContext*>(shareLists)->Handle() : nullptr;
  const int attributes[] = {OSMESA_FORMAT,       OSMESA_RGBA, OSMESA_DEPTH_BITS, 24,
                            OSMESA_STENCIL_BITS, 8,           OSMESA_PROFILE,    OSMESA_COMPAT_PROFILE,
                            0};
  OSMesaContext context = OSMesaCreateContextAttribs(attributes, share);
  if (!context) {
    std::fprintf(stderr, "OffscreenGlContext: OSMesa could not create a %dx%d context\n", width, height);
    return nullptr;
  }
  // From here the wrapper owns the context, so the failing return below destroys it too.
  auto result = std::make_unique<OsMesaContext>(width, height, context);
  if (!result->MakeCurrent()) {
    std::fprintf(stderr, "OffscreenGlContext: OSMesa could not make the context current\n");
    return nullptr;
  }
  // Acts on the current context, so it must follow MakeCurrent. It makes the buffer's first row
  // the bottom one.
  OSMesaPixelStore(OSMESA_Y_UP, 1);
  return result;
}
