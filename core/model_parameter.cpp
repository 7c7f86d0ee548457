// MODEL_PARAMETER and its five kinds.
#include "core/model_parameter.h"

#include <cmath>
#include <initializer_list>

#include "core/entity_math.h"
#include "core/geometric_entity.h"

using namespace orvex::detail;

namespace {

template <typename T>
void RequireOperands(std::initializer_list<const T*> operands) {
  for (const T* p : operands)
    if (!p) RaiseModelError(-2);
}

template <typename T>
bool AnyMissing(std::initializer_list<const T*> operands) {
  for (const T* p : operands)
    if (p->m_missing) return true;
  return false;
}

}  // namespace

MODEL_PARAMETER::MODEL_PARAMETER() = default;

MODEL_PARAMETER::MODEL_PARAMETER(const LABEL& name) : m_name(name) {}

MODEL_PARAMETER::~MODEL_PARAMETER() = default;

void MODEL_PARAMETER::Compute() {}

DISTANCE_PARAMETER::DISTANCE_PARAMETER(const LABEL& name) : MODEL_PARAMETER(name) {}

// |P1 - P2|
void DISTANCE_PARAMETER::Compute() {
  RequireOperands<GEOMETRIC_ENTITY>({m_p1, m_p2});
  m_missing = AnyMissing<GEOMETRIC_ENTITY>({m_p1, m_p2});
  if (m_missing) return;
  m_value = Norm(m_p1->m_position - m_p2->m_position);
}

WEIGHTED_SUM_PARAMETER::WEIGHTED_SUM_PARAMETER(const LABEL& name) : MODEL_PARAMETER(name) {}

// B w2 + A w1
void WEIGHTED_SUM_PARAMETER::Compute() {
  RequireOperands<MODEL_PARAMETER>({m_a, m_b});
  m_missing = AnyMissing<MODEL_PARAMETER>({m_a, m_b});
  if (m_missing) return;
  m_value = m_b->m_value * m_w2 + m_a->m_value * m_w1;
}

LEG_PARAMETER::LEG_PARAMETER(const LABEL& name) : MODEL_PARAMETER(name) {}

// q = A^2 - B^2; sqrt(q) when q > 0, else 0
void LEG_PARAMETER::Compute() {
  RequireOperands<MODEL_PARAMETER>({m_a, m_b});
  m_missing = AnyMissing<MODEL_PARAMETER>({m_a, m_b});
  if (m_missing) return;
  const double q = m_a->m_value * m_a->m_value - m_b->m_value * m_b->m_value;
  m_value = q > 0.0 ? std::sqrt(q) : 0.0;
}

PROJECTED_DISTANCE_PARAMETER::PROJECTED_DISTANCE_PARAMETER(const LABEL& name)
    : MODEL_PARAMETER(name) {}

// |(P1 - P2) . unit(V)|
void PROJECTED_DISTANCE_PARAMETER::Compute() {
  RequireOperands<GEOMETRIC_ENTITY>({m_p1, m_p2, m_v});
  m_missing = AnyMissing<GEOMETRIC_ENTITY>({m_p1, m_p2, m_v});
  if (m_missing) return;
  const VECTOR3 v = Unit(m_v->m_position);
  m_value = std::fabs(Dot(m_p1->m_position - m_p2->m_position, v));
}

TRIANGLE_HEIGHT_PARAMETER::TRIANGLE_HEIGHT_PARAMETER(const LABEL& name) : MODEL_PARAMETER(name) {}

// Law of cosines: g = (C^2 - B^2 - A^2) * (-0.5) / A / B, the cosine between
// sides A and B, limited to [-1, 1] (not a number counts as 1);
// height = sqrt(1 - g^2) * B.
void TRIANGLE_HEIGHT_PARAMETER::Compute() {
  RequireOperands<MODEL_PARAMETER>({m_a, m_b, m_c});
  m_missing = AnyMissing<MODEL_PARAMETER>({m_a, m_b, m_c});
  if (m_missing) return;
  const double a = m_a->m_value, b = m_b->m_value, c = m_c->m_value;
  if (a == 0.0 || b == 0.0) {
    m_value = 0.0;  // the cosine has no value; the limits below would give 0 as well
    return;
  }
  double g = (c * c - b * b - a * a) * (-0.5) / a / b;
  if (!(g <= 1.0)) g = 1.0;
  if (g < -1.0) g = -1.0;
  m_value = std::sqrt(1.0 - g * g) * b;
}
