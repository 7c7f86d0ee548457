// Display units of the soccer program: six families of unit ids with their factors and short names.
#include "soccerapp/SportUnits.h"

#include <cstring>

// Converts values between units of the same family and supplies the units' names. Each family's
// constructor points the base class at three parallel tables of ids, names and factors; GetFactor
// searches them by id or by name, and the Convert and ConvertArray methods multiply by its result.
// The tables are shared by all objects of a family and are not copied. Position ties them
// together, so a unit added or moved in one table must be added or moved at the same index in the
// other two. The first entry must keep factor 1.0, since it stands in for unknown units.
const int gLengthUnitIds[4] = {kUnitMeter, kUnitKilometer, kUnitMile, kUnitMillimeter};
const int gTimeUnitIds[3] = {kUnitSecond, kUnitHour, kUnitMinute};
const int gVelocityUnitIds[3] = {kUnitMeterPerSecond, kUnitKilometerPerHour, kUnitMilePerHour};
const int gAccelerationUnitIds[2] = {kUnitMeterPerSecond2, kUnitKilometerPerHour2};
const int gAngleUnitIds[2] = {kUnitDegree, kUnitRadian};
const int gAngularVelocityUnitIds[2] = {kUnitDegreePerSecond, kUnitRadianPerSecond};

const double gLengthUnitFactors[4] = {1.0, 0.001, 0.000621442, 1000.0};
// One second is 1/3600 of an hour and 1/60 of a minute, so 7200 s times 0.000277777778 gives about
// 2 h.
const double gTimeUnitFactors[3] = {1.0, 0.000277777778, 0.016666666666};
const double gVelocityUnitFactors[3] = {1.0, 3.6, 2.236955752};
// One m/s² is 3.6 Km/h gained per second; over the 3600 seconds of an hour that makes 3.6 * 3600 =
// 12960.
const double gAccelerationUnitFactors[2] = {1.0, 12960.0};
// One degree is pi/180 radians. The angular velocity table repeats the value because both of its
// units are per second.
const double gAngleUnitFactors[2] = {1.0, 0.0174532925};
const double gAngularVelocityUnitFactors[2] = {1.0, 0.0174532925};

namespace {

// The short names, built from their literals the first time a family is made.
const STRING* LengthNames() {
  // Being local to the function, the array is built on the first call, so a family object
  // constructed during static initialization elsewhere still finds its names ready.
  static const STRING names[4] = {"m", "Km", "ml", "mm"};
  return names;
}
const STRING* TimeNames() {
  static const STRING names[3] = {"s", "h", "m"};
  return names;
}
const STRING* VelocityNames() {
  static const STRING names[3] = {"m/s", "Km/h", "mph"};
  return names;
}
const STRING* AccelerationNames() {
  static const STRING names[2] = {"m/s\u00b2", "Km/h\u00b2"};
  return names;
}
const STRING* AngleNames() {
  static const STRING names[2] = {"\u00ba", "rd"};
  return names;
}
const STRING* AngularVelocityNames() {
  static const STRING names[2] = {"\u00ba/s", "rd/s"};
  return names;
}

// Walks the family once, taking the target's and the source's factor from
// the entries they match; both matching one entry ends the walk at once.
template <typename TargetMatch, typename SourceMatch>
double FactorOf(int count, const double* factors, TargetMatch targetAt, SourceMatch sourceAt) {
  // A side that matches no entry keeps 1.0, the factor of the first unit. With no tables set the
  // loop does not run and the result is 1.
  double target = 1.0;
  double source = 1.0;
  int matches = 0;
  // Stopping after two matches relies on ids and names being unique within a family; a repeated
  // target would use up both matches before the source was found.
  for (int i = 0; i < count && matches < 2; ++i) {
    if (targetAt(i)) {
      target = factors[i];
      ++matches;
    }
    if (sourceAt(i)) {
      source = factors[i];
      ++matches;
    }
  }
  // From mph to Km/h this is 3.6 / 2.236955752, about 1.6093, so 10 mph become about 16.09 Km/h.
  return target / source;
}

// Multiplies the first count values by factor; nothing for count <= 0.
template <typename T>
void Scale(int count, T* values, double factor) {
  // The product is formed in double and narrowed to T only when stored.
  for (int i = 0; i < count; ++i) values[i] = static_cast<T>(values[i] * factor);
}

}  // namespace

