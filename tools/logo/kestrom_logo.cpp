// KESTROM_LOGO: a ball of black and white patches and the name in a 5 x 7 pixel font, doubled.
#include "tools/logo/kestrom_logo.h"

#include <array>
#include <cstring>

#include "appkit/core/BitmapFile.h"

namespace {

struct RGB {
  std::uint8_t r, g, b;
};

constexpr RGB kWhite{255, 255, 255};
constexpr RGB kBlack{20, 20, 24};
constexpr RGB kRed{200, 30, 40};      // "3D"
constexpr RGB kNavy{20, 40, 110};     // "KESTROM"
constexpr RGB kGreen{40, 140, 60};    // the pitch line under the name
constexpr RGB kShade{205, 210, 215};  // the ball's shadow side

constexpr int kRowBytes = (3 * kKestromLogoWidth + 3) & ~3;

class CANVAS {
 public:
  CANVAS() : m_pixels(size_t(kRowBytes) * kKestromLogoHeight, 255) {}
  // (x, y) from the top-left corner; points outside are dropped.
  void Put(int x, int y, RGB c) {
    if (x < 0 || y < 0 || x >= kKestromLogoWidth || y >= kKestromLogoHeight) return;
    std::uint8_t* p = &m_pixels[size_t(kKestromLogoHeight - 1 - y) * kRowBytes + size_t(3 * x)];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
  std::vector<std::uint8_t> Take() { return std::move(m_pixels); }

 private:
  std::vector<std::uint8_t> m_pixels;
};

// 5 x 7 glyphs, one row a byte, bit 4 the leftmost column.
struct GLYPH {
  char letter;
  std::array<std::uint8_t, 7> rows;
};

constexpr GLYPH kGlyphs[] = {
    {'3', {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
};

// Draws text with its top-left corner at (x, y), each font pixel a scale x
// scale square, a column of font pixels between letters; returns the x
// behind the last letter.
int DrawText(CANVAS& canvas, const char* text, int x, int y, int scale, RGB colour) {
  for (const char* c = text; *c; ++c) {
    for (const GLYPH& g : kGlyphs) {
      if (g.letter != *c) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g.rows[size_t(row)] & (0x10 >> col))
            for (int dy = 0; dy < scale; ++dy)
              for (int dx = 0; dx < scale; ++dx) canvas.Put(x + col * scale + dx, y + row * scale + dy, colour);
    }
    x += 6 * scale;
  }
  return x - scale;
}

// Twice the signed area of (a, b, p): positive when p lies left of a -> b.
long long Side(const std::array<int, 2>& a, const std::array<int, 2>& b, int px, int py) {
  return (long long)(b[0] - a[0]) * (py - a[1]) - (long long)(b[1] - a[1]) * (px - a[0]);
}

// The ball: centre (cx, cy), radius r in pixels; a black pentagon in the
// middle, five seams from its corners to the rim ending in black patches,
// a black rim and a grey shadow on the lower right. Integer arithmetic
// only, so that the picture is the same bytes everywhere.
void DrawBall(CANVAS& canvas, int cx, int cy, int r) {
  // Pentagon corners for a radius of 9 pixels, the first straight up
  // (9 sin 72k, -9 cos 72k, rounded).
  const std::array<std::array<int, 2>, 5> corner = {{{0, -9}, {9, -3}, {5, 7}, {-5, 7}, {-9, -3}}};
  // Where the seams meet the rim (the corner directions at radius r - 5,
  // scaled from the unit directions in hundredths).
  const std::array<std::array<int, 2>, 5> unit = {{{0, -100}, {95, -31}, {59, 81}, {-59, 81}, {-95, -31}}};
  for (int y = -r; y <= r; ++y) {
    for (int x = -r; x <= r; ++x) {
      const int d2 = x * x + y * y;
      if (d2 > r * r) continue;
      RGB c = (x + y > r / 2 && d2 > (r * 3 / 5) * (r * 3 / 5)) ? kShade : kWhite;
      if (d2 >= (r - 2) * (r - 2)) c = kBlack;
      bool inside = true;
      for (size_t k = 0; k < 5; ++k)
        if (Side(corner[k], corner[(k + 1) % 5], x, y) < 0) inside = false;
      if (inside) c = kBlack;
      for (size_t k = 0; k < 5; ++k) {
        // Seam: within a pixel of the line from corner k outwards, beyond the pentagon.
        const int ux = unit[k][0], uy = unit[k][1];
        const long long along = (long long)x * ux + (long long)y * uy;  // hundredths of a pixel
        const long long across = (long long)x * uy - (long long)y * ux;
        if (along > 900 && across * across <= 100LL * 100LL) c = kBlack;
        // Patch at the rim: a disc of radius r / 4 round the seam's end.
        const long long px = (long long)ux * (r - 3), py = (long long)uy * (r - 3);
        const long long ex = 100LL * x - px, ey = 100LL * y - py;
        if (ex * ex + ey * ey <= (25LL * r) * (25LL * r)) c = kBlack;
      }
      canvas.Put(cx + x, cy + y, c);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> DrawKestromLogo() {
  CANVAS canvas;
  DrawBall(canvas, 30, 31, 25);
  constexpr int kScale = 2;
  const int textTop = 24;
  int x = DrawText(canvas, "3D", 64, textTop, kScale, kRed);
  x = DrawText(canvas, "KESTROM", x + 4 * kScale, textTop, kScale, kNavy);
  // The pitch line under the name, from under the ball to the end of the name.
  for (int lx = 44; lx <= x; ++lx)
    for (int dy = 0; dy < 3; ++dy) canvas.Put(lx, 60 + dy, kGreen);
  return canvas.Take();
}

int WriteKestromLogo(const char* path) {
  const std::vector<std::uint8_t> info = MakeCaptureBitmapInfo(kKestromLogoWidth, kKestromLogoHeight);
  const std::vector<std::uint8_t> pixels = DrawKestromLogo();
  return WriteBitmapFile(path, info, pixels);
}
