// BODY_POINT_NAMES: the names of the eighteen body and club points whose paths can be traced.
#include "golfapp/BodyPointNames.h"

const std::array<STRING, kBodyPointNameCount> BODY_POINT_NAMES = {
    STRING("right_foot"),     STRING("left_foot"),      STRING("right_ankle"), STRING("left_ankle"),
    STRING("right_knee"),     STRING("left_knee"),      STRING("right_hip"),   STRING("left_hip"),
    STRING("back_hip"),       STRING("right_shoulder"), STRING("left_shoulder"), STRING("right_elbow"),
    STRING("left_elbow"),     STRING("right_wrist"),    STRING("left_wrist"),  STRING("club_grip"),
    STRING("club_head"),      STRING("top_head"),
};
