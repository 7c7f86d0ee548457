// The soccer program's artwork, drawn in code and registered with the kit by resource id.
#pragma once

#include "soccerapp/program/SoccerFrameTable.h"

// The soccer program's bitmaps (cells of 59 x 54; each palette holds its n
// normal looks, then the n pressed ones, side by side):
//   207  camera views 590 x 54: Right, Face On, Overhead, Left, Behind
//   209  positions 354 x 54: Start, Impact, End
//   252  trace points 236 x 54: Trace Points, Delete All Traces
//   220, 222  the Welcome dialog's choices 120 x 80 (a kick from the disk, a model kick)
//   275  the program's logo 72 x 28 for "Powered by"
// Backgrounds and bevels use the colours CKitBitmaps::LoadMapped maps.
constexpr int kSoccerCellWidth = 59;
constexpr int kSoccerCellHeight = 54;
constexpr int kSoccerMyKick = 220;
constexpr int kSoccerModelKick = 222;
constexpr int kSoccerLogo = 275;

// Registers them with CKitBitmaps (once before the main frame is made).
void RegisterSoccerBitmaps();
