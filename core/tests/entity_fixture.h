// Fixtures shared by the multibody entity tests: owned plain entities, rotations, comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "core/derived_vectors.h"
#include "core/geometric_entity.h"
#include "core/mat33.h"
#include "core/vector3.h"

namespace entity_test {

// Plain entities with stable addresses, to serve as operands. Point() makes a
// point; Direction() makes a vector entity (IsPoint false) holding the value.
class Entities {
 public:
  GEOMETRIC_ENTITY* Point(double x, double y, double z, const char* name = "") {
    GEOMETRIC_ENTITY& e = m_points.emplace_back(LABEL(name, 0));
    e.SetPosition(x, y, z);
    return &e;
  }
  CONSTANT_VECTOR* Direction(double x, double y, double z, const char* name = "") {
    CONSTANT_VECTOR& v = m_vectors.emplace_back(LABEL(name, 0));
    v.m_constant.Set(x, y, z);
    v.SetPosition(x, y, z);
    return &v;
  }

 private:
  std::deque<GEOMETRIC_ENTITY> m_points;
  std::deque<CONSTANT_VECTOR> m_vectors;
};

// Absolute below 1, relative above.
inline double Tolerance(double expected, double base = 1e-12) {
  return base * std::max(1.0, std::fabs(expected));
}

inline void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, double base = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance(expected.x, base));
  EXPECT_NEAR(actual.y, expected.y, Tolerance(expected.y, base));
  EXPECT_NEAR(actual.z, expected.z, Tolerance(expected.z, base));
}

inline void ExpectNear(const MAT33& actual, const MAT33& expected, double base = 1e-12) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(actual(r, c), expected(r, c), Tolerance(expected(r, c), base))
          << "element " << r << c;
}

inline MAT33 Identity() {
  MAT33 m;
  m.SetDiagonal(1.0, 1.0, 1.0);
  return m;
}

inline VECTOR3 Times(const MAT33& m, VECTOR3 v) { return m.Transform(v); }

// Rodrigues: rotation by angle (rad) about the unit axis k, right-handed.
inline MAT33 Rotation(const VECTOR3& k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  MAT33 m;
  m.Set(c + k.x * k.x * t, k.x * k.y * t - k.z * s, k.x * k.z * t + k.y * s,  //
        k.x * k.y * t + k.z * s, c + k.y * k.y * t, k.y * k.z * t - k.x * s,  //
        k.x * k.z * t - k.y * s, k.y * k.z * t + k.x * s, c + k.z * k.z * t);
  return m;
}

inline VECTOR3 RandomUnit(std::mt19937& rng) {
  std::normal_distribution<double> normal(0.0, 1.0);
  for (;;) {
    const VECTOR3 v{normal(rng), normal(rng), normal(rng)};
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (n > 1e-3) return {v.x / n, v.y / n, v.z / n};
  }
}

inline MAT33 RandomRotation(std::mt19937& rng) {
  std::uniform_real_distribution<double> angle(-3.1, 3.1);
  return Rotation(RandomUnit(rng), angle(rng));
}

}  // namespace entity_test
