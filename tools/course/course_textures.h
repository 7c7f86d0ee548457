// Course textures: the pictures of the texture set "course1" (grass, sky, horizon walls), made procedurally.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The faces of the course box, by the texture set's keywords.
enum class COURSE_FACE { kTop, kDown, kFront, kBack, kLeft, kRight };

// One picture of the set: its face, the file name the texture set gives it
// and its size in pixels (powers of two).
struct COURSE_TEXTURE {
  COURSE_FACE face;
  const char* fileName;
  int width;
  int height;
};

// The six pictures, in the order TOP, DOWN, FRONT, BACK, LEFT, RIGHT.
extern const COURSE_TEXTURE kCourseTextures[6];

// A 24-bit picture: width x height pixels of blue, green, red bytes, bottom
// row first, as a BMP file holds them but without the padding of its rows.
struct COURSE_IMAGE {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
};

// The picture of one face. The course box is 10 S wide in x and z, centred
// on the golfer, and 2 S high (S is five times the golfer's height); the
// walls and the ceiling show what an eye at the golfer's eye height in the
// middle of the box would see through them: the sky with clouds, distant
// hills, a tree line, and the rough and the fairway (running along x, mown in
// stripes across it) on the ground beyond the walls. Each wall texel is
// painted for the point of the box it covers, so neighbouring faces join
// without a step and the box does not show its corners from the middle. The
// floor is a tile of mown grass that repeats seamlessly (the box repeats it
// 500 x 500 times). Only +, -, x, / and square roots of doubles are used, in
// a fixed order, so the bytes are the same on every IEEE machine (the
// library is built without fused multiply-add contraction).
COURSE_IMAGE CalcCourseTexture(COURSE_FACE face, int width, int height);

// A tile of pitch grass for the soccer ground ("hierba.bmp"): even,
// low-contrast green that repeats seamlessly (width and height multiples of
// 8), made the same way and as reproducibly as the course pictures.
COURSE_IMAGE CalcPitchGrassTexture(int width, int height);

// The bytes of a BMP file of the picture: the 14-byte file header, the
// 40-byte information header (24 bits, no compression, 2835 pixels per
// metre) and the pixel rows, pixels at offset 54.
std::vector<std::uint8_t> CalcBitmapFileBytes(const COURSE_IMAGE& image);

// Writes the six pictures into the folder (which must exist), each through a
// temporary file renamed over the old one. False at the first file that
// cannot be written, with error naming it; files written before stay.
bool WriteCourseTextures(const std::string& folder, std::string* error);
