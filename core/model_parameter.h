// MODEL_PARAMETER: a scalar measure of the multibody model, and its five kinds.
#pragma once

#include "core/label.h"

class GEOMETRIC_ENTITY;

// A segment length, width or height recomputed every frame from points,
// directions or earlier parameters, in the length unit of the positions (mm for
// the built-in models). When an operand is missing, Compute sets m_missing and
// leaves m_value at the last complete frame's value. m_statistic (0 mean,
// 1 maximum, 2 minimum, 3 first valid) tells the body model how to reduce the
// values over the frames.
//
// The plain class computes nothing and is copied as a per-frame snapshot
// (statistic, name, value, missing) by the body model. The kinds hold public,
// non-owning operands stored by the model-definition reader; Compute with an
// operand never bound raises ERROR_EXCEPTION -2 and changes nothing.
class MODEL_PARAMETER {
 public:
  MODEL_PARAMETER();
  explicit MODEL_PARAMETER(const LABEL& name);
  MODEL_PARAMETER(const MODEL_PARAMETER&) = default;
  MODEL_PARAMETER& operator=(const MODEL_PARAMETER&) = default;
  virtual ~MODEL_PARAMETER();

  virtual void Compute();

  int m_statistic = 0;
  LABEL m_name;
  double m_value = 0.0;
  unsigned char m_missing = 0;
};

// Method 1: |P1 - P2|.
class DISTANCE_PARAMETER : public MODEL_PARAMETER {
 public:
  explicit DISTANCE_PARAMETER(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
};

// Method 2: A w1 + B w2.
class WEIGHTED_SUM_PARAMETER : public MODEL_PARAMETER {
 public:
  explicit WEIGHTED_SUM_PARAMETER(const LABEL& name);
  void Compute() override;

  const MODEL_PARAMETER* m_a = nullptr;
  double m_w1 = 0.0;
  const MODEL_PARAMETER* m_b = nullptr;
  double m_w2 = 0.0;
};

// Method 3: sqrt(A^2 - B^2), the other leg of a right triangle of hypotenuse A;
// 0 when B >= A.
class LEG_PARAMETER : public MODEL_PARAMETER {
 public:
  explicit LEG_PARAMETER(const LABEL& name);
  void Compute() override;

  const MODEL_PARAMETER* m_a = nullptr;
  const MODEL_PARAMETER* m_b = nullptr;
};

// Method 4: |(P1 - P2) . unit(V)|; a zero V raises 9002.
class PROJECTED_DISTANCE_PARAMETER : public MODEL_PARAMETER {
 public:
  explicit PROJECTED_DISTANCE_PARAMETER(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
};

// Method 5: the height over side A of the triangle with sides A, B, C; 0 when
// the sides make no triangle or A or B is zero.
class TRIANGLE_HEIGHT_PARAMETER : public MODEL_PARAMETER {
 public:
  explicit TRIANGLE_HEIGHT_PARAMETER(const LABEL& name);
  void Compute() override;

  const MODEL_PARAMETER* m_a = nullptr;
  const MODEL_PARAMETER* m_b = nullptr;
  const MODEL_PARAMETER* m_c = nullptr;
};
