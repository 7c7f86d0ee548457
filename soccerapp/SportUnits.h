// Display units of the soccer program: six families of unit ids with their factors and short names.
#pragma once

#include "core/str.h"

// Unit ids (also the ids of their display texts).
enum SPORT_UNIT_ID {
  kUnitMeter = 197,
  kUnitKilometer = 198,
  kUnitMile = 199,
  kUnitSecond = 200,
  kUnitHour = 201,
  kUnitMeterPerSecond = 202,
  kUnitKilometerPerHour = 203,
  kUnitMilePerHour = 204,
  kUnitMeterPerSecond2 = 205,
  kUnitKilometerPerHour2 = 206,
  kUnitDegree = 207,
  kUnitRadian = 208,
  kUnitDegreePerSecond = 209,
  kUnitRadianPerSecond = 210,
  kUnitMinute = 211,
  kUnitMillimeter = 212,
};

// One family of units. Factors are relative to the family's first unit: the
// factor of a unit is how many of it make one first unit. An id or a name
// that is not in the family counts as the first unit.
class CUnits {
 public:
  CUnits() = default;
  virtual ~CUnits() = default;

  // factor(target) / factor(source): what a value in source is multiplied by
  // to be in target.
  virtual double GetFactor(const int& target, int source);
  // The same by short names (case-sensitive).
  virtual double GetFactor(const STRING& target, const STRING& source);
  virtual float& Convert(float& value, const int& target, int source);
  virtual double& Convert(double& value, const int& target, int source);
  virtual float& Convert(float& value, const STRING& target, const STRING& source);
  virtual double& Convert(double& value, const STRING& target, const STRING& source);
  // Multiplies the first count values by one factor; nothing for count <= 0.
  virtual void ConvertArray(int count, float* values, const int& target, int source);
  virtual void ConvertArray(int count, double* values, const int& target, int source);
  virtual void ConvertArray(int count, float* values, const STRING& target, const STRING& source);
  virtual void ConvertArray(int count, double* values, const STRING& target, const STRING& source);

  // The short name of id, or of the family's first unit when id is not in it.
  const STRING& GetName(int id) const;

  int GetCount() const { return m_nCount; }
  const int* GetIds() const { return m_pIds; }

 protected:
  // Points the family at its index-aligned tables; the count is theirs.
  template <int N>
  void SetTables(const int (&ids)[N], const STRING* names, const double (&factors)[N]) {
    m_pIds = ids;
    m_pNames = names;
    m_pFactors = factors;
    m_nCount = N;
  }

  const int* m_pIds = nullptr;
  const STRING* m_pNames = nullptr;
  const double* m_pFactors = nullptr;
  int m_nCount = 0;
};

class CLengthUnits : public CUnits {
 public:
  CLengthUnits();
  ~CLengthUnits() override = default;
};

class CTimeUnits : public CUnits {
 public:
  CTimeUnits();
  ~CTimeUnits() override = default;
};

class CVelocityUnits : public CUnits {
 public:
  CVelocityUnits();
  ~CVelocityUnits() override = default;
};

class CAccelerationUnits : public CUnits {
 public:
  CAccelerationUnits();
  ~CAccelerationUnits() override = default;
};

class CAngleUnits : public CUnits {
 public:
  CAngleUnits();
  ~CAngleUnits() override = default;
};

class CAngularVelocityUnits : public CUnits {
 public:
  CAngularVelocityUnits();
  ~CAngularVelocityUnits() override = default;
};

// The id tables, index-aligned with the factor and name tables.
extern const int gLengthUnitIds[4];
extern const int gTimeUnitIds[3];
extern const int gVelocityUnitIds[3];
extern const int gAccelerationUnitIds[2];
extern const int gAngleUnitIds[2];
extern const int gAngularVelocityUnitIds[2];
extern const double gLengthUnitFactors[4];
extern const double gTimeUnitFactors[3];
extern const double gVelocityUnitFactors[3];
extern const double gAccelerationUnitFactors[2];
extern const double gAngleUnitFactors[2];
extern const double gAngularVelocityUnitFactors[2];

// The display text of a unit id ("meter (m)"), empty for an unknown id.
const char* GetUnitDisplayText(int id);
