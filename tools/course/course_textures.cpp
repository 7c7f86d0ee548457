// Course textures: the pictures of the texture set "course1" (grass, sky, horizon walls), made procedurally.
#include "tools/course/course_textures.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <sstream>

#include "core/replace_file.h"
#include "graphics/cdib.h"

const COURSE_TEXTURE kCourseTextures[6] = {
    {COURSE_FACE::kTop, "course1_top.bmp", 256, 256},      {COURSE_FACE::kDown, "course1_down.bmp", 256, 256},
    {COURSE_FACE::kFront, "course1_front.bmp", 1024, 256}, {COURSE_FACE::kBack, "course1_back.bmp", 1024, 256},
    {COURSE_FACE::kLeft, "course1_left.bmp", 1024, 256},   {COURSE_FACE::kRight, "course1_right.bmp", 1024, 256},
};

namespace {

// The box in units of S: x and z from -5 to 5, y from 0 (the ground) to 2;
// the eye stands in the middle at the golfer's eye height, 0.9 of his height
// (which is S / 5).
constexpr double kHalfWidth = 5.0;
constexpr double kBoxHeight = 2.0;
constexpr double kEye = 0.18;
// Distances from the eye, in S: the hills, the height of the cloud layer.
constexpr double kHillDistance = 90.0;
constexpr double kCloudHeight = 12.0;
// Samples of the horizon tables over the pseudo-angle 0..4.
constexpr int kHorizonSamples = 4096;

struct RGB {
  double r, g, b;
};

RGB Mix(const RGB& a, const RGB& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

RGB Scale(const RGB& a, double k) { return {a.r * k, a.g * k, a.b * k}; }

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

double SmoothStep(double edge0, double edge1, double x) {
  const double t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

// Integer hashing (a 32-bit finaliser); everything random here comes from it.
std::uint32_t Mix32(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  return Mix32(static_cast<std::uint32_t>(x) * 0x8da6b343U ^
               Mix32(static_cast<std::uint32_t>(y) * 0xd8163841U ^ Mix32(seed * 0xcb1ab31fU + 0x165667b1U)));
}

// [0, 1) from a hash, 24 bits.
double Unit(std::uint32_t h) { return static_cast<double>(h >> 8) * (1.0 / 16777216.0); }

int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise on the integer lattice, smoothly interpolated; 0..1. A
// positive period makes it repeat after that many cells.
double ValueNoise(double x, double y, int periodX, int periodY, std::uint32_t seed) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  double tx = x - fx;
  double ty = y - fy;
  tx = tx * tx * (3.0 - 2.0 * tx);
  ty = ty * ty * (3.0 - 2.0 * ty);
  auto corner = [&](int i, int j) {
    int cx = ix + i;
    int cy = iy + j;
    if (periodX > 0) cx = Wrap(cx, periodX);
    if (periodY > 0) cy = Wrap(cy, periodY);
    return Unit(Hash(cx, cy, seed));
  };
  const double bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
  const double top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
  return bottom + (top - bottom) * ty;
}

// Octaves of value noise, each of twice the frequency and half the
// amplitude of the one before; 0..1 (about 0.5 on average). Periods double
// with the frequency.
double Fractal(double x, double y, int periodX, int periodY, int octaves, std::uint32_t seed) {
  double sum = 0.0;
  double amplitude = 0.5;
  double total = 0.0;
  double scale = 1.0;
  for (int k = 0; k < octaves; ++k) {
    const int px = periodX > 0 ? periodX << k : 0;
    const int py = periodY > 0 ? periodY << k : 0;
    sum += amplitude * ValueNoise(x * scale, y * scale, px, py, seed + 977U * static_cast<std::uint32_t>(k));
    total += amplitude;
    amplitude *= 0.5;
    scale *= 2.0;
  }
  return sum / total;
}

// Noise over the pseudo-angle (period 4) with 'cells' cells per unit.
double AngleNoise(double angle, int cells, int octaves, std::uint32_t seed) {
  return Fractal(angle * cells, 0.5, 4 * cells, 0, octaves, seed);
}

// A direction's position around the vertical axis without trigonometry:
// 0 along +x, 1 along +z, 2 along -x, 3 along -z, continuous and of period 4.
double PseudoAngle(double x, double z) {
  const double s = std::fabs(x) + std::fabs(z);
  if (s <= 0.0) return 0.0;
  if (z >= 0.0) return x >= 0.0 ? z / s : 1.0 + (-x) / s;
  return x <= 0.0 ? 2.0 + (-z) / s : 3.0 + x / s;
}

// Colours (display values 0..1).
constexpr RGB kFairway = {0.33, 0.55, 0.22};
constexpr RGB kRough = {0.24, 0.41, 0.15};
constexpr RGB kPitch = {0.25, 0.52, 0.20};
constexpr RGB kTreeLeaves = {0.15, 0.29, 0.11};
constexpr RGB kHillGreen = {0.30, 0.44, 0.30};
constexpr RGB kHaze = {0.74, 0.80, 0.86};
constexpr RGB kSkyHorizon = {0.82, 0.88, 0.94};
constexpr RGB kSkyZenith = {0.26, 0.48, 0.84};
constexpr RGB kCloud = {0.98, 0.98, 0.99};

// The far surroundings by pseudo-angle: the top of the tree line and its
// distance, the top of the hills (heights above the ground, in S).
class HORIZON {
 public:
  HORIZON() : m_treeTop(kHorizonSamples, 0.0), m_treeDistance(kHorizonSamples), m_hillTop(kHorizonSamples) {
    for (int i = 0; i < kHorizonSamples; ++i) {
      const double a = 4.0 * i / kHorizonSamples;
      m_treeDistance[i] = 14.0 + 5.0 * AngleNoise(a, 3, 2, 11U);
      m_hillTop[i] = 4.0 + 10.0 * SmoothStep(0.25, 0.8, AngleNoise(a, 2, 4, 12U));
    }
    PlantTrees();
  }

  double TreeTop(double a) const { return Lookup(m_treeTop, a); }
  double TreeDistance(double a) const { return Lookup(m_treeDistance, a); }
  double HillTop(double a) const { return Lookup(m_hillTop, a); }

 private:
  // Crowns side by side, overlapping: rounded broadleaves and a few pointed
  // conifers, tall in groves and low (shrubs) between them.
  void PlantTrees() {
    constexpr int kCrowns = 260;
    constexpr double kSpacing = 4.0 / kCrowns;
    for (int k = 0; k < kCrowns; ++k) {
      const double centre = (k + 0.8 * (Unit(Hash(k, 1, 21U)) - 0.5)) * kSpacing;
      const double halfWidth = (0.7 + 0.9 * Unit(Hash(k, 2, 21U))) * kSpacing;
      const double grove = 0.45 + 0.55 * SmoothStep(0.3, 0.62, AngleNoise(centre, 5, 2, 22U));
      const double height = (1.2 + 0.9 * Unit(Hash(k, 3, 21U))) * grove;
      const bool conifer = Unit(Hash(k, 4, 21U)) < 0.18;
      const int first = static_cast<int>(std::floor((centre - halfWidth) / 4.0 * kHorizonSamples));
      const int last = static_cast<int>(std::ceil((centre + halfWidth) / 4.0 * kHorizonSamples));
      for (int i = first; i <= last; ++i) {
        const double x = (4.0 * i / kHorizonSamples - centre) / halfWidth;
        if (x <= -1.0 || x >= 1.0) continue;
        const double profile = conifer ? 1.0 - std::fabs(x) : std::sqrt(1.0 - x * x);
        const double top = height * (conifer ? 0.35 + 0.65 * profile : 0.62 + 0.38 * profile);
        double& slot = m_treeTop[Wrap(i, kHorizonSamples)];
        if (top > slot) slot = top;
      }
    }
    // Leafy roughness along the canopy's edge.
    for (int i = 0; i < kHorizonSamples; ++i) {
      const double a = 4.0 * i / kHorizonSamples;
      m_treeTop[i] += 0.08 * (AngleNoise(a, 256, 2, 23U) - 0.5);
    }
  }

  static double Lookup(const std::vector<double>& table, double a) {
    const double position = a / 4.0 * kHorizonSamples;
    const double floorPosition = std::floor(position);
    const double t = position - floorPosition;
    const int i = static_cast<int>(floorPosition);
    const double v0 = table[Wrap(i, kHorizonSamples)];
    const double v1 = table[Wrap(i + 1, kHorizonSamples)];
    return v0 + (v1 - v0) * t;
  }

  std::vector<double> m_treeTop;
  std::vector<double> m_treeDistance;
  std::vector<double> m_hillTop;
};

// Farther things fade into the haze: 0 at the walls, towards 1 far away.
double HazeAt(double distance) {
  const double beyond = distance - kHalfWidth;
  return beyond <= 0.0 ? 0.0 : beyond / (beyond + 55.0);
}

RGB Sky(double dx, double dy, double dz) {
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double sinElevation = dy > 0.0 ? dy / length : 0.0;
  const double k = 1.0 - sinElevation;
  RGB colour = Mix(kSkyHorizon, kSkyZenith, 1.0 - k * k);
  if (sinElevation > 0.015) {
    const double cx = dx / dy * kCloudHeight;
    const double cz = dz / dy * kCloudHeight;
    const double density = Fractal(cx / 16.0, cz / 16.0, 0, 0, 4, 31U);
    const double cover = SmoothStep(0.5, 0.74, density) * SmoothStep(0.015, 0.14, sinElevation);
    const double shade = 0.82 + 0.18 * SmoothStep(0.55, 0.85, density);
    colour = Mix(colour, Scale(kCloud, shade), 0.92 * cover);
  }
  return colour;
}

RGB Hills(double a, double y) {
  // Woods and meadows on the slopes, then fine texture.
  const double patches = SmoothStep(0.3, 0.7, Fractal(a * 32.0, y * 0.5, 128, 0, 2, 42U));
  const double shade = (0.88 + 0.16 * patches) * (0.9 + 0.2 * Fractal(a * 160.0, y * 1.5, 640, 0, 3, 41U));
  const RGB hill = Scale(kHillGreen, shade);
  return Mix(hill, kHaze, 0.62);
}

RGB Trees(double a, double y, double top, double distance) {
  const double leaves = Fractal(a * 260.0, y * 16.0, 1040, 0, 4, 51U);
  const double crowns = Fractal(a * 40.0, y * 2.5, 160, 0, 2, 52U);
  const double up = Clamp01(y / (top > 0.05 ? top : 0.05));
  double shade = (0.62 + 0.55 * up) * (0.68 + 0.64 * leaves) * (0.85 + 0.3 * crowns);
  shade *= 0.62 + 0.38 * SmoothStep(0.05, 0.45, up);  // shadow under the canopy
  return Mix(Scale(kTreeLeaves, shade), kHaze, 0.15 + 0.8 * HazeAt(distance));
}

// The ground at (x, z): the fairway along x, mown in stripes across it, and
// the rough on either side.
RGB Ground(double x, double z, double distance) {
  const double halfWidth = 2.4 + 0.9 * Fractal(x * 0.06 + 7.0, 0.5, 0, 0, 2, 61U) +
                           0.4 * Fractal(x * 0.06 + 3.0, z > 0.0 ? 1.5 : 2.5, 0, 0, 2, 62U);
  const double rough = SmoothStep(halfWidth - 0.12, halfWidth + 0.12, std::fabs(z));
  const double stripe = std::fmod(std::floor(x / 1.1), 2.0) == 0.0 ? 1.0 : -1.0;
  const double stripeDepth = 0.07 * SmoothStep(kHalfWidth, kHalfWidth + 3.0, distance);
  const RGB fairway = Scale(kFairway, 1.0 + stripeDepth * stripe);
  const RGB roughGrass = Scale(kRough, 0.86 + 0.28 * Fractal(x * 2.5, z * 2.5, 0, 0, 2, 63U));
  return Mix(Mix(fairway, roughGrass, rough), kHaze, HazeAt(distance));
}

// What the eye sees along (dx, dy, dz): the layers from the sky to the
// ground, each over the one behind with the part of the texel it covers;
// texelSlope is a texel's height in units of the slope dy / horizontal.
RGB Surroundings(const HORIZON& horizon, double dx, double dy, double dz, double texelSlope) {
  RGB colour = Sky(dx, dy, dz);
  const double across = std::sqrt(dx * dx + dz * dz);
  if (across <= 0.0) return colour;
  const double slope = dy / across;
  const double a = PseudoAngle(dx, dz);

  const double hillSlope = (horizon.HillTop(a) - kEye) / kHillDistance;
  const double hills = Clamp01((hillSlope - slope) / texelSlope + 0.5);
  if (hills > 0.0) colour = Mix(colour, Hills(a, kEye + slope * kHillDistance), hills);

  const double treeDistance = horizon.TreeDistance(a);
  const double treeTop = horizon.TreeTop(a);
  const double trees = Clamp01(((treeTop - kEye) / treeDistance - slope) / texelSlope + 0.5);
  if (trees > 0.0) colour = Mix(colour, Trees(a, kEye + slope * treeDistance, treeTop, treeDistance), trees);

  // The ground between the walls and the foot of the trees.
  const double groundSlope = -kEye / treeDistance;
  const double ground = Clamp01((groundSlope - slope) / texelSlope + 0.5);
  if (ground > 0.0 && slope < 0.0) {
    const double distance = kEye / -slope;
    colour = Mix(colour, Ground(dx / across * distance, dz / across * distance, distance), ground);
  }
  return colour;
}

// A tile of mown grass that repeats seamlessly: blades, clumps, a light and
// a dark stripe, all faint enough not to shimmer when the tile is repeated
// into the distance.
RGB Grass(int column, int row, int width, int height) {
  const double u = column + 0.5;
  const double v = row + 0.5;
  const double clumps = Fractal(u / width * 8.0, v / height * 8.0, 8, 8, 3, 71U) - 0.5;
  const double blades = ValueNoise(u / 2.0, v / 16.0, width / 2, height / 16, 72U) - 0.5;
  const double speckle = Unit(Hash(column, row, 73U)) - 0.5;
  const double across = u / width;
  const double band = SmoothStep(0.18, 0.32, across) - SmoothStep(0.68, 0.82, across);
  const double light = (1.0 + 0.14 * clumps + 0.10 * blades + 0.08 * speckle) * (1.0 + 0.04 * (band - 0.5));
  RGB colour = Scale(kFairway, light);
  colour.r += 0.03 * clumps;  // drier, yellower patches
  return colour;
}

// A tile of pitch grass for the soccer ground: clumps, blades and speckle of
// a fresher green than the fairway, without mown stripes and at about half
// the fairway's contrast, so that the 6 x 6 repetition on the ground does
// not show as a pattern.
RGB PitchGrass(int column, int row, int width, int height) {
  const double u = column + 0.5;
  const double v = row + 0.5;
  const double clumps = Fractal(u / width * 4.0, v / height * 4.0, 4, 4, 4, 81U) - 0.5;
  const double blades = ValueNoise(u / 2.0, v / 8.0, width / 2, height / 8, 82U) - 0.5;
  const double speckle = Unit(Hash(column, row, 83U)) - 0.5;
  const double light = 1.0 + 0.08 * clumps + 0.06 * blades + 0.04 * speckle;
  RGB colour = Scale(kPitch, light);
  colour.r += 0.015 * clumps;  // slightly yellower patches
  return colour;
}

// The point of the box a texel of a face covers (its centre), in S.
void FacePoint(COURSE_FACE face, double s, double t, double& x, double& y, double& z) {
  const double across = -kHalfWidth + 2.0 * kHalfWidth * s;
  switch (face) {
    case COURSE_FACE::kLeft:  // x = -5; s along +z, t up
      x = -kHalfWidth, y = kBoxHeight * t, z = across;
      break;
    case COURSE_FACE::kRight:  // x = +5; s along +z, t up
      x = kHalfWidth, y = kBoxHeight * t, z = across;
      break;
    case COURSE_FACE::kFront:  // z = -5; s along +x, t up
      x = across, y = kBoxHeight * t, z = -kHalfWidth;
      break;
    case COURSE_FACE::kBack:  // z = +5; s along +x, t up
      x = across, y = kBoxHeight * t, z = kHalfWidth;
      break;
    case COURSE_FACE::kDown:  // a repeated tile, never painted from the middle
      assert(false);
      [[fallthrough]];
    case COURSE_FACE::kTop:  // y = 2; s along +z, t along +x
      x = -kHalfWidth + 2.0 * kHalfWidth * t, y = kBoxHeight, z = across;
      break;
  }
}

std::uint8_t ToByte(double value, int column, int row, COURSE_FACE face) {
  // Dithered by under half a step, so the sky's gradient shows no bands.
  const double dither = Unit(Hash(column, row, 90U + static_cast<std::uint32_t>(face))) - 0.5;
  const double scaled = value * 255.0 + dither;
  if (scaled <= 0.0) return 0;
  if (scaled >= 255.0) return 255;
  return static_cast<std::uint8_t>(scaled + 0.5);
}

}  // namespace

COURSE_IMAGE CalcCourseTexture(COURSE_FACE face, int width, int height) {
  COURSE_IMAGE image;
  image.width = width;
  image.height = height;
  image.bgr.resize(std::size_t(width) * std::size_t(height) * 3);
  const HORIZON horizon;
  std::uint8_t* out = image.bgr.data();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      RGB colour;
      if (face == COURSE_FACE::kDown) {
        colour = Grass(column, row, width, height);
      } else {
        double x = 0.0, y = 0.0, z = 0.0;
        FacePoint(face, (column + 0.5) / width, (row + 0.5) / height, x, y, z);
        const double across = std::sqrt(x * x + z * z);
        const double texelSlope = kBoxHeight / height / across;
        colour = Surroundings(horizon, x, y - kEye, z, texelSlope);
      }
      *out++ = ToByte(colour.b, column, row, face);
      *out++ = ToByte(colour.g, column, row, face);
      *out++ = ToByte(colour.r, column, row, face);
    }
  }
  return image;
}

