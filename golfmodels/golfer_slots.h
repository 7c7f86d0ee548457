// The golfer figure's playback slots: which body-model segment each slot shows.
#pragma once

#include <array>

// Segment ids of the golfer body models, in slot order: slot s of the golf
// program's playback buffer holds the pose of segment kGolferSlotSegments[s],
// and the figure's scene definition files hang each object on one of these
// slots by number.
inline constexpr int kGolferSlotCount = 29;
inline constexpr std::array<int, kGolferSlotCount> kGolferSlotSegments = {
    2,   // Head
    3,   // Neck
    4,   // RightTorso
    5,   // LeftTorso
    7,   // TorsoUp
    8,   // RightPect
    9,   // LeftPect
    10,  // RightShoulderExt
    11,  // LeftShoulderExt
    12,  // RightTopArm
    13,  // LeftTopArm
    14,  // RightUpArm
    15,  // LeftUpArm
    16,  // RightLowArm
    17,  // LeftLowArm
    18,  // RightUpForearm
    19,  // LeftUpForearm
    20,  // RightLowForearm
    21,  // LeftLowForearm
    37,  // Club
    22,  // Waist
    23,  // Hip
    24,  // RightThigh
    25,  // LeftThigh
    26,  // RightCalf
    27,  // LeftCalf
    28,  // RightFoot
    29,  // LeftFoot
    6,   // TorsoLow
};
