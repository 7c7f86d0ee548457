// Scene definition files (".def"): the graphic objects of a figure, their sizes and the segments they hang on.
#include "appkit/core/SceneDefinition.h"

#include <strings.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "core/str.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/api/gr.h"

namespace {

// Builds scene nodes from a text file, one line at a time, each line acting on state left by
// earlier ones. An OBJECT line goes through ParseSlot, the caller's slot lookup and PlaceObject,
// and its node becomes the target of the transform lines after it. Every failure pushes one error
// and ends the read with 0, without undoing earlier lines.
constexpr int kMostTokens = 256;  // a line is split into at most this many tokens

bool ParseSlot(const char* token, int slotCount, int* slot) {
  // The whole token must be a number in range: "3x" stops before the end, "-1" parses but is
  // refused. *slot may already be written when the answer is false.
  const char* end = token + std::char_traits<char>::length(token);
  const std::from_chars_result r = std::from_chars(token, end, *slot);
  return r.ec == std::errc() && r.ptr == end && *slot >= 0 && *slot < slotCount;
}

std::string SystemPath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Loads the object of an OBJECT line, adds "transRed" to the scene and hangs
// the node; null (the scene as it was) when any of it fails.
GR_GEOMETRY* PlaceObject(SCENE* scene, const std::string& objectPath, const std::string& materialPath,
                         const char* nodeName, FMAT44** slotEntry) {
  // Declared outside the try so that a node already loaded can still be removed when a later call
  // throws.
  GR_GEOMETRY* node = nullptr;
  bool placed = false;
  try {
    node = GrLoadGraphicFile(scene, objectPath.c_str(), materialPath.c_str(), nodeName, "");
    if (node == nullptr) return nullptr;
    GrLoadMaterialFile(scene, "transRed", materialPath.c_str());
    FMAT44** entry = slotEntry;
    // Any answer but 1 leaves placed false, as does an exception from the material load, so both
    // reach the removal below.
    placed = GrSetNodeMatrixRef(scene, node, &entry) == 1;
  } catch (const CGraErrorHandle&) {
  } catch (const std::bad_alloc&) {
  }
  if (placed) return node;
  if (node != nullptr) GrRemoveNode(scene, node);
  return nullptr;
}

}  // namespace

int ReadSceneDefinition(SCENE* scene, const char* programFolder, const char* name, ANIMATED_MODEL* model,
                        const SCENE_DEFINITION_RULES& rules, const SceneSlotLookup& slotOf,
                        std::vector<GR_GEOMETRY*>* figureNodes,
                        const std::function<void()>& onObject) {
  // Joined without a separator, so the folder must end in one: "app/bin/" and "golf\a.def" give
  // "app/bin/../files/golf/a.def".
  const std::string folder = programFolder != nullptr ? programFolder : "";
  const std::string path = SystemPath(folder + "../files/" + (name != nullptr ? name : ""));
  const std::string materialPath = SystemPath(folder + "../files/materials/materials.d");

  std::error_code ignored;
  std::ifstream in(path, std::ios::binary);
  // A directory can open as a stream on some systems and would then pass for an empty file, so it
  // is refused here.
  if (!in || std::filesystem::is_directory(path, ignored)) {
    ErrorStackPush(2, kSceneFileMissing, path.c_str());
    return 0;
  }

  GR_GEOMETRY* current = nullptr;  // the node of the last OBJECT line
  std::string line;
  char* tokens[kMostTokens];
  while (std::getline(in, line)) {
    // getline removes only the line feed; dropping the carriage return first keeps it out of the
    // length check and the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rules.maxLineLength > 0 && line.size() > std::size_t(rules.maxLineLength)) {
      ErrorStackPush(2, kSceneFileSyntax, name);
      return 0;
    }
    int count = 0;
    GrSplitLine(2 * kMostTokens, line.data(), tokens, " \t", &count);
    if (count == 0) continue;
    const char* keyword = tokens[0];
    // Tested before the token count, so a comment may have any number of words; "##note" is not
    // one and fails as an unknown keyword.
    if (std::string_view(keyword) == "##") continue;

    const bool isObject = strcasecmp(keyword, "OBJECT") == 0;
    const bool isScale = strcasecmp(keyword, "SCALE") == 0;
    const bool isRotate = strcasecmp(keyword, "ROTATE") == 0;
    const bool isTranslate = strcasecmp(keyword, "TRANSLATE") == 0;
    if (!(isObject || isScale || isRotate || isTranslate) || count != 4) {
      ErrorStackPush(2, kSceneFileSyntax, name);
      return 0;
    }

    if (isObject) {
      int slot = -1;
      FMAT44** entry = nullptr;
      // entry stays null for a bad slot, an empty lookup or a slot without a pose, and then
      // nothing is loaded.
      if (ParseSlot(tokens[3], rules.slotCount, &slot) && slotOf) entry = slotOf(slot);
      GR_GEOMETRY* node = nullptr;
      if (entry != nullptr) node = PlaceObject(scene, SystemPath(folder + tokens[1]), materialPath, tokens[2], entry);
      if (node == nullptr) {
        ErrorStackPush(2, kSceneObjectFailed, name);
        return 0;
      }
      current = node;
      if (figureNodes != nullptr) figureNodes->push_back(node);
      if (onObject) onObject();
      continue;
    }

    double v[3] = {};
    bool ok = current != nullptr && rules.evaluateToken != nullptr;
    // All three values are evaluated before any is applied, so a bad third token leaves the node
    // unchanged.
    for (int i = 0; ok && i < 3; ++i) ok = rules.evaluateToken(model, tokens[1 + i], &v[i]);
    if (!ok) {
      ErrorStackPush(2, kSceneFileSyntax, name);
      return 0;
    }
    const float x = float(v[0]), y = float(v[1]), z = float(v[2]);
    if (isScale) {
      GrScaleObject(scene, current, x, y, z);
    } else if (isRotate) {
      GrRotateObject(scene, current, x, y, z);
    } else {
      GrTranslateObject(scene, current, x, y, z);
    }
  }
  return 1;
}
