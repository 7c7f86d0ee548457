// The golf program's artwork, drawn in code and registered with the kit by resource id.
#pragma once

// The golf program's bitmaps:
//   207  camera views 472 x 54: eight 59 x 54 images (Down The Line, Face On,
//        Overhead, From The Target), the four normal looks, then the pressed ones
//   209  swing positions 472 x 54 (Start, Top, Impact, End), laid out as 207
//   220, 236  the Welcome dialog's choices 120 x 80 (my swing from the disk, a model swing)
//   279  the program's logo 72 x 28 for "Powered by"
// Backgrounds and bevels use the colours CKitBitmaps::LoadMapped maps.
constexpr int kGolfCameraViews = 207;
constexpr int kGolfSwingPositions = 209;
constexpr int kGolfMySwing = 220;
constexpr int kGolfModelSwing = 236;
constexpr int kGolfLogo = 279;

// Registers them with CKitBitmaps (once before the main frame is made).
void RegisterGolfBitmaps();
