// The Summary's ten rows of a kick: their titles and one document's column of values from its body model.
#pragma once

#include <string>
#include <vector>

class ANIMATED_MODEL;

inline constexpr int kSummaryRowCount = 10;

// "Max COG Height", "COG at impact", ..., "Hips Index".
const std::vector<std::string>& GetSummaryRowTitles();

// The column of one kick, every value "%2.2f" in the body model's own units
// (millimetres, metres per second):
// 0 the largest height (y) of the centre of gravity (body point 22) over all
//   frames, starting from 0.00 (so all-negative heights give "0.00");
// 1 the centre of gravity's height at the key frame;
// 2-4 the speed of the kicking side's shoulder (14 right-footed, 15 left),
//   elbow (16/17) and wrist (18/19) at the key frame;
// 5-9 "n/a": no value of the body models answers them.
// keyFrame counts from 0 (the document's key frame); the body model is asked
// for keyFrame + 1. A row whose body-model call fails (or gives a value that
// is not finite) shows "n/a"; so does every row without a model.
std::vector<std::string> MakeSummaryColumn(ANIMATED_MODEL* model, int keyFrame);

// "%2.2f", or "n/a" for a value that is not finite.
std::string FormatSummaryValue(double value);
