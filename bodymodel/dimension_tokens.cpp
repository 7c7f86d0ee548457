// Reading the value tokens of a figure's scene definition: dimension keywords matched by prefix, ratios, plain numbers.
#include "bodymodel/dimension_tokens.h"

#include <charconv>
#include <cmath>
#include <string>

#include "bodymodel/animated_model.h"

double CalcDimensionRatio(bool ok, double value, double reference) {
  if (!ok || !(reference > 0.0) || !std::isfinite(value)) return 1.0;
  return value / reference;
}

double CalcModelRatio(ANIMATED_MODEL* model, int id, double reference) {
  double v = 0.0;
  const bool ok = model != nullptr && model->GetNumericalValue(id, &v);
  return CalcDimensionRatio(ok, v, reference);
}

bool ReadDimensionNumber(const char* token, double* value) {
  const char* end = token + std::char_traits<char>::length(token);
  const char* first = token;
  if (*first == '+') {
    ++first;                          // from_chars takes no plus sign
    if (*first == '-') return false;  // one sign only: "+-1" is no number
  }
  double number = 0.0;
  const std::from_chars_result r = std::from_chars(first, end, number);
  if (r.ec != std::errc() || r.ptr != end || first == end || !std::isfinite(number)) return false;
  *value = number;
  return true;
}
