// GOLFER_MULTIBODY::SetupBodies: mass, centre of gravity and inertia of the golfer's 37 bodies.
#include <cmath>
#include <iterator>

#include "core/entity_math.h"
#include "golfmodels/golfer_multibody.h"

using namespace orvex::detail;

namespace {

// Turns the total mass, the club length and the subject's length parameters into a mass, a centre
// of gravity and an inertia for each body in one table. SetupBodies first derives the dimensions
// and inertias that several bodies share, then fills the table, then looks up the bodies by name,
// and only after that writes to them. The results are a snapshot: a later change of mass,
// parameter or club length reaches the bodies only through another call.
double Sq(double x) { return std::pow(x, 2); }

// sqrt of a radicand that inconsistent mean lengths may push below 0.
double SafeSqrt(double x) { return std::sqrt(x > 0.0 ? x : 0.0); }

// Table rows fill these members by position, so reordering them silently moves numbers into the
// wrong quantity.
struct SEGMENT_VALUES {
  const char* body;
  double mass;                // kg
  VECTOR3 cog;                // mm, body frame
  double ixx, iyy, izz, iyz;  // kg mm^2; Ixy = Ixz = 0
};

}  // namespace

// Segment fractions of the total mass M and the segments' inertias from the
// subject's lengths (mm): pelvis as a box of depth bH = M 9.8183e-5 / HW^2,
// trunk of radius r = 0.0058835 sqrt(M / (pi SW/2)), height hT = TH - 2r and
// depth wT = M 0.000104347 / (hT SW/2), arms and thighs as rods of radius of
// gyration 0.322 AL and 0.323 TL, forearm with hand IF, feet as a triangle of
// side 80 mm (cF = 40 / FL, hF = 80 sqrt(1 - cF^2)), the club 0.3 kg with its
// centre of gravity at 0.85 of its length. The subject's fractions add up to 1.
int GOLFER_MULTIBODY::SetupBodies(const double* clubLength, int) {
  if (!clubLength) RaiseModelError(-2);
  const double m = m_totalMass;
  const double lc = *clubLength;
  const double hw = Parameter("HipWidthPAR").m_value;
  const double rs = Parameter("RSemiHipWidthPAR").m_value;
  const double ls = Parameter("LSemiHipWidthPAR").m_value;
  const double th = Parameter("TorsoHeightPAR").m_value;
  const double tl = Parameter("MeanThighLengthPAR").m_value;
  const double cl = Parameter("MeanCalfLengthPAR").m_value;
  Parameter("RFootLengthPAR");
  Parameter("LFootLengthPAR");
  const double fl = Parameter("MeanFootLengthPAR").m_value;
  const double sw = Parameter("ShoulderWidthPAR").m_value;
  Parameter("RArmLengthPAR");
  Parameter("LArmLengthPAR");
  const double al = Parameter("MeanArmLengthPAR").m_value;
  const double fal = Parameter("MeanForearmLengthPAR").m_value;
  const double nl = Parameter("NeckLengthPAR").m_value;
  Parameter("Head3PAR");

  const double pi = 3.141592653589793;
  // Mean height of the two triangles with half the hip width as base and a semi hip width as
  // slanted side. With HW = 160 and both sides 100, each root is sqrt(10000 - 6400) = 60, so d =
  // 60. HipB's centre of gravity then lies d / 2 = 30 from its origin, at 45 degrees between +y
  // and -z.
  const double d = 0.5 * (SafeSqrt(Sq(ls) - 0.25 * Sq(hw)) + SafeSqrt(Sq(rs) - 0.25 * Sq(hw)));
  const double bH = m * 9.8183e-05 / (hw * hw);
  const double r = 0.0058835 * std::sqrt(m / (0.5 * sw * pi));
  const double hT = th - (r + r);
  const double wT = m * 0.000104347 / (hT * 0.5 * sw);
  const double qS = (0.5 * sw) * 0.5;
  // Sums to -0.356 SW, for example -142.4 mm for a shoulder width of 400.
  const double xS = (0.5 * sw) * (-0.5) - (0.5 * sw) * 0.212;
  // Mass-weighted mean of the forearm (0.008 M at 0.43 of its length) and the hand (0.003 M, 40 mm
  // past its end); the last factor is 1 / 0.011. For a length of 250: (0.86 + 0.87) / 0.011 =
  // 157.3 mm. The left side uses it as it is, the right side negated.
  const double xF = ((0.5 * fal - 0.07 * fal) * 0.008 + (fal + 40) * 0.003) * 90.90909090909092;
  // The same weighting measured from the other end: forearm at -0.57 of its length, hand at +40 mm
  // (0.12 = 0.003 * 40), sign reversed. A length of 250 gives 1.02 / 0.011 = 92.7 mm.
  const double yF = -((-0.5 * fal - 0.07 * fal) * 0.008 + 0.12) * 90.90909090909092;
  const double iF = (Sq(0.303 * fal) * 0.004 + Sq(23.759999999999998) * 0.0015) * m;
  // Cosine rule for a triangle with sides 80, FL and FL, which leaves 40 / FL. FL = 200 gives cF =
  // 0.2 and hF = 78.4; below 40 mm the cosine exceeds 1 and SafeSqrt makes hF 0.
  const double cF = (Sq(80) + Sq(fl) - Sq(fl)) / (fl * 160);
  const double hF = 80 * SafeSqrt(1 - Sq(cF));

  const double hipFactor = 0.02341666666666667;  // 0.281 / 12
  const double shoulderMass = 0.018 * m;
  const double shoulderIxx = Sq(r) * m * 0.009;
  // A thin rod of length SW / 2 about its middle: 0.0015 is the shoulder mass fraction 0.018 / 12,
  // so the two must change together.
  const double shoulderIyy = Sq(0.5 * sw) * m * 0.0014999999999999998;
  const double armI = Sq(0.322 * al) * m * 0.007;
  const double thighI = Sq(0.323 * tl) * m * 0.05;
  const double calfI = Sq(0.302 * cl) * m * 0.0233;
  // Solid ellipsoid with semi-axes 156, 156 and 260 mm, the long one along z: 0.014 is the head's
  // mass fraction 0.07 / 5.
  const double headI = (Sq(260) + Sq(156)) * m * 0.014000000000000002;
  const double footIxx = (Sq(hF) + Sq(fl)) * m * 0.0012;
  const double footIyy = Sq(fl) * m * 0.0024;
  const double footIzz = Sq(hF) * m * 0.0072;
  const double footIyz = hF * fl * m * 0.0027999999999999995;
  // Box with sides qS along x, hT along y and wT along z; 0.004 is the mass fraction 0.048 / 12.
  const double verticalIxx = (Sq(hT) + Sq(wT)) * m * 0.004;
  const double verticalIyy = (Sq(wT) + Sq(qS)) * m * 0.004;
  const double verticalIzz = (Sq(hT) + Sq(qS)) * m * 0.004;
  const VECTOR3 verticalCog{0, -0.32 * th - 0.5 * th, 0};
  const VECTOR3 shoulderCog{xS, 0, 0};
  const VECTOR3 zero{0, 0, 0};

  // Rows may stand in any order, since bodies are found by name. Rows with zero mass are still
  // written, which clears whatever those bodies held before. A changed mass fraction must be
  // balanced elsewhere to keep the subject's sum at 1; the club's 0.3 kg comes on top.
  const SEGMENT_VALUES kSegments[] = {
      {"HipB",
       0.281 * m,
       {0, 0.35355339059325 * d, -0.35355339059325 * d},
       (Sq(bH) + Sq(1.6666666666666667 * hw)) * m * hipFactor,
       (Sq(bH) + Sq(1.7 * hw)) * m * hipFactor,
       (Sq(1.7 * hw) + Sq(1.6666666666666667 * hw)) * m * hipFactor,
       0},
      {"CTorsoUpB",
       0.011 * m,
       {0, -0.5 * nl, 0},
       Sq(0.105 * nl) * m * 0.0055,
       0,
       Sq(0.105 * nl) * m * 0.0055,
       0},
      {"CTorsoLowB",
       0.048 * m,
       {0, 0.5 * th - 0.32 * th, 0},
       (Sq(hT) + Sq(qS)) * m * 0.004,
       (Sq(hT) + Sq(wT)) * m * 0.004,
       (Sq(wT) + Sq(qS)) * m * 0.004,
       0},
      {"RVerticalB", 0.048 * m, verticalCog, verticalIxx, verticalIyy, verticalIzz, 0},
      {"RShoulderIntB", shoulderMass, shoulderCog, shoulderIxx, shoulderIyy, shoulderIyy, 0},
      {"LVerticalB", 0.048 * m, verticalCog, verticalIxx, verticalIyy, verticalIzz, 0},
      {"LShoulderIntB", shoulderMass, shoulderCog, shoulderIxx, shoulderIyy, shoulderIyy, 0},
      {"RTorsoB", 0, zero, 0, 0, 0, 0},
      {"RPectB", 0, zero, 0, 0, 0, 0},
      {"LTorsoB", 0, zero, 0, 0, 0, 0},
      {"LPectB", 0, zero, 0, 0, 0, 0},
      {"HeadB", 0.07 * m, {0, 0, 65}, headI, headI, Sq(156) * m * 0.028000000000000004, 0},
      {"RShoulderExtB", shoulderMass, shoulderCog, shoulderIxx, shoulderIyy, shoulderIyy, 0},
      {"RArmUpB", 0.014 * m, {0, 0.436 * al, 0}, armI, 0, armI, 0},
      {"RArmLowB", 0.014 * m, {0, -0.064 * al - 0.5 * al, 0}, armI, 0, armI, 0},
      {"RForeArmUpB", 0.011 * m, {-xF, 0, 0}, 0, iF, iF, 0},
      {"RForeArmLowB", 0.011 * m, {0, yF, 0}, iF, 0, iF, 0},
      {"LShoulderExtB", shoulderMass, shoulderCog, shoulderIxx, shoulderIyy, shoulderIyy, 0},
      {"LArmUpB", 0.014 * m, {0, 0.514 * al, 0}, armI, 0, armI, 0},
      {"LArmLowB", 0.014 * m, {0, -0.486 * al, 0}, armI, 0, armI, 0},
      {"LForeArmUpB", 0.011 * m, {xF, 0, 0}, 0, iF, iF, 0},
      {"LForeArmLowB", 0.011 * m, {0, yF, 0}, iF, 0, iF, 0},
      {"RHorizontalB", 0, zero, 0, 0, 0, 0},
      {"RThighExtB", 0.1 * m, {0, -0.433 * tl, 0}, thighI, 0, thighI, 0},
      {"RThighIntB", 0, zero, 0, 0, 0, 0},
      {"RCalfExtB", 0, zero, 0, 0, 0, 0},
      {"RCalfIntB", 0, zero, 0, 0, 0, 0},
      {"RFootB", 0.0144 * m, {0, 0.5 * hF, 0.5 * fl - 80 * cF}, footIxx, footIyy, footIzz, footIyz},
      {"LHorizontalB", 0, zero, 0, 0, 0, 0},
      {"LThighExtB", 0.1 * m, {0, -0.433 * tl, 0}, thighI, 0, thighI, 0},
      {"LThighIntB", 0, zero, 0, 0, 0, 0},
      {"LCalfExtB", 0, zero, 0, 0, 0, 0},
      {"LCalfIntB", 0, zero, 0, 0, 0, 0},
      {"LFootB",
       0.0144 * m,
       {0, -0.5 * hF, 0.5 * fl - 80 * cF},
       footIxx,
       footIyy,
       footIzz,
       footIyz},
      {"ClubB", 0.3, {0, 0.85 * lc, 0}, 0.425 * Sq(lc), 0, 0.425 * Sq(lc), 0},
      {"RCalfDummyB", 0.0466 * m, {0, 0.067 * cl - 0.5 * cl, 0}, calfI, 0, calfI, 0},
      {"LCalfDummyB", 0.0466 * m, {0, 0.067 * cl - 0.5 * cl, 0}, calfI, 0, calfI, 0},
  };

  // Every body first, so that a missing one changes nothing.
  BODY_SEGMENT* bodies[std::size(kSegments)];
  for (size_t i = 0; i < std::size(kSegments); ++i) {
    bodies[i] = GetBody(kSegments[i].body);
    if (!bodies[i]) RaiseModelError(-2);
  }
  for (size_t i = 0; i < std::size(kSegments); ++i) {
    const SEGMENT_VALUES& s = kSegments[i];
    bodies[i]->m_mass = s.mass;
    bodies[i]->m_cog.SetLocal(s.cog);
    // The two zeros are Ixy and Ixz; only the feet have a nonzero Iyz.
    bodies[i]->SetInertia(s.ixx, s.iyy, s.izz, 0.0, 0.0, s.iyz);
  }
  return 0;
}
