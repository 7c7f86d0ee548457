// The scene definition reader with a program's own rules: its value tokens and its number of slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appkit/core/SceneDefinition.h"
#include "appkit/tests/appkit_test_support.h"
#include "core/error_exception.h"
#include "core/fmat44.h"
#include "graphics/api/gr.h"
#include "platform/testing/offscreen_gl.h"

namespace {

// A unit cube centred on the origin: eight corners, and six four-sided faces whose corner numbers
// count from 1.
constexpr const char* kCubeObj =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 2 3 7 6\nf 1 5 8 4\n";
constexpr const char* kMaterials = "transRed (\n SHININESS 10\n DIFFUSE 1 0 0 0.5\n AMBIENT 0.5 0 0 0.5\n)\n";

// A program whose only dimension is "stride" (0.75) and whose slot table has
// three slots.
std::vector<std::string> g_tokensAsked;
// Each token is recorded before it is judged, so a refused one is listed too.
bool EvaluateStride(ANIMATED_MODEL*, const char* token, double* value) {
  g_tokensAsked.push_back(token);
  if (std::strcmp(token, "stride") == 0) {
    *value = 0.75;
    return true;
  }
  // The whole token must be a number: "-2.5" is taken, while "width" leaves end at its start and
  // is refused.
  char* end = nullptr;
  *value = std::strtod(token, &end);
  return end != token && *end == '\0';
}
// Three slots make 0, 1 and 2 valid. No line limit is given here; the second test relies on that
// for its "no limit" case.
constexpr SCENE_DEFINITION_RULES kRules = {EvaluateStride, 3};

// Popping empties the error stack, so a call also clears it for whatever is checked next.
std::vector<int> DrainCodes() {
  std::vector<int> codes;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) codes.push_back(code);
  return codes;
}

TEST(KitSceneDefinition, TheProgramsTokensAndSlotCountDecide) {
  appkit_test::ScratchProgram program;
  program.Write("human/cube.obj", kCubeObj);
  program.Write("files/materials/materials.d", kMaterials);
  const std::unique_ptr<OffscreenGlContext> gl = OffscreenGlContext::Create(32, 32);
  ASSERT_TRUE(gl && gl->MakeCurrent());
  FMAT44 poses[3];
  FMAT44* current[3] = {};
  // The slot indexes both arrays unchecked, so the reader has to refuse anything outside 0..2
  // before it calls this.
  const SceneSlotLookup slotOf = [&](int slot) -> FMAT44** {
    current[slot] = &poses[slot];
    return &current[slot];
  };
  struct CASE {
    const char* what;
    const char* text;
    int result;
    std::vector<int> codes;
  };
  // Slot 2 is the last valid one; 3 and -1 fall just outside on either side and give the same
  // code.
  const CASE cases[] = {
      {"the program's dimension and numbers", "OBJECT ../human/cube.obj a 2\nSCALE stride 1 -2.5\n", 1, {}},
      {"a name the program does not know", "OBJECT ../human/cube.obj a 0\nSCALE width 1 1\n", 0, {5006}},
      {"a slot beyond the program's table", "OBJECT ../human/cube.obj a 3\n", 0, {5007}},
      {"a negative slot", "OBJECT ../human/cube.obj a -1\n", 0, {5007}},
  };
  // Errors left from earlier would otherwise be counted against the first case.
  DrainCodes();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // The file lands in files/definition/, while the reader is given the path from files/ down,
    // with a backslash.
    program.Write("files/definition/test.def", c.text);
    g_tokensAsked.clear();
    SCENE* scene = GrCreateScene();
    std::vector<GR_GEOMETRY*> nodes;
    EXPECT_EQ(ReadSceneDefinition(scene, program.Folder().c_str(), "definition\\test.def", nullptr, kRules, slotOf,
                                  &nodes),
              c.result);
    EXPECT_EQ(DrainCodes(), c.codes);
    GrDeleteScene(scene);
  }
  // Every value token went through the program's evaluator.
  g_tokensAsked.clear();
  program.Write("files/definition/test.def", "OBJECT ../human/cube.obj a 1\nTRANSLATE stride 0 1\n");
  SCENE* scene = GrCreateScene();
  EXPECT_EQ(ReadSceneDefinition(scene, program.Folder().c_str(), "definition\\test.def", nullptr, kRules, slotOf,
                                nullptr),
            1);
  // The slot number of the OBJECT line is not in the list: only the three TRANSLATE values are
  // evaluated, in order.
  EXPECT_EQ(g_tokensAsked, (std::vector<std::string>{"stride", "0", "1"}));
  GrDeleteScene(scene);
}

TEST(KitSceneDefinition, ALineLongerThanTheProgramsLimitIsAFormatError) {
  appkit_test::ScratchProgram program;
  SCENE_DEFINITION_RULES limited = kRules;
  limited.maxLineLength = 20;
  struct CASE {
    const char* what;
    SCENE_DEFINITION_RULES rules;
    std::string text;
    int result;
    std::vector<int> codes;
  };
  // The line ending does not count: 3 + 17 characters make exactly 20 despite the "\r\n", and 3 +
  // 18 make 21, one too many.
  const CASE cases[] = {
      {"at the limit", limited, "## " + std::string(17, 'x') + "\r\n", 1, {}},
      {"one past it", limited, "## " + std::string(18, 'x') + "\n", 0, {5006}},
      {"no limit", kRules, "## " + std::string(5000, 'x') + "\n", 1, {}},
  };
  DrainCodes();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    program.Write("files/definition/long.def", c.text);
    // The text holds a single "##" line and no OBJECT, so the read needs neither a scene nor a
    // slot lookup.
    EXPECT_EQ(ReadSceneDefinition(nullptr, program.Folder().c_str(), "definition\\long.def", nullptr, c.rules, {},
                                  nullptr),
              c.result);
    EXPECT_EQ(DrainCodes(), c.codes);
  }
}

}  // namespace