COURSE_IMAGE CalcPitchGrassTexture(int width, int height) {
  COURSE_IMAGE image;
  image.width = width;
  image.height = height;
  image.bgr.resize(std::size_t(width) * std::size_t(height) * 3);
  std::uint8_t* out = image.bgr.data();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const RGB colour = PitchGrass(column, row, width, height);
      // Dithered as the course pictures are, with a seed of its own.
      const double dither = Unit(Hash(column, row, 97U)) - 0.5;
      for (const double value : {colour.b, colour.g, colour.r}) {
        const double scaled = value * 255.0 + dither;
        *out++ = scaled <= 0.0 ? 0 : scaled >= 255.0 ? 255 : static_cast<std::uint8_t>(scaled + 0.5);
      }
    }
  }
  return image;
}

std::vector<std::uint8_t> CalcBitmapFileBytes(const COURSE_IMAGE& image) {
  constexpr std::uint32_t kPixelOffset = 14 + 40;
  const std::uint32_t rowSize = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3U;
  const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(image.height);
  std::ostringstream out;
  out << "BM";
  CDIB::PutU32(out, kPixelOffset + imageSize);
  CDIB::PutU16(out, 0);
  CDIB::PutU16(out, 0);
  CDIB::PutU32(out, kPixelOffset);
  CDIB::PutU32(out, 40);
  CDIB::PutU32(out, static_cast<std::uint32_t>(image.width));
  CDIB::PutU32(out, static_cast<std::uint32_t>(image.height));
  CDIB::PutU16(out, 1);
  CDIB::PutU16(out, 24);
  CDIB::PutU32(out, 0);  // no compression
  CDIB::PutU32(out, imageSize);
  CDIB::PutU32(out, 2835);  // 72 pixels per inch
  CDIB::PutU32(out, 2835);
  CDIB::PutU32(out, 0);
  CDIB::PutU32(out, 0);
  const std::size_t rowBytes = std::size_t(image.width) * 3;
  const char padding[3] = {0, 0, 0};
  for (int row = 0; row < image.height; ++row) {
    out.write(reinterpret_cast<const char*>(image.bgr.data()) + rowBytes * std::size_t(row),
              std::streamsize(rowBytes));
    out.write(padding, std::streamsize(rowSize - rowBytes));
  }
  const std::string bytes = out.str();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool WriteCourseTextures(const std::string& folder, std::string* error) {
  for (const COURSE_TEXTURE& texture : kCourseTextures) {
    const std::vector<std::uint8_t> bytes =
        CalcBitmapFileBytes(CalcCourseTexture(texture.face, texture.width, texture.height));
    const std::string path = folder + "/" + texture.fileName;
    const REPLACE_RESULT result = WriteFileReplacing(path.c_str(), bytes.data(), bytes.size());
    if (result != REPLACE_RESULT::kDone) {
      if (error != nullptr) {
        *error = (result == REPLACE_RESULT::kCannotCreate ? "cannot create " : "cannot write all of ") + path;
      }
      return false;
    }
  }
  return true;
}
