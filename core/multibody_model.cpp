// MULTIBODY_MODEL: ownership, lookups by name and the per-frame passes over the entities.
#include "core/multibody_model.h"

#include <cassert>
#include <cstring>

#include "core/derived_points.h"
#include "core/derived_vectors.h"
#include "core/entity_math.h"
#include "core/local_frame.h"
#include "core/same_bytes.h"

using namespace orvex::detail;

namespace {

// A null name matches no label, so lookups given null report "not found" instead of reading
// through the pointer.
bool SameName(const LABEL& label, const char* name) {
  return name && std::strcmp(label.GetText(), name) == 0;
}

// The index of the single i in [0, n) whose name matches, else -1.
template <class NameAt>
int UniqueIndex(int n, const char* name, NameAt nameAt) {
  // The scan goes on after the first match to prove it is the only one. With names A, B, A, a
  // search for B gives 1, while A is remembered at 0 and turned into -1 when index 2 matches too.
  // Callers therefore cannot tell a duplicate from an absent name.
  int found = -1;
  for (int i = 0; i < n; ++i) {
    if (!SameName(nameAt(i), name)) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}

}  // namespace

MULTIBODY_MODEL::MULTIBODY_MODEL() = default;

// Going through Clear fixes the release order; member destruction alone would release the
// collections in reverse order of declaration.
MULTIBODY_MODEL::~MULTIBODY_MODEL() { Clear(); }

// The frame period, the read-line number and the kept fit survive a Clear. A fit kept from an
// earlier definition does not belong to the next one, so KeepFit has to run again before
// RestoreFit.
void MULTIBODY_MODEL::Clear() {
  m_totalMass = 0.0;
  m_coordinates.reset();
  m_coordinateCount = 0;
  m_basicPoints.reset();
  m_basicPointCount = 0;
  m_derivedEntities.clear();
  m_derivedPointCount = 0;
  m_derivedVectorCount = 0;
  m_bodies.reset();
  m_bodyCount = 0;
  m_joints.clear();
  m_eulerIndices.clear();
  m_parameters.clear();
  m_leafBodies.clear();
  m_jointsWithParentCount = 0;
  // These pointers do not own their entities, which were released above. The count must go back to
  // 0 with them: ComputeDerivedPoints compares only sizes, so a new definition with as many
  // derived entities would otherwise pass for the old one and dangling pointers would be used.
  m_derivedPoints.clear();
  m_derivedPointsListedFrom = 0;
}

// ---------------------------------------------------------------- virtual defaults

void MULTIBODY_MODEL::ComputeParameters() {
  // Definition order matters here because sums, legs and triangle heights read m_value and
  // m_missing of other parameters, which must already hold this frame's result.
  for (const std::unique_ptr<MODEL_PARAMETER>& p : m_parameters) p->Compute();
}

void MULTIBODY_MODEL::InitBasicPoints(int count, const double* positions,
                                      MODEL_PARAMETER* parameters, const unsigned char* missing) {
  // Tested before the computation so that a refused call leaves the model as it was. Null records
  // are accepted when there are no parameters, since CopyParameters then writes nothing.
  if (!m_parameters.empty() && !parameters) RaiseModelError(-2);
  ComputeFromBasicPoints(count, positions, missing);
  CopyParameters(parameters);
}

void MULTIBODY_MODEL::ComputeFromBasicPoints(int count, const double* positions,
                                             const unsigned char* missing) {
  // A larger count is accepted and the surplus entries are ignored.
  if (count < m_basicPointCount) RaiseModelError(-2);
  if (m_basicPointCount > 0 && (!positions || !missing)) RaiseModelError(-2);
  for (int i = 0; i < m_basicPointCount; ++i) {
    // Coordinates are packed x y z per point: point 2 takes positions[6], [7] and [8].
    m_basicPoints[i].SetPosition(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
    m_basicPoints[i].m_missing = missing[i];
  }
  // Derived entities come first because the parameters measure distances from their positions and
  // take over their missing flags.
  ComputeDerivedEntities();
  ComputeParameters();
}

void MULTIBODY_MODEL::CopyParameters(MODEL_PARAMETER* records) const {
  // Records are paired with parameters by index, not by name, and the array must hold at least
  // GetParameterCount() of them.
  for (size_t p = 0; p < m_parameters.size(); ++p) {
    const MODEL_PARAMETER& source = *m_parameters[p];
    MODEL_PARAMETER& record = records[p];
    record.m_statistic = source.m_statistic;
    // Per frame the record usually has the name already: no copy, no allocation.
    const LABEL& name = source.m_name;
    // Number and length are compared before the bytes, so SameBytes runs only on texts of equal
    // length.
    if (record.m_name.GetNumber() != name.GetNumber() ||
        record.m_name.GetLength() != name.GetLength() ||
        !SameBytes(record.m_name.GetText(), name.GetText(), name.GetLength()))
      record.m_name = source.m_name;
    // Copied even when the parameter is missing: the record then carries the value of the last
    // complete frame, and only m_missing tells that it is stale.
    record.m_value = source.m_value;
    record.m_missing = source.m_missing;
  }
}

int MULTIBODY_MODEL::SetupBodies(const double*, int) { return 0; }

// The output array is left untouched, so a caller must not read values from it after this default.
int MULTIBODY_MODEL::ComputeFootForces(double*) { return 0; }

int MULTIBODY_MODEL::GetExtraCoordinateCount() { return 0; }

void MULTIBODY_MODEL::Reserved11(DMATRIX&, DVECTOR&) {}

int MULTIBODY_MODEL::Reserved12() { return 0; }

// ---------------------------------------------------------------- lookups

int MULTIBODY_MODEL::FindCoordinate(const char* name) const {
  return UniqueIndex(m_coordinateCount, name,
                     [this](int i) -> const LABEL& { return m_coordinates[i].m_name; });
}

MODEL_COORDINATE* MULTIBODY_MODEL::GetCoordinate(const char* name) const {
  const int i = FindCoordinate(name);
  // The pointer leads into the model's own array and lapses when the model is read again or
  // destroyed.
  return i < 0 ? nullptr : &m_coordinates[i];
}

int MULTIBODY_MODEL::FindBody(const char* name) const {
  return UniqueIndex(m_bodyCount, name,
                     [this](int i) -> const LABEL& { return m_bodies[i].m_name; });
}

BODY_SEGMENT* MULTIBODY_MODEL::GetBody(const char* name) const {
  const int i = FindBody(name);
  return i < 0 ? nullptr : &m_bodies[i];
}

int MULTIBODY_MODEL::FindBasicPointIndex(const char* name) const {
  for (int i = 0; i < m_basicPointCount; ++i)
    if (SameName(m_basicPoints[i].m_name, name)) return i;
  return -1;
}

int MULTIBODY_MODEL::FindPointIndex(const char* name) const {
  const int basic = FindBasicPointIndex(name);
  if (basic >= 0) return basic;
  int ordinal = 0, found = -1;
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) {
    // Vectors are skipped without advancing the ordinal. With 10 basic points and derived entities
    // P (point), V (vector), Q (point), Q has ordinal 1 and the result is 11; GetDerivedPoint(1)
    // returns the same Q.
    if (!e->IsPoint()) continue;
    if (SameName(e->m_name, name)) {
      if (found >= 0) return -1;
      found = ordinal;
    }
    ++ordinal;
  }
  return found < 0 ? -1 : m_basicPointCount + found;
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindPointEntity(const char* name) const {
  const int basic = FindBasicPointIndex(name);
  if (basic >= 0) return &m_basicPoints[basic];
  // For entities of the same name, point, vector, point counts 1, 0, 1 and returns the second
  // point; point, point ends at 2 and point, vector at 0, both giving null. The remembered pointer
  // is not cleared by a vector, so it may be used only when the count is 1.
  int count = 0;
  GEOMETRIC_ENTITY* remembered = nullptr;
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) {
    if (!SameName(e->m_name, name)) continue;
    if (e->IsPoint()) {
      ++count;
      remembered = e.get();
    } else {
      count = 0;
    }
  }
  return count == 1 ? remembered : nullptr;
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindVectorEntity(const char* name) const {
  GEOMETRIC_ENTITY* found = nullptr;
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) {
    // Points of the same name do not make a vector ambiguous; only a second vector does.
    if (e->IsPoint() || !SameName(e->m_name, name)) continue;
    if (found) return nullptr;
    found = e.get();
  }
  return found;
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindDerivedEntity(const char* name) const {
  const int i =
      UniqueIndex(int(m_derivedEntities.size()), name,
                  [this](int n) -> const LABEL& { return m_derivedEntities[size_t(n)]->m_name; });
  return i < 0 ? nullptr : m_derivedEntities[size_t(i)].get();
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindEntity(const char* name) const {
  const int basic = FindBasicPointIndex(name);
  // A basic point hides any derived entity of the same name, even when several of those exist.
  if (basic >= 0) return &m_basicPoints[basic];
  return FindDerivedEntity(name);
}

int MULTIBODY_MODEL::FindParameter(const char* name) const {
  return UniqueIndex(int(m_parameters.size()), name,
                     [this](int i) -> const LABEL& { return m_parameters[size_t(i)]->m_name; });
}

MODEL_PARAMETER* MULTIBODY_MODEL::GetParameter(const char* name) const {
  const int i = FindParameter(name);
  return i < 0 ? nullptr : m_parameters[size_t(i)].get();
}

MODEL_PARAMETER& MULTIBODY_MODEL::RequireParameter(const char* name) const {
  MODEL_PARAMETER* p = GetParameter(name);
  if (!p) throw ERROR_EXCEPTION(2, nullptr, nullptr, nullptr);
  return *p;
}

MODEL_PARAMETER* MULTIBODY_MODEL::LookupParameter(const char* name) const {
  // The list holds only the parameters created so far.
  return GetParameter(name);
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindPointOperand(const char* name) const {
  const int basic = FindBasicPointIndex(name);
  if (basic >= 0) return &m_basicPoints[basic];
  // The result may be a vector despite the method's name; a caller that needs a point has to check
  // IsPoint itself.
  return FindDerivedOperand(name);
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::FindDerivedOperand(const char* name) const {
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities)
    if (SameName(e->m_name, name)) return e.get();
  return nullptr;
}

GEOMETRIC_ENTITY* MULTIBODY_MODEL::GetDerivedPoint(int n) const {
  if (n < 0 || n >= m_derivedPointCount) return nullptr;
  // The && order matters: n is counted down only on points. For P, V, Q and n = 1, P lowers n to
  // 0, V leaves it alone and Q is returned.
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities)
    if (e->IsPoint() && n-- == 0) return e.get();
  return nullptr;
}

// ---------------------------------------------------------------- passes

void MULTIBODY_MODEL::ComputeDerivedEntities() {
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) e->Compute();
}

void MULTIBODY_MODEL::ComputeDerivedPoints() {
  // The list is rebuilt only when the number of derived entities has changed, which suffices while
  // entities are only added or all cleared. Replacing one in place would go unnoticed and leave a
  // stale pointer.
  if (m_derivedPointsListedFrom != m_derivedEntities.size()) {
    m_derivedPoints.clear();
    for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities)
      if (e->IsPoint()) m_derivedPoints.push_back(e.get());
    m_derivedPointsListedFrom = m_derivedEntities.size();
  }
  // Vectors are not recomputed in this pass, so a point that depends on one sees the direction of
  // its last computation.
  for (DERIVED_ENTITY* e : m_derivedPoints) e->Compute();
}

void MULTIBODY_MODEL::ResetVectorContinuity() {
  // Only the flag is set; directions stay as they are until the next Compute.
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities)
    if (auto* v = dynamic_cast<DERIVED_VECTOR*>(e.get())) v->m_firstFrame = 1;
}

