// The soccer figure's playback slots: which body-model segment each slot shows.
#pragma once

#include <array>

// Segment ids of the soccer body models, in slot order: slot s of the soccer
// program's playback buffer holds the pose of segment kSoccerSlotSegments[s],
// and the figure's scene definition file hangs each object on one of these
// slots by number.
inline constexpr int kSoccerSlotCount = 25;
inline constexpr std::array<int, kSoccerSlotCount> kSoccerSlotSegments = {
    2,   // head
    3,   // neck (the head's body)
    6,   // lower trunk
    12,  // right upper arm, top
    13,  // left upper arm, top
    14,  // right upper arm
    15,  // left upper arm
    16,  // right upper arm, stretched to its length
    17,  // left upper arm, stretched to its length
    18,  // right forearm, upper part
    19,  // left forearm, upper part
    20,  // right forearm, lower part
    21,  // left forearm, lower part
    23,  // hips
    24,  // right thigh
    25,  // left thigh
    26,  // right shank
    27,  // left shank
    28,  // right foot
    29,  // left foot
    30,  // right shoulder
    31,  // left shoulder
    32,  // lower trunk of the skeleton
    33,  // middle trunk
    34,  // upper trunk
};
