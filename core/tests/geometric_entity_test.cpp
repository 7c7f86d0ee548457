// Tests of derived points, vectors and parameters: missing data, refusals, degeneracies, triads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/derived_points.h"
#include "core/derived_vectors.h"
#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/model_parameter.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"
#include "core/triad.h"

using entity_test::Entities;
using entity_test::ExpectNear;

namespace {

bool IsFinite(const VECTOR3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compute is called through the base reference, so one helper serves each entity kind in the
// tables below. The lambda defers the call, letting ErrorCode from the test support run it and
// turn a raised error into its code.
int ComputeErrorCode(GEOMETRIC_ENTITY& entity) {
  return ErrorCode([&] { entity.Compute(); });
}

// One entity with its operands; operands[i] set missing must flag the result
// exactly when consulted[i].
struct MissingCase {
  const char* what;
  // Binds the operands and also lists them in ops, in the order of consulted, so that the test can
  // flag an operand without knowing which member holds it. The entity keeps plain pointers to what
  // Entities handed out, so it must not be computed after that Entities is gone.
  std::function<std::unique_ptr<GEOMETRIC_ENTITY>(Entities&, std::vector<GEOMETRIC_ENTITY*>&)> make;
  // Its length drives the operand loop and ops is indexed with the same i, so a case must give
  // exactly one value for each operand it lists.
  std::vector<bool> consulted;
};

const MissingCase kMissingCases[] = {
    {"point method 1",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       auto p = std::make_unique<MIDPOINT_RATIO_POINT>(LABEL());
       ops = {e.Point(0, 0, 0), e.Point(1, 0, 0), e.Point(0, 1, 0)};
       p->m_p1 = ops[0], p->m_p2 = ops[1], p->m_p3 = ops[2];
       return p;
     },
     {true, true, true}},
    {"point method 4 ignores V",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       // V does enter this point's computation, since a zero V raises 9002 in the degenerate cases
       // further down. Only its missing flag is left out of the result, hence the false in third
       // place.
       auto p = std::make_unique<PROJECTED_POINT>(LABEL());
       ops = {e.Point(0, 0, 0), e.Point(1, 2, 3), e.Direction(0, 0, 1)};
       p->m_p1 = ops[0], p->m_p2 = ops[1], p->m_v = ops[2];
       return p;
     },
     {true, true, false}},
    {"point method 7",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       auto p = std::make_unique<SIDE_OFFSET_POINT>(LABEL());
       ops = {e.Point(1, 0, 0), e.Point(0, 0, 0)};
       p->m_p1 = ops[0], p->m_p2 = ops[1];
       return p;
     },
     {true, true}},
    {"point method 8",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       auto p = std::make_unique<SPHERE_CIRCLE_POINT>(LABEL());
       ops = {e.Point(5, 0, 5), e.Point(0, 0, 0), e.Direction(0, 0, 1)};
       p->m_p1 = ops[0], p->m_p2 = ops[1], p->m_v = ops[2];
       // With a sphere of radius d1 about P1 and a circle of radius d2 about P2 in the plane
       // across V, a circle point at angle t lies at squared distance 75 - 50 cos t from P1.
       // Setting that to 50 gives cos t = 0.5, so there are two real solutions, x = 2.5 and y =
       // +-4.33, and the case stays clear of the degenerate branches.
       p->m_d1 = std::sqrt(50.0);
       p->m_d2 = 5;
       return p;
     },
     {true, true, true}},
    {"vector method 10",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       auto v = std::make_unique<HINGE_AXIS_VECTOR>(LABEL());
       // P1 - P2 is along x and P3 - P4 along y, so their cross product is along z, the direction
       // of V as well. The two arms are far from parallel.
       ops = {e.Point(1, 0, 0), e.Point(0, 0, 0), e.Point(0, 1, 0), e.Point(0, 0, 0),
              e.Direction(0, 0, 1)};
       v->m_p1 = ops[0], v->m_p2 = ops[1], v->m_p3 = ops[2], v->m_p4 = ops[3], v->m_v = ops[4];
       return v;
     },
     {true, true, true, true, true}},
    {"vector method 11",
     [](Entities& e, std::vector<GEOMETRIC_ENTITY*>& ops) {
       auto v = std::make_unique<ORIENTED_VECTOR>(LABEL());
       ops = {e.Direction(1, 0, 0), e.Direction(0, 1, 0)};
       v->m_v1 = ops[0], v->m_v2 = ops[1];
       return v;
     },
     {true, true}},
};

}  // namespace