void MULTIBODY_MODEL::CalibrateBodies() {
  for (int i = 0; i < m_bodyCount; ++i) m_bodies[i].Calibrate();
}

// No entity moves while the joints extract, so each body frame's rotation is
// measured once, by the first joint that needs it, and the pass is closed even
// when a joint raises.
void MULTIBODY_MODEL::ExtractJointCoordinates() {
  // Every frame is opened before the first joint runs, and bodies without a frame are skipped.
  // Code added to this pass must not move a frame, or later joints would use a rotation measured
  // before the move.
  struct PASS {
    const MULTIBODY_MODEL& model;
    explicit PASS(const MULTIBODY_MODEL& m) : model(m) {
      for (int i = 0; i < model.m_bodyCount; ++i)
        if (LOCAL_FRAME* frame = model.m_bodies[i].GetFrame()) frame->BeginMeasurePass();
    }
    ~PASS() {
      for (int i = 0; i < model.m_bodyCount; ++i)
        if (LOCAL_FRAME* frame = model.m_bodies[i].GetFrame()) frame->EndMeasurePass();
    }
  } pass(*this);
  for (const std::unique_ptr<JOINT>& j : m_joints) j->ExtractCoordinates();
}

void MULTIBODY_MODEL::UpdateJointPositions() {
  // In definition order, a joint can build on a parent body that an earlier joint has already
  // placed.
  for (const std::unique_ptr<JOINT>& j : m_joints) j->UpdatePosition();
}

