// DOUBLE_PAIR: two doubles that one instruction adds or multiplies.
#pragma once

#include <cstring>

// Two independent lanes of double arithmetic (the compiler's vector
// extension: one SSE2 instruction on x86-64, two scalar ones elsewhere).
// Every operation rounds each lane as the scalar operation would: +, -, *
// and / of pairs give bit for bit the two scalar results, so code may keep
// two unrelated sums in one pair without changing any value. A scalar
// operand stands for the pair of it in both lanes.
using DOUBLE_PAIR = double __attribute__((vector_size(16)));

// Two consecutive doubles from memory, and back (no alignment needed).
inline DOUBLE_PAIR LoadPair(const double* p) {
  DOUBLE_PAIR v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void StorePair(double* p, DOUBLE_PAIR v) { std::memcpy(p, &v, sizeof v); }
inline DOUBLE_PAIR MakePair(double a, double b) { return DOUBLE_PAIR{a, b}; }
