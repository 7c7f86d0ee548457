// Fuzz entry point: a scene definition file read into a scene of an offscreen OpenGL context, the objects it names
// a small cube of the program's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "core/fmat44.h"
#include "core/fuzz/fuzz_files.h"
#include "golfapp/SceneDefinition.h"
#include "golfmodels/golfer_factory.h"
#include "graphics/api/gr.h"
#include "platform/testing/offscreen_gl.h"

namespace {

constexpr char kCube[] =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 2 3 7 6\nf 1 5 8 4\n";
constexpr char kMaterials[] = "transRed (\n SHININESS 10\n DIFFUSE 1 0 0 0.5\n AMBIENT 0.5 0 0 0.5\n)\n";

void WriteText(const std::string& name, const char* text) {
  fuzz_files::Write(name, reinterpret_cast<const std::uint8_t*>(text), std::char_traits<char>::length(text));
}

void DrainErrors() {
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The program folder "bin/" with the figure's objects and materials beside it.
  static const std::unique_ptr<OffscreenGlContext> gl = [] {
    WriteText("human/cube.obj", kCube);
    WriteText("files/materials/materials.d", kMaterials);
    fuzz_files::PathOf("bin/x");
    return OffscreenGlContext::Create(32, 32);
  }();
  static const std::unique_ptr<ANIMATED_MODEL> golfer(CreateGolferModel(11));
  if (!gl || !gl->MakeCurrent()) std::abort();
  fuzz_files::Write("files/definition/fuzz.def", data, size);

  FMAT44 poses[29];
  FMAT44* current[29] = {};
  const SceneSlotLookup slotOf = [&](int slot) -> FMAT44** {
    if (slot < 0 || slot >= 29) std::abort();  // the reader checks the range first
    if (slot == 5) return nullptr;
    current[slot] = &poses[slot];
    return &current[slot];
  };
  SCENE* scene = GrCreateScene();
  std::vector<GR_GEOMETRY*> nodes;
  const std::string program = fuzz_files::Folder() + "/bin/";
  ReadSceneDefinition(scene, program.c_str(), "definition\\fuzz.def", golfer.get(), slotOf, &nodes);
  GrDeleteScene(scene);
  DrainErrors();
  return 0;
}