void MULTIBODY_MODEL::UpdateJointKinematics() { UpdateKinematics(true); }

void MULTIBODY_MODEL::UpdatePointKinematics() { UpdateKinematics(false); }

void MULTIBODY_MODEL::UpdateKinematics(bool directionRates) {
  for (const std::unique_ptr<JOINT>& j : m_joints) j->UpdateKinematics(directionRates);
}

void MULTIBODY_MODEL::ClearMissingFlags() {
  // Only flags change. Positions and values stay, so results of a missing frame look valid until
  // they are recomputed.
  for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].m_missing = 0;
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) e->m_missing = 0;
  for (int i = 0; i < m_coordinateCount; ++i) m_coordinates[i].m_missing = 0;
  for (const std::unique_ptr<MODEL_PARAMETER>& p : m_parameters) p->m_missing = 0;
}

void MULTIBODY_MODEL::SetBasicPointsMissing(const unsigned char* missing) {
  if (m_basicPointCount > 0 && !missing) RaiseModelError(-2);
  // Derived entities and parameters keep their own flags until their next computation.
  for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].m_missing = missing[i];
}

bool MULTIBODY_MODEL::IsFitRepeatable() const { return false; }

void MULTIBODY_MODEL::BeginFitPass() {}

void MULTIBODY_MODEL::EndFitPass() {}