TEST(EntityMissing, FlagFollowsTheConsultedOperandsAndTheValueIsComputed) {
  for (const MissingCase& c : kMissingCases) {
    for (size_t i = 0; i < c.consulted.size(); ++i) {
      SCOPED_TRACE(testing::Message() << c.what << ", operand " << i);
      // New operands for each index, so that a flag or kept value from the previous round cannot
      // reach the next one.
      Entities entities;
      std::vector<GEOMETRIC_ENTITY*> ops;
      std::unique_ptr<GEOMETRIC_ENTITY> entity = c.make(entities, ops);
      entity->Compute();
      // The reference value, taken while no operand is flagged.
      const VECTOR3 complete = entity->m_position;
      EXPECT_EQ(entity->m_missing, 0);
      // Only the flag changes and the coordinates stay, so the result must come out the same as
      // before. Parameters behave differently: they hold their last complete value, as
      // ParameterKeepsItsLastCompleteValue shows.
      ops[i]->m_missing = 1;
      entity->Compute();
      EXPECT_EQ(entity->m_missing, c.consulted[i] ? 1 : 0);
      ExpectNear(entity->m_position, complete);
      // The flag has to be worked out anew by each Compute. If it were only ever set, an entity
      // would stay missing after its operand came back.
      ops[i]->m_missing = 0;
      entity->Compute();
      EXPECT_EQ(entity->m_missing, 0);
    }
  }
}

TEST(EntityMissing, ConstantVectorIsNeverMissing) {
  CONSTANT_VECTOR v(LABEL("ConstV", 0));
  // Set beforehand, so that the check below proves Compute clears the flag and does not merely
  // find it at zero.
  v.m_missing = 1;
  v.m_constant.Set(0, 0, 2);
  v.Compute();
  EXPECT_EQ(v.m_missing, 0);
}

TEST(EntityMissing, ParameterKeepsItsLastCompleteValue) {
  Entities e;
  GEOMETRIC_ENTITY* p2 = e.Point(3, 4, 0);
  DISTANCE_PARAMETER length(LABEL("LenPAR", 0));
  length.m_p1 = e.Point(0, 0, 0);
  length.m_p2 = p2;
  WEIGHTED_SUM_PARAMETER mean(LABEL("MeanPAR", 0));
  // One parameter may serve as both operands. With weights of 0.5 the sum equals the length
  // itself: 0.5 * 5 + 0.5 * 5 = 5.
  mean.m_a = mean.m_b = &length;
  mean.m_w1 = mean.m_w2 = 0.5;
  // The length comes first because the mean reads its stored value and flag; in the other order
  // the mean would lag one computation behind.
  length.Compute();
  mean.Compute();
  ASSERT_DOUBLE_EQ(mean.m_value, 5.0);

  // The point moves and goes missing together. Its new distance would be 10, so a value still at 5
  // shows that the length was held and not recomputed from a flagged point.
  p2->SetPosition(6, 8, 0);
  p2->m_missing = 1;
  length.Compute();
  mean.Compute();
  EXPECT_DOUBLE_EQ(length.m_value, 5.0);
  EXPECT_EQ(length.m_missing, 1);
  EXPECT_DOUBLE_EQ(mean.m_value, 5.0);
  // The flag travels two steps, from the point to the length and from the length to the mean,
  // although the mean has no point of its own.
  EXPECT_EQ(mean.m_missing, 1);

  // The point stays at (6, 8, 0), so once the flag is cleared the distance of 10 held back above
  // appears in both parameters.
  p2->m_missing = 0;
  length.Compute();
  mean.Compute();
  EXPECT_DOUBLE_EQ(mean.m_value, 10.0);
  EXPECT_EQ(mean.m_missing, 0);
}

