// BODY_POINT_NAMES: the names of the eighteen body and club points whose paths can be traced.
#pragma once

#include <array>

#include "core/str.h"

// Lower case with underscores, used exactly as written: index i is entry i
// of the trace-point table and of the document's trace-point marks, and
// the name is the marker's and its trace's. Built before main, in index
// order; never changed.
constexpr int kBodyPointNameCount = 18;
extern const std::array<STRING, kBodyPointNameCount> BODY_POINT_NAMES;