bool MULTIBODY_MODEL::HasPositionKeepingPoints() const {
  // The test goes by type, so a new derived kind whose result depends on its previous position has
  // to be added here.
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities)
    if (dynamic_cast<const ISOSCELES_POINT*>(e.get()) ||
        dynamic_cast<const SPHERE_CIRCLE_POINT*>(e.get()))
      return true;
  return false;
}

void MULTIBODY_MODEL::KeepFit() {
  // The size does not change between frames, so repeated calls reuse the storage.
  m_keptFit.resize(size_t(m_basicPointCount) + m_derivedEntities.size());
  // Member by member: a whole record built first and then copied is stored
  // as its parts and read back as one wider word, which stalls the loads.
  KEPT_FIT* kept = m_keptFit.data();
  const auto keep = [&kept](const GEOMETRIC_ENTITY& e) {
    kept->position = e.m_position;
    kept->missing = e.m_missing;
    ++kept;
  };
  for (int i = 0; i < m_basicPointCount; ++i) keep(m_basicPoints[i]);
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) keep(*e);
}

void MULTIBODY_MODEL::RestoreFit() {
  // The assert vanishes in builds with NDEBUG, so calling KeepFit first on the same set of
  // entities is the caller's duty. The walk below must follow the order in which KeepFit stored
  // the records.
  assert(m_keptFit.size() == size_t(m_basicPointCount) + m_derivedEntities.size());
  const KEPT_FIT* kept = m_keptFit.data();
  for (int i = 0; i < m_basicPointCount; ++i, ++kept) {
    m_basicPoints[i].m_position = kept->position;
    m_basicPoints[i].m_missing = kept->missing;
  }
  for (const std::unique_ptr<DERIVED_ENTITY>& e : m_derivedEntities) {
    e->m_position = kept->position;
    e->m_missing = kept->missing;
    ++kept;
  }
  // Parameter values are not part of the kept fit and remain as last computed.
  for (const std::unique_ptr<MODEL_PARAMETER>& p : m_parameters) p->m_missing = 0;
}

void MULTIBODY_MODEL::GetJointCoordinateRecords(int* const* buffers) const {
  // The caller supplies GetEulerIndexCount() buffers; none is checked for null.
  for (size_t i = 0; i < m_eulerIndices.size(); ++i)
    for (int k = 0; k < 4; ++k) buffers[i][k] = m_eulerIndices[i][size_t(k)];
}

// ---------------------------------------------------------------- access by index

DERIVED_ENTITY* MULTIBODY_MODEL::GetDerivedEntityAt(int i) const {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  return i >= 0 && i < GetDerivedEntityCount() ? m_derivedEntities[size_t(i)].get() : nullptr;
}

JOINT* MULTIBODY_MODEL::GetJointAt(int i) const {
  return i >= 0 && i < GetJointCount() ? m_joints[size_t(i)].get() : nullptr;
}

MODEL_PARAMETER* MULTIBODY_MODEL::GetParameterAt(int i) const {
  return i >= 0 && i < GetParameterCount() ? m_parameters[size_t(i)].get() : nullptr;
}