// An operand the reader never bound is refused with -2; nothing is dereferenced
// and the entity keeps its value.
TEST(EntityRefusal, UnboundOperandsRaiseMinusTwo) {
  std::vector<std::unique_ptr<GEOMETRIC_ENTITY>> entities;
  entities.push_back(std::make_unique<MIDPOINT_RATIO_POINT>(LABEL("a", 0)));
  entities.push_back(std::make_unique<OFFSET_POINT>(LABEL("b", 0)));
  entities.push_back(std::make_unique<TRIAD_POINT>(LABEL("c", 0)));
  entities.push_back(std::make_unique<PROJECTED_POINT>(LABEL("d", 0)));
  entities.push_back(std::make_unique<DIRECTION_PAIR_POINT>(LABEL("e", 0)));
  entities.push_back(std::make_unique<ISOSCELES_POINT>(LABEL("f", 0)));
  entities.push_back(std::make_unique<SIDE_OFFSET_POINT>(LABEL("g", 0)));
  entities.push_back(std::make_unique<SPHERE_CIRCLE_POINT>(LABEL("h", 0)));
  entities.push_back(std::make_unique<CROSS_PAIR_VECTOR>(LABEL("1", 0)));
  entities.push_back(std::make_unique<POINT_PAIR_CROSS_VECTOR>(LABEL("2", 0)));
  entities.push_back(std::make_unique<DIRECTION_VECTOR>(LABEL("3", 0)));
  entities.push_back(std::make_unique<ANGLE_FRACTION_VECTOR>(LABEL("4", 0)));
  entities.push_back(std::make_unique<PLANE_PERPENDICULAR_VECTOR>(LABEL("5", 0)));
  entities.push_back(std::make_unique<CROSS_VECTOR>(LABEL("6", 0)));
  entities.push_back(std::make_unique<BLEND_VECTOR>(LABEL("7", 0)));
  entities.push_back(std::make_unique<OPPOSITE_VECTOR>(LABEL("8", 0)));
  entities.push_back(std::make_unique<PROJECTED_BLEND_VECTOR>(LABEL("9", 0)));
  entities.push_back(std::make_unique<HINGE_AXIS_VECTOR>(LABEL("10", 0)));
  entities.push_back(std::make_unique<ORIENTED_VECTOR>(LABEL("11", 0)));
  for (auto& entity : entities) {
    SCOPED_TRACE(entity->m_name.GetText());
    // A recognisable position, so that a Compute that writes part of its result before refusing is
    // noticed.
    entity->SetPosition(7, 8, 9);
    EXPECT_EQ(ComputeErrorCode(*entity), -2);
    ExpectNear(entity->m_position, {7, 8, 9});
  }

  // A blend with one operand bound is refused just the same.
  Entities e;
  // With one operand bound, a check that looked at the first operand alone would let this through.
  BLEND_VECTOR blend(LABEL("BlendV", 0));
  blend.m_v1 = e.Direction(1, 0, 0);
  EXPECT_EQ(ComputeErrorCode(blend), -2);

  std::vector<std::unique_ptr<MODEL_PARAMETER>> parameters;
  parameters.push_back(std::make_unique<DISTANCE_PARAMETER>(LABEL()));
  parameters.push_back(std::make_unique<WEIGHTED_SUM_PARAMETER>(LABEL()));
  parameters.push_back(std::make_unique<LEG_PARAMETER>(LABEL()));
  parameters.push_back(std::make_unique<PROJECTED_DISTANCE_PARAMETER>(LABEL()));
  parameters.push_back(std::make_unique<TRIANGLE_HEIGHT_PARAMETER>(LABEL()));
  for (size_t i = 0; i < parameters.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "parameter method " << i + 1);
    parameters[i]->m_value = 12.5;
    // Caught by hand instead of through ErrorCode, because the label carried by the exception is
    // checked as well as its code.
    try {
      parameters[i]->Compute();
      ADD_FAILURE() << "no exception";
    } catch (const ERROR_EXCEPTION& error) {
      EXPECT_EQ(error.code, -2);
      EXPECT_STREQ(error.label, "<No error label specified>");
    }
    EXPECT_EQ(parameters[i]->m_value, 12.5);
  }
}

