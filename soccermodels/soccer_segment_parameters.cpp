// SOCCER_MULTIBODY::SetupBodies: mass, centre of gravity and inertia of the soccer player's bodies.
#include <cmath>
#include <iterator>

#include "core/entity_math.h"
#include "soccermodels/soccer_multibody.h"

using namespace orvex::detail;

namespace {

double Sq(double x) { return x * x; }

// Square root of a radicand that inconsistent lengths push below 0 (a semi
// hip width shorter than half the hip width, a foot shorter than 40 mm).
double SafeSqrt(double x) { return std::sqrt(x > 0.0 ? x : 0.0); }

struct SEGMENT_VALUES {
  double mass;                     // kg
  VECTOR3 cog;                     // mm, body frame
  double ixx, iyy, izz, iyz;       // kg mm^2; Ixy = Ixz = 0
};

}  // namespace

// Fractions of the total mass M (they add up to 0.964) and inertias from the
// subject's lengths (mm): pelvis as a box of depth dP = M 9.8183e-5 / HW^2,
// trunk of radius q = 0.0058835 sqrt(M / (pi S/2)), height Ht = T - 2q and
// depth dT = M 0.000104347 / (Ht S/2), arms, thighs and calves as rods, the
// forearm with the hand, the feet as a triangle of sides 80, F, F. The bodies
// of the definition not listed keep what the reader gave them.
int SOCCER_MULTIBODY::SetupBodies(const double*, int) {
  RequireResolved();
  const double m = m_totalMass;
  const double hw = RequireParameter("HipWidthPAR").m_value;
  const double rs = RequireParameter("RSemiHipWidthPAR").m_value;
  const double ls = RequireParameter("LSemiHipWidthPAR").m_value;
  const double t = RequireParameter("TorsoHeightPAR").m_value;
  const double th = RequireParameter("MeanThighLengthPAR").m_value;
  const double c = RequireParameter("MeanCalfLengthPAR").m_value;
  RequireParameter("RFootLengthPAR");
  RequireParameter("LFootLengthPAR");
  const double f = RequireParameter("MeanFootLengthPAR").m_value;
  const double s = RequireParameter("ShoulderWidthPAR").m_value;
  RequireParameter("RArmLengthPAR");
  RequireParameter("LArmLengthPAR");
  const double a = RequireParameter("MeanArmLengthPAR").m_value;
  const double fa = RequireParameter("MeanForearmLengthPAR").m_value;
  const double n = RequireParameter("NeckLengthPAR").m_value;
  RequireParameter("Head3PAR");

  const double pi = 3.141592653589793;
  const double h = 0.5 * (SafeSqrt(Sq(rs) - Sq(hw) / 4.0) + SafeSqrt(Sq(ls) - Sq(hw) / 4.0));
  const double k = 0.35355339059325;
  const double dP = m * 9.8183e-05 / Sq(hw);
  const double q = 0.0058835 * std::sqrt(m / (pi * s / 2.0));
  const double ht = t - 2.0 * q;
  const double dT = m * 0.000104347 / (ht * s / 2.0);
  // A foot of no length has no triangle: taken as flat (c = 1).
  const double cF = f > 0.0 ? ((Sq(80.0) + Sq(f)) - Sq(f)) / (160.0 * f) : 1.0;
  const double dF = 80.0 * cF;
  const double hF = 80.0 * SafeSqrt(1.0 - Sq(cF));
  const double xa = 0.008 * (0.5 * fa - 0.07 * fa) + 0.003 * (fa + 40.0);
  const double xb = 0.008 * (-0.5 * fa - 0.07 * fa) + 0.12;
  const double g = (0.008 / 2.0 * Sq(0.303 * fa) + 0.003 / 2.0 * Sq(23.76)) * m;
  const double forearmX = 90.90909090909092 * xa;
  const double forearmY = -90.90909090909092 * xb;

  const double quarterS = s / 4.0, halfS = s / 2.0;
  const double lowTorso[3] = {(Sq(ht) + Sq(quarterS)) * m * 0.048 / 12.0,
                              (Sq(dT) + Sq(ht)) * m * 0.048 / 12.0,
                              (Sq(dT) + Sq(quarterS)) * m * 0.048 / 12.0};
  const double midTorso[3] = {(Sq(dT) + Sq(ht)) * m * 0.048 / 12.0,
                              (Sq(dT) + Sq(quarterS)) * m * 0.048 / 12.0,
                              (Sq(ht) + Sq(quarterS)) * m * 0.048 / 12.0};
  const VECTOR3 midTorsoCog{0.0, -0.32 * t - 0.5 * t, 0.0};
  const VECTOR3 shoulderCog{-0.5 * halfS - 0.212 * halfS, 0.0, 0.0};
  const double shoulderI[3] = {Sq(q) * m * 0.018 / 2.0, Sq(halfS) * m * 0.018 / 12.0,
                               Sq(halfS) * m * 0.018 / 12.0};
  const double armI = Sq(0.322 * a) * m * 0.014 / 2.0;
  const double thighI = Sq(0.323 * th) * m * 0.1 / 2.0;
  const double calfI = Sq(0.302 * c) * m * 0.0466 / 2.0;
  const double headI = (Sq(260.0) + Sq(156.0)) * m * 0.07 * 0.2;
  const double foot[4] = {(Sq(f) + Sq(hF)) * m * 0.0144 / 12.0, Sq(f) * m * 0.0144 / 6.0,
                          Sq(hF) * m * 0.0144 / 2.0, hF * f * m * 0.0144 * 7.0 / 36.0};
  const SEGMENT_VALUES none{0.0, {0.0, 0.0, 0.0}, 0.0, 0.0, 0.0, 0.0};

  // In the order of m_inertialBodies.
  const SEGMENT_VALUES values[] = {
      {0.281 * m, {0.0, k * h, -k * h},
       (Sq(5.0 / 3.0 * hw) + Sq(dP)) * m * 0.281 / 12.0,
       (Sq(1.7 * hw) + Sq(dP)) * m * 0.281 / 12.0,
       (Sq(5.0 / 3.0 * hw) + Sq(1.7 * hw)) * m * 0.281 / 12.0, 0.0},                // HipB
      {0.011 * m, {0.0, -0.5 * n, 0.0}, Sq(0.105 * n) * m * 0.011 / 2.0, 0.0,
       Sq(0.105 * n) * m * 0.011 / 2.0, 0.0},                                         // CTorsoB
      {0.048 * m, {0.0, 0.5 * t - 0.32 * t, 0.0}, lowTorso[0], lowTorso[1], lowTorso[2],
       0.0},                                                                          // CTorsoLowB
      {0.048 * m, midTorsoCog, midTorso[0], midTorso[1], midTorso[2], 0.0},  // CTorsoMediumB
      {0.018 * m, shoulderCog, shoulderI[0], shoulderI[1], shoulderI[2], 0.0},  // RShoulderB
      {0.048 * m, midTorsoCog, midTorso[0], midTorso[1], midTorso[2], 0.0},     // LVerticalB
      {0.018 * m, shoulderCog, shoulderI[0], shoulderI[1], shoulderI[2], 0.0},  // LShoulderB
      {0.07 * m, {0.0, 0.0, 65.0}, headI, headI, Sq(156.0) * m * 0.07 * 0.4, 0.0},  // HeadB
      {0.014 * m, {0.0, 0.436 * a, 0.0}, armI, 0.0, armI, 0.0},                 // RArmUpB
      {0.014 * m, {0.0, -0.064 * a - 0.5 * a, 0.0}, armI, 0.0, armI, 0.0},      // RArmLowB
      {0.011 * m, {-forearmX, 0.0, 0.0}, 0.0, g, g, 0.0},                       // RForeArmUpB
      {0.011 * m, {0.0, forearmY, 0.0}, g, 0.0, g, 0.0},                        // RForeArmLowB
      {0.014 * m, {0.0, 0.514 * a, 0.0}, armI, 0.0, armI, 0.0},                 // LArmUpB
      {0.014 * m, {0.0, -0.486 * a, 0.0}, armI, 0.0, armI, 0.0},                // LArmLowB
      {0.011 * m, {forearmX, 0.0, 0.0}, 0.0, g, g, 0.0},                        // LForeArmUpB
      {0.011 * m, {0.0, forearmY, 0.0}, g, 0.0, g, 0.0},                        // LForeArmLowB
      none,                                                                     // RHorizontalB
      {0.1 * m, {0.0, -0.433 * th, 0.0}, thighI, 0.0, thighI, 0.0},             // RThighExtB
      none, none, none,                                  // RThighIntB, RCalfExtB, RCalfIntB
      {0.0144 * m, {0.0, hF / 2.0, f / 2.0 - dF}, foot[0], foot[1], foot[2], foot[3]},  // RFootB
      none,                                                                     // LHorizontalB
      {0.1 * m, {0.0, -0.433 * th, 0.0}, thighI, 0.0, thighI, 0.0},             // LThighExtB
      none, none, none,                                  // LThighIntB, LCalfExtB, LCalfIntB
      {0.0144 * m, {0.0, -hF / 2.0, f / 2.0 - dF}, foot[0], foot[1], foot[2], foot[3]},  // LFootB
      {0.0466 * m, {0.0, 0.067 * c - 0.5 * c, 0.0}, calfI, 0.0, calfI, 0.0},    // RCalfDummyB
      {0.0466 * m, {0.0, 0.067 * c - 0.5 * c, 0.0}, calfI, 0.0, calfI, 0.0},    // LCalfDummyB
  };
  static_assert(std::size(values) == 30);
  if (m_inertialBodies.size() != std::size(values)) RaiseModelError(-2);
  for (size_t i = 0; i < std::size(values); ++i) {
    BODY_SEGMENT& body = *m_inertialBodies[i];
    body.m_mass = values[i].mass;
    body.m_cog.SetLocal(values[i].cog);
    body.SetInertia(values[i].ixx, values[i].iyy, values[i].izz, 0.0, 0.0, values[i].iyz);
  }
  return 0;
}
