// Foot-contact detection: per-frame contact flags of heel and toe points, their smoothing, and strike and toe-off frames.
#pragma once

#include <vector>

class TRAJECTORY3D;

// Contact flags: one per frame (0-based), true while the point is on the
// ground. Strike and toe-off frames are 0-based frame indices in increasing
// order. Trajectories are in millimetres, y vertical.

// Flags the frames whose speed (central differences, mm per frame) is below
// fraction x the mean speed. False, flags unchanged, when the point never
// moves at 0.7 mm per frame or more, or has fewer than 3 frames.
bool ContactFlags(const TRAJECTORY3D& point, std::vector<bool>& flags, double fraction);
// Clears the flags of frames more than 50 mm above the point's lowest frame;
// nothing when the flag count differs from the frame count.
void HeightFilter(const TRAJECTORY3D& point, std::vector<bool>& flags);
// Keeps a frame in contact only when it and its two neighbours on each side
// are (the first and last five frames copy their nearest tested frame; lists
// under 11 frames skip this), then fills interruptions shorter than 10
// frames that end in contact.
void SmoothFlags(std::vector<bool>& flags);
// Contact flags of a heel and a toe with fraction 0.3, height-filtered when
// asked, then smoothed; false (flags cleared) when either point has none.
bool DetectContacts(const TRAJECTORY3D& heel, const TRAJECTORY3D& toe, std::vector<bool>& heelFlags,
                    std::vector<bool>& toeFlags, bool heightCheck);
// Strikes (2 frames before contact is first seen) and toe-offs (3 frames
// after the foot is first seen in the air), alternating, a strike at least
// 2 x gap after the previous strike and gap after the previous toe-off, and
// the same for toe-offs. Nothing when the four lists differ in length.
void FindStrikesAndToeOffs(const std::vector<bool>& heel, const std::vector<bool>& toe,
                           const std::vector<bool>& otherHeel, const std::vector<bool>& otherToe,
                           std::vector<int>& strikes, std::vector<int>& toeOffs, int gap);