// Degenerate normalisations raise 9002 out of Compute; the position stays.
TEST(EntityRefusal, DegenerateGeometryRaisesVectorOfNormZero) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<GEOMETRIC_ENTITY>(Entities&)> make;
  };
  const Case cases[] = {
      {"point method 3, collinear points",
       [](Entities& e) {
         auto p = std::make_unique<TRIAD_POINT>(LABEL());
         // The three points lie on one line, so the cross product that should give the plane's
         // normal is zero.
         p->m_p1 = e.Point(0, 0, 0), p->m_p2 = e.Point(1, 1, 1), p->m_p3 = e.Point(2, 2, 2);
         return p;
       }},
      {"point method 4, zero V",
       [](Entities& e) {
         auto p = std::make_unique<PROJECTED_POINT>(LABEL());
         p->m_p1 = e.Point(0, 0, 0), p->m_p2 = e.Point(1, 1, 1), p->m_v = e.Direction(0, 0, 0);
         return p;
       }},
      {"point method 5, zero V2",
       [](Entities& e) {
         auto p = std::make_unique<DIRECTION_PAIR_POINT>(LABEL());
         p->m_p = e.Point(0, 0, 0), p->m_v1 = e.Direction(1, 0, 0), p->m_v2 = e.Direction(0, 0, 0);
         return p;
       }},
      {"point method 7, P1 = P2",
       [](Entities& e) {
         auto p = std::make_unique<SIDE_OFFSET_POINT>(LABEL());
         // Both operands are the same entity, so the line between them has no length and no
         // direction to offset from.
         p->m_p1 = p->m_p2 = e.Point(3, 3, 3);
         return p;
       }},
      {"point method 8, no intersection and P1 = P2",
       [](Entities& e) {
         auto p = std::make_unique<SPHERE_CIRCLE_POINT>(LABEL());
         // Concentric radii of 1 and 5 never meet, which rules out the regular solution. With P1 =
         // P2 there is no direction between the centres to fall back on either, and normalising it
         // raises the error.
         p->m_p1 = p->m_p2 = e.Point(3, 3, 3);
         p->m_v = e.Direction(0, 0, 1);
         p->m_d1 = 1;
         p->m_d2 = 5;
         return p;
       }},
      {"vector method 8, zero V",
       [](Entities& e) {
         auto v = std::make_unique<OPPOSITE_VECTOR>(LABEL());
         v->m_v = e.Direction(0, 0, 0);
         return v;
       }},
      {"vector method 10, blend branch with a zero V",
       [](Entities& e) {
         // P1 - P2 = (1, 0, 0) and P3 - P4 = (1, 1, 0) enclose 45 degrees, with a sine of 0.707.
         // That lies between the limits 0 and 1 set below, so the axis is blended with V, and the
         // zero V cannot be normalised.
         auto v = std::make_unique<HINGE_AXIS_VECTOR>(LABEL());
         v->m_p1 = e.Point(1, 0, 0), v->m_p2 = v->m_p4 = e.Point(0, 0, 0),
         v->m_p3 = e.Point(1, 1, 0);
         v->m_v = e.Direction(0, 0, 0);
         v->m_sinAngle1 = 0.0;
         v->m_sinAngle2 = 1.0;
         return v;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the entity, so the operands are destroyed after the entity that points to
    // them.
    Entities entities;
    std::unique_ptr<GEOMETRIC_ENTITY> entity = c.make(entities);
    entity->SetPosition(7, 8, 9);
    EXPECT_EQ(ComputeErrorCode(*entity), 9002);
    ExpectNear(entity->m_position, {7, 8, 9});
  }

  Entities e;
  // The braces matter: with round ones, projected(LABEL()) would declare a function instead of an
  // object.
  PROJECTED_DISTANCE_PARAMETER projected{LABEL()};
  projected.m_p1 = e.Point(1, 2, 3);
  projected.m_p2 = e.Point(0, 0, 0);
  projected.m_v = e.Direction(0, 0, 0);
  try {
    projected.Compute();
    ADD_FAILURE() << "no exception";
  } catch (const ERROR_EXCEPTION& error) {
    EXPECT_EQ(error.code, 9002);
  }
}

// Where the formulas would divide by a zero length, the entity is flagged and
// keeps its previous value (or, for the hinge, falls back on V) instead of
// turning into NaN.
TEST(EntityDegenerate, CoincidentPointsKeepThePreviousValue) {
  Entities e;
  GEOMETRIC_ENTITY* p2 = e.Point(10, 0, 0);
  ISOSCELES_POINT iso(LABEL("IsoP", 0));
  iso.m_p1 = e.Point(0, 0, 0);
  iso.m_p2 = p2;
  iso.m_v = e.Direction(0, 1, 0);
  iso.Compute();
  const VECTOR3 before = iso.m_position;
  // P1 and P2 now coincide at the origin, so the base of the triangle has no length.
  p2->SetPosition(0, 0, 0);
  iso.Compute();
  EXPECT_EQ(iso.m_missing, 1);
  ExpectNear(iso.m_position, before);
  p2->SetPosition(10, 0, 0);
  iso.Compute();
  // The flag must not stick: once the points are apart again, the point is valid without any
  // reset.
  EXPECT_EQ(iso.m_missing, 0);

  CONSTANT_VECTOR* normal = e.Direction(0, 0, 1);
  SPHERE_CIRCLE_POINT circle(LABEL("CircleP", 0));
  circle.m_p1 = e.Point(5, 0, 5);
  circle.m_p2 = e.Point(0, 0, 0);
  circle.m_v = normal;
  circle.m_d1 = std::sqrt(50.0);
  circle.m_d2 = 5;
  circle.Compute();
  const VECTOR3 onCircle = circle.m_position;
  // A zero V is flagged here and raises nothing, unlike in PROJECTED_POINT, where it ends in 9002.
  normal->SetPosition(0, 0, 0);
  circle.Compute();
  EXPECT_EQ(circle.m_missing, 1);
  ExpectNear(circle.m_position, onCircle);
  // The normal is restored first, so that the zero d2 is the only possible cause of the second
  // flag.
  normal->SetPosition(0, 0, 1);
  circle.m_d2 = 0;
  circle.Compute();
  EXPECT_EQ(circle.m_missing, 1);
  // Still the position of the first computation: two flagged ones in a row have not disturbed it.
  ExpectNear(circle.m_position, onCircle);

  GEOMETRIC_ENTITY* p1 = e.Point(0, 0, 0);
  HINGE_AXIS_VECTOR hinge(LABEL("HingeV", 0));
  hinge.m_p1 = p1;
  // P1, P2 and P4 all lie at the origin, so the first arm has no length and the sine of the angle
  // between the arms would be 0 / 0.
  hinge.m_p2 = hinge.m_p4 = e.Point(0, 0, 0);
  hinge.m_p3 = e.Point(0, 1, 0);
  hinge.m_v = e.Direction(0, 0, 3);
  hinge.m_sinAngle1 = 0.0;
  hinge.m_sinAngle2 = 0.5;
  hinge.Compute();
  // V is taken over as it stands, with its length of 3, and is not normalised.
  ExpectNear(hinge.m_position, {0, 0, 3});
  EXPECT_TRUE(IsFinite(hinge.m_position));
}

TEST(EntityDegenerate, ArbitraryWeightsAreLimited) {
  BLEND_VECTOR blend(LABEL("BlendV", 0));
  PROJECTED_BLEND_VECTOR projected(LABEL("ProjV", 0));
  // Each pair is the weight set and the weight expected back. NaN compares false with both limits,
  // so its result depends on how the limiting is written; it has to end at 1, just as 1.5 does.
  const double weights[][2] = {{0.3, 0.3}, {1.5, 1.0},      {-0.2, 0.0},
                               {NAN, 1.0}, {INFINITY, 1.0}, {-INFINITY, 0.0}};
  for (const auto& w : weights) {
    SCOPED_TRACE(w[0]);
    blend.SetWeight(w[0]);
    projected.SetWeight(w[0]);
    // Compared exactly: a weight within the limits must come back unchanged, and one outside must
    // land on the limit itself.
    EXPECT_EQ(blend.GetWeight(), w[1]);
    EXPECT_EQ(projected.GetWeight(), w[1]);
  }
}

TEST(EntityFrame, PointPlacedInAMovingFrame) {
  GEOMETRIC_ENTITY p(LABEL("P", 0));
  const VECTOR3 origin{1, 2, 3};
  // This has to come first, because the velocity and acceleration calls below take the arm r =
  // (10, 0, 0) from the position it sets.
  p.FromFrame(origin, entity_test::Identity(), {10, 0, 0});
  ExpectNear(p.m_position, {11, 2, 3});
  p.VelocityFromFrame(origin, {4, 5, 6}, {0, 0, 0});
  ExpectNear(p.m_velocity, {4, 5, 6});
  // omega = (0, 0, 2) about the origin: v = vo + (0, 20, 0); a = ao + alpha x r - 4 r.
  p.VelocityFromFrame(origin, {4, 5, 6}, {0, 0, 2});
  ExpectNear(p.m_velocity, {4, 25, 6});
  // alpha x r = (0, 1, 0) x (10, 0, 0) = (0, 0, -10), and the centripetal part is -4 * 10 = -40
  // along x. Both are added to the origin's (1, 1, 1).
  p.AccelerationFromFrame(origin, {1, 1, 1}, {0, 0, 2}, {0, 1, 0});
  ExpectNear(p.m_acceleration, {1 - 40, 1, 1 - 10});
}

// The three triad axes, from the free functions and from TRIAD_POINT, are
// orthonormal and right-handed; the in-plane axis points to C's side.
TEST(Triad, AxesAreOrthonormalAndRightHanded) {
  // A fixed seed, so that a failing trial number leads to the same points on the next run.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    double a[3], b[3], c[3];
    for (int i = 0; i < 3; ++i)
      a[i] = coordinate(rng), b[i] = coordinate(rng), c[i] = coordinate(rng);
    double u[3], n[3], w[3];
    // ASSERT and not EXPECT, because the checks that follow use the axes and would mean nothing
    // without them.
    ASSERT_TRUE(TriadDirection(a, b, c, u));
    ASSERT_TRUE(TriadNormal(a, b, c, n));
    ASSERT_TRUE(TriadInPlaneAxis(a, b, c, w));
    const VECTOR3 U{u[0], u[1], u[2]}, W{w[0], w[1], w[2]}, N{n[0], n[1], n[2]};

    MAT33 axes;
    // The column order carries the handedness: U x W = N gives a determinant of +1, while swapping
    // W and N would give -1.
    axes.SetColumns(U, W, N);
    MAT33 gram = axes;
    gram.Transpose();
    // The transpose times the matrix holds the dot products of the columns: ones on the diagonal
    // for unit length, zeros elsewhere for right angles.
    gram *= axes;
    ExpectNear(gram, entity_test::Identity(), 1e-12);
    EXPECT_NEAR(axes.Determinant(), 1.0, 1e-12);
    const double toC[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Orthonormality alone would also allow W and N to be reversed together; the sign of W towards
    // C settles which pair is meant.
    EXPECT_GT(w[0] * toC[0] + w[1] * toC[1] + w[2] * toC[2], 0.0);
    EXPECT_NEAR(n[0] * toC[0] + n[1] * toC[1] + n[2] * toC[2], 0.0, 1e-9);

    // TRIAD_POINT uses the same right-handed axes.
    Entities e;
    TRIAD_POINT point(LABEL("TriadP", 0));
    point.m_p1 = e.Point(a[0], a[1], a[2]);
    point.m_p2 = e.Point(b[0], b[1], b[2]);
    point.m_p3 = e.Point(c[0], c[1], c[2]);
    const VECTOR3 columns[3] = {U, W, N};
    for (int axis = 0; axis < 3; ++axis) {
      // One distance is 1 and the others 0, so the point's offset from P1 is a single axis and can
      // be compared with that column.
      point.m_d1 = axis == 0, point.m_d2 = axis == 1, point.m_d3 = axis == 2;
      point.Compute();
      const VECTOR3 offset{point.m_position.x - a[0], point.m_position.y - a[1],
                           point.m_position.z - a[2]};
      // Looser than the 1e-12 above, because adding an axis to coordinates of up to 500 and
      // subtracting them again loses digits.
      ExpectNear(offset, columns[axis], 1e-9);
    }
  }
}

TEST(Triad, DegeneratePointsGiveNoAxis) {
  // The points differ only in y, at 2, 6 and 10, so they have a common direction but span no
  // plane.
  const double a[3] = {1, 2, 3}, b[3] = {1, 6, 3}, onLine[3] = {1, 10, 3};
  // Filled with nines, so that the zeros checked below must have been written by the failing
  // calls.
  double out[3] = {9, 9, 9};
  EXPECT_FALSE(TriadDirection(a, a, b, out));
  EXPECT_EQ(out[0], 0.0);
  EXPECT_FALSE(TriadNormal(a, b, onLine, out));
  EXPECT_FALSE(TriadInPlaneAxis(a, b, onLine, out));
  EXPECT_EQ(out[0] * out[0] + out[1] * out[1] + out[2] * out[2], 0.0);
  // The direction needs only the first two points, so a third one on the same line does no harm.
  EXPECT_TRUE(TriadDirection(a, b, onLine, out));
  EXPECT_EQ(out[1], 1.0);
}

// The model computes an entity several times a frame from the same operands
// (before and after it calibrates) and relies on a repeated computation giving
// the first one's result back, also where the first one depended on what the
// entity kept from before: a direction reversed for continuity stays reversed,
// an angle unwrapped past a half turn stays unwrapped, the solution nearer to
// the previous one stays chosen.
TEST(EntityRepeated, SameOperandsGiveTheFirstResultAgain) {
  Entities e;
  struct Case {
    const char* what;
    DERIVED_ENTITY* entity;
    std::function<void()> move;  // to a frame where the history decides
  };
  GEOMETRIC_ENTITY* top = e.Point(0, 0, 0);
  GEOMETRIC_ENTITY* bottom = e.Point(0, 0, -10);
  DIRECTION_VECTOR direction(LABEL("DirV", 0));
  direction.m_p1 = top, direction.m_p2 = bottom;

  // The dot products with V3 = (0, 0, 1) pick out the z components, sin 3 and cos 3, so the
  // measured angle is 3 radians, just short of a half turn.
  CONSTANT_VECTOR* sine = e.Direction(0, 1, std::sin(3.0));
  CONSTANT_VECTOR* cosine = e.Direction(1, 0, std::cos(3.0));
  ANGLE_FRACTION_VECTOR angle(LABEL("AngleV", 0));
  angle.m_v1 = sine, angle.m_v2 = cosine, angle.m_v3 = e.Direction(0, 0, 1);
  angle.m_d = 0.5;

  GEOMETRIC_ENTITY* sphereCentre = e.Point(5, 0, 5);
  SPHERE_CIRCLE_POINT circle(LABEL("CircleP", 0));
  circle.m_p1 = sphereCentre, circle.m_p2 = e.Point(0, 0, 0), circle.m_v = e.Direction(0, 0, 1);
  circle.m_d1 = std::sqrt(50.0), circle.m_d2 = 5;

  const Case cases[] = {
      {"reversed direction", &direction,
       [&] {
         top->SetPosition(0, 0, -10);
         bottom->SetPosition(0, 0, 0);
       }},
      {"unwrapped angle", &angle,
       [&] {
         sine->SetPosition(0, 1, std::sin(-3.0));
         cosine->SetPosition(1, 0, std::cos(-3.0));
       }},
      {"nearer solution", &circle, [&] { sphereCentre->SetPosition(-5, 0, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.entity->Compute();
    c.move();
    c.entity->Compute();
    const VECTOR3 first = c.entity->m_position;
    // Read in each case, though only the angle's own case changes it; in the others it confirms
    // that nothing disturbs it.
    const double firstAngle = angle.m_previousAngle;
    c.entity->SetPosition(7, 7, 7);  // as the calibration posture overwrites it
    // History must come from what the entity stores apart from its position. Choosing the solution
    // nearest to (7, 7, 7), or the direction closest to it, could give another answer than the
    // first computation.
    c.entity->Compute();
    EXPECT_TRUE(SameBits(c.entity->m_position, first));
    // Repeating must not unwrap again: an angle that moved on by a full turn at each call would
    // drift although the operands stand still.
    EXPECT_EQ(angle.m_previousAngle, firstAngle);
  }
  // After the swap the raw direction points down; the value of +1 shows that it was reversed to
  // continue the first frame.
  EXPECT_NEAR(direction.m_position.z, 1.0, 1e-15);
  // The move takes the measured angle from 3 to -3. The nearest equivalent to 3 is 2 pi - 3 =
  // 3.283, a step of 0.283 instead of one of -6.
  EXPECT_NEAR(angle.m_previousAngle, 2 * 3.141592653589793 - 3.0, 1e-12);
}

// What a triad and an angle keep from their last computation is taken again
// only for the same operands and numbers: each result is that of a first
// computation, also for two angles of the same operands that differ in their
// fraction with a third, of other operands, computed between them.
TEST(EntityRepeated, KeptResultsFollowOperandsAndNumbers) {
  Entities e;
  GEOMETRIC_ENTITY* p1 = e.Point(0, 0, 0);
  GEOMETRIC_ENTITY* p2 = e.Point(10, 1, 0);
  GEOMETRIC_ENTITY* p3 = e.Point(2, 8, 1);
  // The reference: a new entity has no kept results, so it has to compute from the present
  // operands and distances.
  const auto triadOnce = [&](double d1, double d2, double d3) {
    TRIAD_POINT fresh{LABEL()};
    fresh.m_p1 = p1, fresh.m_p2 = p2, fresh.m_p3 = p3;
    fresh.m_d1 = d1, fresh.m_d2 = d2, fresh.m_d3 = d3;
    fresh.Compute();
    return fresh.m_position;
  };
  TRIAD_POINT triad(LABEL("TriadP", 0));
  triad.m_p1 = p1, triad.m_p2 = p2, triad.m_p3 = p3;
  triad.m_d1 = 1, triad.m_d2 = 2, triad.m_d3 = 3;
  triad.Compute();
  // One distance changes at a time, so a kept result that overlooked any of the three would show
  // up as a stale position.
  for (double* d : {&triad.m_d1, &triad.m_d2, &triad.m_d3}) {
    *d += 5;
    triad.Compute();
    EXPECT_TRUE(SameBits(triad.m_position, triadOnce(triad.m_d1, triad.m_d2, triad.m_d3)));
  }
  for (GEOMETRIC_ENTITY* p : {p1, p2, p3}) {
    // The operand pointers stay the same while the coordinates change, so comparing pointers alone
    // would wrongly take the kept triad again.
    p->SetPosition(p->m_position + VECTOR3{0.5, -0.25, 2});
    triad.Compute();
    EXPECT_TRUE(SameBits(triad.m_position, triadOnce(triad.m_d1, triad.m_d2, triad.m_d3)));
  }

  CONSTANT_VECTOR* v1 = e.Direction(0, 1, 0.3);
  CONSTANT_VECTOR* v2 = e.Direction(1, 0, -0.8);
  CONSTANT_VECTOR* v3 = e.Direction(0, 0, 1);
  CONSTANT_VECTOR* other = e.Direction(0.2, 0.9, 0.5);
  // unit(cos(k theta) V2 + sin(k theta) V1), theta = atan2(n . V1, n . V2),
  // n = -V3 for d < 0, as a first computation gives it.
  const auto angleOnce = [&](const GEOMETRIC_ENTITY* a, double d) {
    const VECTOR3 n = -v3->m_position;
    const double phi = -d * std::atan2(Dot(n, a->m_position), Dot(n, v2->m_position));
    return Unit(std::cos(phi) * v2->m_position + std::sin(phi) * a->m_position);
  };
  ANGLE_FRACTION_VECTOR quarter(LABEL("QuarterV", 0)), half(LABEL("HalfV", 0)),
      elsewhere(LABEL("ElsewhereV", 0));
  quarter.m_v1 = half.m_v1 = v1, elsewhere.m_v1 = other;
  for (ANGLE_FRACTION_VECTOR* v : {&quarter, &half, &elsewhere}) v->m_v2 = v2, v->m_v3 = v3;
  quarter.m_d = -0.25, half.m_d = -0.5, elsewhere.m_d = -0.5;
  for (int step = 0; step < 2; ++step) {
    quarter.Compute();
    // Computed between the two that share operands, so that a result kept from the last
    // computation of any angle would belong to the wrong operands when half asks for it.
    elsewhere.Compute();
    half.Compute();
    ExpectNear(quarter.m_position, angleOnce(v1, -0.25), 1e-14);
    ExpectNear(half.m_position, angleOnce(v1, -0.5), 1e-14);
    ExpectNear(elsewhere.m_position, angleOnce(other, -0.5), 1e-14);
    // Makes the next step count as a first computation, so that the comparison with angleOnce,
    // which knows no history, stays valid.
    for (ANGLE_FRACTION_VECTOR* v : {&quarter, &half, &elsewhere}) v->m_firstFrame = 1;
    // Only x changes, from 0 to 0.1. The z component stays 0.3 and so theta is the same, but V1
    // itself enters the sum, so the result still has to be computed again.
    v1->SetPosition(0.1, 1, 0.3);
  }
}
