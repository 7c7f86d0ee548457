// Worked numeric examples of the derived points, derived vectors and model parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/derived_points.h"
#include "core/derived_vectors.h"
#include "core/mat33.h"
#include "core/model_parameter.h"
#include "core/tests/entity_fixture.h"

using entity_test::Entities;

namespace {

// Lets the expected values below be written in closed form from angles in radians.
constexpr double kPi = 3.141592653589793;

// One row of the example table. The test hands run a fresh Entities and compares the returned
// vector with expected, component by component, within 1e-12 (relative for values above 1). A row
// that computes several frames is judged on its last frame only, so the earlier frames serve to
// build up the state that the last one depends on.
struct Example {
  // Goes into the trace of the running test, so a failure names its row.
  const char* what;
  // Builds its entities, computes (possibly over several frames) and returns
  // the last result; a parameter's value comes back in x.
  std::function<VECTOR3(Entities&)> run;
  // For a parameter the value sits in x, and y and z are 0 on both sides.
  VECTOR3 expected;
};

// Wraps a parameter's value so that it fits the vector table. It is used for both the computed and
// the expected side, which makes y and z agree trivially.
VECTOR3 Scalar(double v) { return {v, 0.0, 0.0}; }

// P1 = (0,0,0), P2 = (10,0,0), V = (0,1,0), distance d.
VECTOR3 Isosceles(Entities& e, double d) {
  // With d = 0 the rows expect the midpoint (5,0,0). With d = 5 the point moves 2.5 back towards
  // P1 and 0.25 sqrt(75), about 2.165, to the side opposite to V.
  ISOSCELES_POINT p(LABEL("IsoP", 0));
  p.m_p1 = e.Point(0, 0, 0);
  p.m_p2 = e.Point(10, 0, 0);
  p.m_v = e.Direction(0, 1, 0);
  p.m_d = d;
  p.Compute();
  return p.m_position;
}

// P3 is (0, p3y, 0), so the sign of p3y picks the side of the second axis. The third axis is the
// cross product of the first two and therefore flips with it: p3y = 1 gives (1,2,3) and p3y = -1
// gives (1,-2,-3).
VECTOR3 Triad(Entities& e, double p3y) {
  TRIAD_POINT p(LABEL("TriadP", 0));
  p.m_p1 = e.Point(0, 0, 0);
  p.m_p2 = e.Point(1, 0, 0);
  p.m_p3 = e.Point(0, p3y, 0);
  // Three different distances, so that a mix-up between the axes changes the result.
  p.m_d1 = 1;
  p.m_d2 = 2;
  p.m_d3 = 3;
  p.Compute();
  return p.m_position;
}

// Circle of radius 5 about z through centre C, sphere about P1 of radius sqrt(50):
// the two solutions lie at +-60 degrees around C from P1's side.
struct SphereCircleSetup {
  // The setup keeps pointers to its operands so that a row can move them between two calls of
  // Compute. The Entities object owns them and must outlive the setup.
  SPHERE_CIRCLE_POINT point{LABEL("CircleP", 0)};
  GEOMETRIC_ENTITY* p1;
  GEOMETRIC_ENTITY* p2;
  CONSTANT_VECTOR* v;
  SphereCircleSetup(Entities& e, double cy) {
    // P1 lies 5 above the circle's plane. The circle point nearest to it is 5 away and the
    // farthest is sqrt(125), about 11.2, so a radius of sqrt(50) cuts the circle twice. Check:
    // from (5,cy,5) to (2.5, cy + 4.33, 0) the squares 6.25 + 18.75 + 25 add up to 50.
    p1 = e.Point(5, cy, 5);
    p2 = e.Point(0, cy, 0);
    v = e.Direction(0, 0, 1);
    point.m_p1 = p1;
    point.m_d1 = std::sqrt(50.0);
    point.m_p2 = p2;
    point.m_v = v;
    point.m_d2 = 5.0;
  }
};

// Returns the direction reached after turning from V2 = x towards V1 = y by the fraction d of V3's
// angle. Each entry of v3Angles is one frame on the same vector object, so the angle of one frame
// carries over to the next. The expected results are (cos(d angle), sin(d angle), 0).
VECTOR3 AngleFraction(Entities& e, double d, const std::vector<double>& v3Angles,
                      bool resetBeforeLast) {
  ANGLE_FRACTION_VECTOR v(LABEL("FracV", 0));
  v.m_v1 = e.Direction(0, 1, 0);
  v.m_v2 = e.Direction(1, 0, 0);
  CONSTANT_VECTOR* v3 = e.Direction(1, 0, 0);
  v.m_v3 = v3;
  v.m_d = d;
  for (size_t i = 0; i < v3Angles.size(); ++i) {
    // The length of 2 must not show in the result, which is a unit vector. This also replaces the
    // starting value of V3 before the first Compute.
    v3->SetPosition(2.0 * std::cos(v3Angles[i]), 2.0 * std::sin(v3Angles[i]), 0.0);
    // Setting the flag just before the last frame makes that frame forget the earlier angles, so
    // it takes the raw angle instead of the continued one.
    if (resetBeforeLast && i + 1 == v3Angles.size()) v.m_firstFrame = 1;
    v.Compute();
  }
  return v.m_position;
}

// Method 10 with lines P1-P2 along x and P3-P4 at lineAngle (degrees) in the xy plane.
VECTOR3 Hinge(Entities& e, double a1, double a2, double lineAngle, const VECTOR3& reference) {
  // P2 and P4 both lie at the origin, so the two lines are (4,0,0) and a line of length 3 at
  // lineAngle to it. For the angles used here their cross product points along +z.
  HINGE_AXIS_VECTOR v(LABEL("HingeV", 0));
  v.m_p1 = e.Point(4, 0, 0);
  v.m_p2 = e.Point(0, 0, 0);
  v.m_p3 = e.Point(3 * std::cos(lineAngle * kPi / 180), 3 * std::sin(lineAngle * kPi / 180), 0);
  v.m_p4 = e.Point(0, 0, 0);
  v.m_v = e.Direction(reference.x, reference.y, reference.z);
  // The limits a1 and a2 are handed over as sines, not as angles. The factor turns degrees into
  // radians.
  v.m_sinAngle1 = std::sin(a1 * 0.017453292519943295);
  v.m_sinAngle2 = std::sin(a2 * 0.017453292519943295);
  v.Compute();
  return v.m_position;
}

VECTOR3 Blend(Entities& e, double w) {
  BLEND_VECTOR v(LABEL("BlendV", 0));
  v.m_v1 = e.Direction(0, 3, 0);
  v.m_v2 = e.Direction(0, 0, 2);
  // The rows with 1.5 and -0.2 expect the limits 1 and 0. An unlimited 1.5 would give the
  // direction of (0, 4.5, -1) instead of (0, 1, 0).
  v.SetWeight(w);
  v.Compute();
  return v.m_position;
}

// Returns a pointer into store. The caller must reserve room for all its values first, because a
// reallocation in a later emplace_back would leave the earlier pointers dangling.
MODEL_PARAMETER* Value(std::vector<MODEL_PARAMETER>& store, double value) {
  MODEL_PARAMETER& p = store.emplace_back();
  p.m_value = value;
  return &p;
}

// The remaining leg of a right triangle with hypotenuse a and leg b, sqrt(a a - b b): 5 and 3 give
// 4. For 3 and 5 the difference is -16 and the row expects 0 rather than a NaN.
double Leg(double a, double b) {
  // Declared before the parameter that points into it, so it is destroyed after that parameter.
  std::vector<MODEL_PARAMETER> store;
  store.reserve(2);
  LEG_PARAMETER p(LABEL("LegPAR", 0));
  p.m_a = Value(store, a);
  p.m_b = Value(store, b);
  p.Compute();
  return p.m_value;
}

// The height over side a is twice the area divided by a. For 4, 5, 3 the area is 6 and the height
// 12 / 4 = 3. Sides 2, 2, 5 cannot close and a zero side would divide by zero, so both rows expect
// 0.
double TriangleHeight(double a, double b, double c) {
  std::vector<MODEL_PARAMETER> store;
  store.reserve(3);
  TRIANGLE_HEIGHT_PARAMETER p(LABEL("HeightPAR", 0));
  p.m_a = Value(store, a);
  p.m_b = Value(store, b);
  p.m_c = Value(store, c);
  p.Compute();
  return p.m_value;
}

// The share of the normal in the method 10 blend when a1 = 0, a2 = 20 and the lines stand at 10
// degrees: 0.17365 / 0.34202, about 0.5077. It grows with the sine of the angle, not with the
// angle itself.
const double kBlend10 = std::sin(10 * kPi / 180) / std::sin(20 * kPi / 180);
// Each non-zero component of the unit vector along (0,1,1).
const double kHalfRoot2 = std::sqrt(0.5);

// The expected values use the constants above, which are set at run time in the order of
// definition. The table must therefore stay below them.
const Example kExamples[] = {
    // Derived points.
    {"method 1, P1 = P2, d = 1: midpoint of P2 and P3",
     [](Entities& e) {
       MIDPOINT_RATIO_POINT p(LABEL("MidP", 0));
       // Both operands are the same entity, so the midpoint with P3 is ((2 + 4) / 2, (0 + 2) / 2,
       // 0) = (3, 1, 0).
       p.m_p1 = p.m_p2 = e.Point(2, 0, 0);
       p.m_p3 = e.Point(4, 2, 0);
       p.m_d = 1;
       p.Compute();
       return p.m_position;
     },
     {3, 1, 0}},
    {"method 1, d = 0: P1",
     [](Entities& e) {
       // The distance is not set here, so the row also relies on a new point starting with d = 0.
       MIDPOINT_RATIO_POINT p(LABEL("MidP", 0));
       p.m_p1 = e.Point(-1, 5, 7);
       p.m_p2 = e.Point(2, 0, 0);
       p.m_p3 = e.Point(4, 2, 0);
       p.Compute();
       return p.m_position;
     },
     {-1, 5, 7}},
    {"method 2: P + d V, V not normalised",
     [](Entities& e) {
       OFFSET_POINT p(LABEL("OffP", 0));
       p.m_p = e.Point(1, 1, 1);
       p.m_v = e.Direction(0, 2, 0);
       // 1 + 3 * 2 = 7 in y. A normalised V would give 4.
       p.m_d = 3;
       p.Compute();
       return p.m_position;
     },
     {1, 7, 1}},
    {"method 3, P3 = (0,1,0)", [](Entities& e) { return Triad(e, 1); }, {1, 2, 3}},
    {"method 3, P3 = (0,-1,0) flips the second and third axes",
     [](Entities& e) { return Triad(e, -1); },
     {1, -2, -3}},
    {"method 4: foot of the perpendicular",
     [](Entities& e) {
       PROJECTED_POINT p(LABEL("FootP", 0));
       p.m_p1 = e.Point(0, 0, 0);
       p.m_p2 = e.Point(3, 4, 5);
       // The length of V must cancel out. (P2 - P1) . V is 10, and 10 / |V|^2 times V gives 5 in
       // z.
       p.m_v = e.Direction(0, 0, 2);
       p.Compute();
       return p.m_position;
     },
     {0, 0, 5}},
    {"method 5: P + d1 u1 + d2 u2 + d3 (u1 x u2)",
     [](Entities& e) {
       DIRECTION_PAIR_POINT p(LABEL("PairP", 0));
       p.m_p = e.Point(1, 0, 0);
       // V1 and V2 have lengths 2 and 3 but count as unit directions here: (1,0,0) + 1 (1,0,0) + 2
       // (0,1,0) + 3 (0,0,1) = (2,2,3).
       p.m_v1 = e.Direction(2, 0, 0);
       p.m_v2 = e.Direction(0, 3, 0);
       p.m_d1 = 1;
       p.m_d2 = 2;
       p.m_d3 = 3;
       p.Compute();
       return p.m_position;
     },
     {2, 2, 3}},
    {"method 6, d = 0: midpoint of P1 and P2",
     [](Entities& e) { return Isosceles(e, 0); },
     {5, 0, 0}},
    {"method 6, d = 5: offset 0.25 sqrt(75) against V",
     [](Entities& e) { return Isosceles(e, 5); },
     {2.5, -0.25 * std::sqrt(75.0), 0}},
    {"method 7, P1 - P2 along global y uses global z",
     [](Entities& e) {
       SIDE_OFFSET_POINT p(LABEL("SideP", 0));
       // P1 - P2 lies along y, the special case in which the offset of 2 goes along global z,
       // starting from P1.
       p.m_p1 = e.Point(0, 1, 0);
       p.m_p2 = e.Point(0, 0, 0);
       p.m_d = 2;
       p.Compute();
       return p.m_position;
     },
     {0, 1, 2}},
    {"method 8, first frame: the solution nearer to the origin",
     [](Entities& e) {
       // With the centre at y = 10 the solutions have y of about 14.33 and 5.67, so the distance
       // to the origin decides clearly.
       SphereCircleSetup s(e, 10);
       s.point.Compute();
       return s.point.m_position;
     },
     {2.5, 10 - 2.5 * std::sqrt(3.0), 0}},
    {"method 8, next frame with the normal reversed: the solution nearer to the previous one",
     [](Entities& e) {
       SphereCircleSetup s(e, 10);
       s.point.Compute();
       // The circle stays where it is, but n x (P1 - P2) now points to the other side, which swaps
       // the roles of the two solutions. The point must stay put all the same.
       s.v->SetPosition(0, 0, -1);
       s.point.Compute();
       return s.point.m_position;
     },
     {2.5, 10 - 2.5 * std::sqrt(3.0), 0}},
    {"method 8, tie on the first frame keeps the solution along n x (P1 - P2)",
     [](Entities& e) {
       // With the centre at the origin both solutions are equally far from it. The tie goes to the
       // side of n x (P1 - P2) = (0,0,1) x (5,0,5) = (0,5,0), so y is positive.
       SphereCircleSetup s(e, 0);
       s.point.Compute();
       return s.point.m_position;
     },
     {2.5, 2.5 * std::sqrt(3.0), 0}},
    {"method 8, sphere misses the circle: the circle point towards P1",
     [](Entities& e) {
       SphereCircleSetup s(e, 0);
       // The nearest circle point (5,0,0) is about 15 away from here, far beyond the radius of 1
       // set next, so there is no intersection.
       s.p1->SetPosition(20, 0, 1);
       s.point.m_d1 = 1;
       s.point.Compute();
       return s.point.m_position;
     },
     {5, 0, 0}},

    // Derived vectors and their continuity.
    {"vector method 1: unit normal of two lines",
     [](Entities& e) {
       CROSS_PAIR_VECTOR v(LABEL("NormV", 0));
       // (2,0,0) x (0,5,0) = (0,0,10), normalised to (0,0,1).
       v.m_p1 = e.Point(2, 0, 0);
       v.m_p2 = v.m_p4 = e.Point(0, 0, 0);
       v.m_p3 = e.Point(0, 5, 0);
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 1, nearly parallel lines keep the previous direction",
     [](Entities& e) {
       CROSS_PAIR_VECTOR v(LABEL("NormV", 0));
       GEOMETRIC_ENTITY* p3 = e.Point(0, 1, 0);
       v.m_p1 = e.Point(1, 0, 0);
       v.m_p2 = v.m_p4 = e.Point(0, 0, 0);
       v.m_p3 = p3;
       // This frame supplies the direction (0,0,1) that the nearly parallel second frame falls
       // back on.
       v.Compute();
       p3->SetPosition(1, -0.0005, 0);  // product (0, 0, -0.0005) <= 0.001 |a| |b|
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 2: unit((P1 - P2) x V)",
     [](Entities& e) {
       POINT_PAIR_CROSS_VECTOR v(LABEL("PairV", 0));
       v.m_p1 = e.Point(3, 0, 0);
       v.m_p2 = e.Point(0, 0, 0);
       // (3,0,0) x (0,2,0) = (0,0,6), so the result shows the normalisation too.
       v.m_v = e.Direction(0, 2, 0);
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 3: from P2 to P1",
     [](Entities& e) {
       DIRECTION_VECTOR v(LABEL("DirV", 0));
       v.m_p1 = e.Point(0, 0, 0);
       v.m_p2 = e.Point(0, 0, -10);
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 3, points swapped on the next frame: reversed back",
     [](Entities& e) {
       DIRECTION_VECTOR v(LABEL("DirV", 0));
       GEOMETRIC_ENTITY* a = e.Point(0, 0, 0);
       GEOMETRIC_ENTITY* b = e.Point(0, 0, -10);
       v.m_p1 = a;
       v.m_p2 = b;
       v.Compute();
       // The raw direction is now (0,0,-1), against the previous frame's (0,0,1), so the vector is
       // turned round to stay continuous.
       v.m_p1 = b;
       v.m_p2 = a;
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 3, points swapped after a continuity reset: raw sign",
     [](Entities& e) {
       DIRECTION_VECTOR v(LABEL("DirV", 0));
       GEOMETRIC_ENTITY* a = e.Point(0, 0, 0);
       GEOMETRIC_ENTITY* b = e.Point(0, 0, -10);
       v.m_p1 = a;
       v.m_p2 = b;
       v.Compute();
       v.m_p1 = b;
       v.m_p2 = a;
       // Drops the remembered direction, so there is nothing to align with and the raw (0,0,-1)
       // stands.
       v.m_firstFrame = 1;
       v.Compute();
       return v.m_position;
     },
     {0, 0, -1}},
    {"vector method 3, P1 = P2 on a new vector: (1, 0, 0)",
     [](Entities& e) {
       DIRECTION_VECTOR v(LABEL("DirV", 0));
       // One entity serves as both ends, so the difference has zero length and there is no earlier
       // frame to fall back on.
       v.m_p1 = v.m_p2 = e.Point(4, 4, 4);
       v.Compute();
       return v.m_position;
     },
     {1, 0, 0}},
    {"vector method 3, P1 = P2 later: the previous direction",
     [](Entities& e) {
       DIRECTION_VECTOR v(LABEL("DirV", 0));
       GEOMETRIC_ENTITY* p1 = e.Point(4, 4, 0);
       v.m_p1 = p1;
       v.m_p2 = e.Point(4, 4, 4);
       v.Compute();
       // Moves P1 onto P2 after a valid frame. The remembered (0,0,-1) is kept, not the start
       // value (1,0,0).
       p1->SetPosition(4, 4, 4);
       v.Compute();
       return v.m_position;
     },
     {0, 0, -1}},
    {"vector method 4, d = 0: V2",
     [](Entities& e) { return AngleFraction(e, 0.0, {0.7}, false); },
     {1, 0, 0}},
    {"vector method 4, d = 1, V3 in the plane of V1 and V2: V3's direction",
     [](Entities& e) { return AngleFraction(e, 1.0, {0.7}, false); },
     {std::cos(0.7), std::sin(0.7), 0}},
    {"vector method 4, angle continued past pi: 3.0 then -3.0 is 2 pi - 3",
     [](Entities& e) {
       // The angles 3.0 and -3.0 differ by almost a full turn, so the second is read as 2 pi - 3,
       // about 3.283. A quarter of that is 0.821, close to the 0.75 of the frame before, whereas
       // the raw angle would jump to -0.75.
       return AngleFraction(e, 0.25, {3.0, -3.0}, false);
     },
     {std::cos(0.25 * (2 * kPi - 3)), std::sin(0.25 * (2 * kPi - 3)), 0}},
    {"vector method 4, after a continuity reset the raw angle",
     [](Entities& e) {
       return AngleFraction(e, 0.25, {3.0, -3.0}, true);
     },
     {std::cos(-0.75), std::sin(-0.75), 0}},
    {"vector method 5: perpendicular to P3 - P1 towards P2",
     [](Entities& e) {
       PLANE_PERPENDICULAR_VECTOR v(LABEL("PerpV", 0));
       v.m_p1 = e.Point(0, 0, 0);
       // P2 - P1 = (3,4,0) loses its component along x, and the remaining (0,4,0) is normalised.
       v.m_p2 = e.Point(3, 4, 0);
       v.m_p3 = e.Point(1, 0, 0);
       v.Compute();
       return v.m_position;
     },
     {0, 1, 0}},
    {"vector method 6: unit(V1 x V2)",
     [](Entities& e) {
       CROSS_VECTOR v(LABEL("CrossV", 0));
       v.m_v1 = e.Direction(1, 0, 0);
       v.m_v2 = e.Direction(0, 2, 0);
       v.Compute();
       return v.m_position;
     },
     {0, 0, 1}},
    {"vector method 7, w = 0.5",
     [](Entities& e) { return Blend(e, 0.5); },
     {0, 3 / std::sqrt(13.0), 2 / std::sqrt(13.0)}},
    {"vector method 7, w = 1.5 is used as 1", [](Entities& e) { return Blend(e, 1.5); }, {0, 1, 0}},
    {"vector method 7, w = -0.2 is used as 0",
     [](Entities& e) { return Blend(e, -0.2); },
     {0, 0, 1}},
    {"vector method 8: unit(-V)",
     [](Entities& e) {
       OPPOSITE_VECTOR v(LABEL("OppV", 0));
       v.m_v = e.Direction(0, 3, 0);
       v.Compute();
       return v.m_position;
     },
     {0, -1, 0}},
    {"vector method 9: blend without its component along V3",
     [](Entities& e) {
       // The blend (0.5, 0.5, 0) loses its x component along V3, and the remaining (0, 0.5, 0) is
       // normalised to (0,1,0).
       PROJECTED_BLEND_VECTOR v(LABEL("ProjV", 0));
       v.m_v1 = e.Direction(1, 0, 0);
       v.m_v2 = e.Direction(0, 1, 0);
       v.m_v3 = e.Direction(1, 0, 0);
       v.SetWeight(0.5);
       v.Compute();
       return v.m_position;
     },
     {0, 1, 0}},
    {"vector method 10, a1 = a2 = 90: V as it stands",
     [](Entities& e) {
       // The lines stand at 60 degrees, below a1, so the reference comes back with its length of 2
       // intact.
       return Hinge(e, 90, 90, 60, {0, 0, 2});
     },
     {0, 0, 2}},
    {"vector method 10, a1 = 0, a2 = 20, lines at 10 degrees: blend",
     [](Entities& e) {
       // The normal (0,0,1) with weight 0.5077 and the unit reference with weight 0.4923 add up to
       // about (0, 0.348, 0.856). The sum is not normalised; its length is about 0.924.
       return Hinge(e, 0, 20, 10, {0, 1, 1});
     },
     {0, (1 - kBlend10) * kHalfRoot2, kBlend10 + (1 - kBlend10) * kHalfRoot2}},
    {"vector method 10, a1 = 0, a2 = 20, lines at 30 degrees: the normal, oriented like V",
     [](Entities& e) {
       // 30 degrees lies beyond a2, so only the normal counts. The cross product gives +z, but the
       // reference has a negative z, so the normal is reversed.
       return Hinge(e, 0, 20, 30, {0, 1, -1});
     },
     {0, 0, -1}},
    {"vector method 11: V1 reversed against V2",
     [](Entities& e) {
       ORIENTED_VECTOR v(LABEL("OrientV", 0));
       // V1 . V2 = -2 is negative, so V1 is reversed. It keeps its length of 2.
       v.m_v1 = e.Direction(0, 2, 0);
       v.m_v2 = e.Direction(1, -1, 0);
       v.Compute();
       return v.m_position;
     },
     {0, -2, 0}},
    {"vector method 12: the constant, not normalised",
     [](Entities&) {
       CONSTANT_VECTOR v(LABEL("ConstV", 0));
       // Compute fills the position from this constant.
       v.m_constant.Set(0, 0, 2);
       v.Compute();
       return v.m_position;
     },
     {0, 0, 2}},
    {"vector in a frame: omega (0,0,1) turns (1,0,0) at (0,1,0)",
     [](Entities&) {
       CONSTANT_VECTOR v(LABEL("ConstV", 0));
       // A vector has direction but no place, so neither the frame's origin (100,100,100) nor its
       // velocity (5,5,5) may enter the result. Only omega x v = (0,0,1) x (1,0,0) = (0,1,0)
       // remains.
       v.FromFrame({100, 100, 100}, entity_test::Identity(), {1, 0, 0});
       v.VelocityFromFrame({100, 100, 100}, {5, 5, 5}, {0, 0, 1});
       return v.m_velocity;
     },
     {0, 1, 0}},

    // Model parameters.
    {"distance (0,0,0)-(3,4,0)",
     [](Entities& e) {
       DISTANCE_PARAMETER p(LABEL("LenPAR", 0));
       p.m_p1 = e.Point(0, 0, 0);
       p.m_p2 = e.Point(3, 4, 0);
       p.Compute();
       return Scalar(p.m_value);
     },
     Scalar(5)},
    {"weighted sum of 400 and 420 with 0.5, 0.5",
     [](Entities&) {
       std::vector<MODEL_PARAMETER> store;
       // Keeps the pointer to the first value valid while the second is added.
       store.reserve(2);
       WEIGHTED_SUM_PARAMETER p(LABEL("MeanPAR", 0));
       p.m_a = Value(store, 400);
       p.m_w1 = 0.5;
       p.m_b = Value(store, 420);
       p.m_w2 = 0.5;
       p.Compute();
       return Scalar(p.m_value);
     },
     Scalar(410)},
    {"leg of 5 and 3", [](Entities&) { return Scalar(Leg(5, 3)); }, Scalar(4)},
    {"leg of 3 and 5", [](Entities&) { return Scalar(Leg(3, 5)); }, Scalar(0)},
    {"leg of 3 and 3", [](Entities&) { return Scalar(Leg(3, 3)); }, Scalar(0)},
    {"projected distance along (0,0,-2)",
     [](Entities& e) {
       PROJECTED_DISTANCE_PARAMETER p(LABEL("ProjPAR", 0));
       p.m_p1 = e.Point(1, 2, 3);
       p.m_p2 = e.Point(0, 0, 0);
       // (1,2,3) . (0,0,-1) is -3, and the expected 3 shows that the distance has no sign and that
       // the length of V does not matter.
       p.m_v = e.Direction(0, 0, -2);
       p.Compute();
       return Scalar(p.m_value);
     },
     Scalar(3)},
    {"triangle height over A of 4, 5, 3", [](Entities&) { return Scalar(TriangleHeight(4, 5, 3)); },
     Scalar(3)},
    {"triangle height of 2, 2, 5 (no triangle)",
     [](Entities&) { return Scalar(TriangleHeight(2, 2, 5)); }, Scalar(0)},
    {"triangle height with a zero side", [](Entities&) { return Scalar(TriangleHeight(0, 5, 3)); },
     Scalar(0)},
};

}  // namespace

TEST(EntityExamples, WorkedExamples) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.what);
    // Fresh operands for each row, so no row sees what another has moved. They live until the
    // result has been compared.
    Entities entities;
    entity_test::ExpectNear(example.run(entities), example.expected);
  }
}
