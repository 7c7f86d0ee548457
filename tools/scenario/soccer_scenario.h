// The soccer program's scenario: the ground and grid objects and the grass picture, made by program.
#pragma once

#include <string>

#include "tools/scenario/qmbxf_writer.h"

// The grid's half width and line spacing in its own units (millimetres
// before the program scales it by 1.5 x 1.2 = 1.8: 4.5 m and 0.45 m).
inline constexpr int kGridHalfWidth = 2500;
inline constexpr int kGridSpacing = 250;
// The grass picture's side in pixels.
inline constexpr int kGrassSize = 256;

// The ground ("suelo.vof"): the unit square 0..1 in x and y at z = 0 as one
// quad, counter-clockwise seen from +z, normal +z, texture coordinates 0..1
// over it and the grass picture "hierba.bmp" (beside the file) as its
// texture, material "sueloGrass" of a mid green. The program scales it by
// 9000, turns it a quarter turn about x (-90 degrees) and moves it by
// (-4500, 0, 4500): a 9 x 9 m ground in x and z around the ground origin,
// facing +y.
QMBXF_OBJECT CalcGroundObject();

// The grid ("grid.vof"): a square of kGridHalfWidth either way of the
// origin in x and y at z = 0, cut into quads kGridSpacing wide, one surface,
// normal +z, material "gridLines" of a light grey. Drawn as wireframe, the
// quads' edges are the grid's lines.
QMBXF_OBJECT CalcGridObject();

// Writes "suelo.vof", "grid.vof" and "hierba.bmp" (the pitch grass picture
// of tools/course, kGrassSize square, 24 bits, 40-byte header) into the
// folder (which must exist), each through a temporary file renamed over the
// old one. False at the first file that cannot be written, with error
// naming it; files written before stay.
bool WriteSoccerScenario(const std::string& folder, std::string* error);