double CUnits::GetFactor(const int& target, int source) {
  return FactorOf(m_nCount, m_pFactors, [&](int i) { return m_pIds[i] == target; },
                  [&](int i) { return m_pIds[i] == source; });
}

// Compares whole strings exactly: "km/h" does not match "Km/h", so asking for it from "m/s" gives
// 1.0 / 1.0 and leaves a value unchanged.
double CUnits::GetFactor(const STRING& target, const STRING& source) {
  return FactorOf(m_nCount, m_pFactors,
                  [&](int i) { return std::strcmp(m_pNames[i].GetText(), target.GetText()) == 0; },
                  [&](int i) { return std::strcmp(m_pNames[i].GetText(), source.GetText()) == 0; });
}

// Changes the caller's variable in place and returns a reference to it. GetFactor is virtual, so a
// derived class that overrides it also changes this conversion.
float& CUnits::Convert(float& value, const int& target, int source) {
  value = static_cast<float>(value * GetFactor(target, source));
  return value;
}

double& CUnits::Convert(double& value, const int& target, int source) {
  value *= GetFactor(target, source);
  return value;
}

float& CUnits::Convert(float& value, const STRING& target, const STRING& source) {
  value = static_cast<float>(value * GetFactor(target, source));
  return value;
}

double& CUnits::Convert(double& value, const STRING& target, const STRING& source) {
  value *= GetFactor(target, source);
  return value;
}

// The factor is looked up once for the whole array, and not at all when there is nothing to
// convert.
void CUnits::ConvertArray(int count, float* values, const int& target, int source) {
  if (count > 0) Scale(count, values, GetFactor(target, source));
}

void CUnits::ConvertArray(int count, double* values, const int& target, int source) {
  if (count > 0) Scale(count, values, GetFactor(target, source));
}

void CUnits::ConvertArray(int count, float* values, const STRING& target, const STRING& source) {
  if (count > 0) Scale(count, values, GetFactor(target, source));
}

void CUnits::ConvertArray(int count, double* values, const STRING& target, const STRING& source) {
  if (count > 0) Scale(count, values, GetFactor(target, source));
}

const STRING& CUnits::GetName(int id) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_pIds[i] == id) return m_pNames[i];
  // Reads entry 0 without a check, so the family must have had its tables set.
  return m_pNames[0];
}

// SetTables takes the count from the id and factor arrays and does not compile if their sizes
// differ. The names arrive as a plain pointer, so their number has to be kept equal by hand.
CLengthUnits::CLengthUnits() { SetTables(gLengthUnitIds, LengthNames(), gLengthUnitFactors); }

CTimeUnits::CTimeUnits() { SetTables(gTimeUnitIds, TimeNames(), gTimeUnitFactors); }

CVelocityUnits::CVelocityUnits() { SetTables(gVelocityUnitIds, VelocityNames(), gVelocityUnitFactors); }

CAccelerationUnits::CAccelerationUnits() {
  SetTables(gAccelerationUnitIds, AccelerationNames(), gAccelerationUnitFactors);
}

CAngleUnits::CAngleUnits() { SetTables(gAngleUnitIds, AngleNames(), gAngleUnitFactors); }

CAngularVelocityUnits::CAngularVelocityUnits() {
  SetTables(gAngularVelocityUnitIds, AngularVelocityNames(), gAngularVelocityUnitFactors);
}

// Independent of the family tables: a new unit id needs its own case here, or its display text is
// empty. The literals returned are not the caller's to free.
const char* GetUnitDisplayText(int id) {
  switch (id) {
    case kUnitMeter: return "meter (m)";
    case kUnitKilometer: return "kilometer (Km)";
    case kUnitMile: return "mile (m)";
    case kUnitSecond: return "second (s)";
    case kUnitHour: return "hour (h)";
    case kUnitMeterPerSecond: return "m/s";
    case kUnitKilometerPerHour: return "Km/h";
    case kUnitMilePerHour: return "miles per hour (mph)";
    case kUnitMeterPerSecond2: return "m/s\u00b2";
    case kUnitKilometerPerHour2: return "Km/h\u00b2";
    case kUnitDegree: return "degree (\u00ba)";
    case kUnitRadian: return "radian (rd)";
    case kUnitDegreePerSecond: return "\u00ba/s";
    case kUnitRadianPerSecond: return "rd/s";
    case kUnitMinute: return "minute (m)";
    case kUnitMillimeter: return "milimeter (mm)";
    default: return "";
  }
}
