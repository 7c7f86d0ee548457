// Fuzz entry point: the model-definition reader, then one evaluation of every entity of a model it accepted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_exception.h"
#include "core/multibody_model.h"
#include "core/vector3.h"

namespace {

// A model whose definition is the fuzzer's bytes; its basic points go where
// the markers put them, without estimation.
class FUZZ_MODEL : public MULTIBODY_MODEL {
 public:
  explicit FUZZ_MODEL(std::string text) : m_text(std::move(text)) {}
  std::unique_ptr<std::istream> Load(const char*, int) override { return std::make_unique<std::istringstream>(m_text); }
  void CalibrateModel() override {}
  void SetBasicPointsFromMarkers(int, int, const VECTOR3*, const MODEL_PARAMETER*, unsigned char) override {}
  void PrepareTrajectories(int, int, const TRAJECTORY3D* const*, unsigned char, unsigned char) override {}

 private:
  std::string m_text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FUZZ_MODEL model(std::string(reinterpret_cast<const char*>(data), size));
  try {
    if (model.Read(nullptr, 0) != 0) return 0;
    // Basic points spread out so that few directions degenerate.
    for (int i = 0; i < model.GetBasicPointCount(); ++i)
      model.GetBasicPointAt(i)->SetPosition(100.0 * i, 37.0 * i * i, 500.0 - 13.0 * i);
    model.ClearMissingFlags();
    model.ComputeDerivedEntities();
    model.ComputeParameters();
    model.CalibrateBodies();
    model.ExtractJointCoordinates();
    model.UpdateJointKinematics();
  } catch (const ERROR_EXCEPTION&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
