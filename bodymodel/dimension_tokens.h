// Reading the value tokens of a figure's scene definition: dimension keywords matched by prefix, ratios, plain numbers.
#pragma once

#include <strings.h>

#include <cstddef>

class ANIMATED_MODEL;

// The first row of table whose keyword matches the token's first `compared`
// characters without case (rows are tried in order), null when none does.
// A row has `keyword` (const char*) and `compared` (int).
template <typename ROW, std::size_t N>
const ROW* FindDimensionKeyword(const ROW (&table)[N], const char* token) {
  for (const ROW& row : table) {
    if (strncasecmp(token, row.keyword, std::size_t(row.compared)) == 0) return &row;
  }
  return nullptr;
}

// The subject's value over the reference figure's; 1 (the reference size)
// when the value is missing or not finite, or the reference is not a
// positive length.
double CalcDimensionRatio(bool ok, double value, double reference);

// The model's numerical value `id` over reference, as CalcDimensionRatio.
double CalcModelRatio(ANIMATED_MODEL* model, int id, double reference);

// The whole token as a finite decimal number (one optional sign); value is
// written only when it is one.
bool ReadDimensionNumber(const char* token, double* value);
