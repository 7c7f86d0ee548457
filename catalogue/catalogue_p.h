// Helpers shared inside the catalogue module: the calibration and soccer tables, point-list scans.
#pragma once

#include <span>
#include <string_view>

namespace catalogue {

struct CALIBRATION_RECORD {
  int id;
  int calibrationId;
};

std::span<const CALIBRATION_RECORD> CalibrationTable();
// Ids of the soccer program's catalogue in its slot order.
std::span<const int> SoccerModelIds();

// The index that follows the whole-token name lowerName in the point list, or
// -2 when there is none or the token after the match is not a number (the
// query matched an index). A match counts at the start of the list or after a
// space and must be followed by a space; repeated and trailing spaces are
// tolerated.
int FindPointIndexInList(std::string_view pointList, std::string_view lowerName);
// The name token in front of the index token equal to index; empty when none.
std::string_view FindPointNameInList(std::string_view pointList, int index);

}  // namespace catalogue
