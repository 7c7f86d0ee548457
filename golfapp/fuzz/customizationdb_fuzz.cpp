// Fuzz entry point: the four customisation database files read, looked up, written back and read again. The input
// holds the texture, configuration, skin and club files in this order, separated by zero bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error_exception.h"
#include "core/fuzz/fuzz_files.h"
#include "core/str.h"
#include "golfapp/CustomizationDb.h"

namespace {

// Splits one fuzz input into four database files on disk, loads them together, runs the lookups
// and steps over whatever entries came out, then writes the result over the same files and loads
// it again. The second load shows whether the reader copes with the writer's own output. The error
// stack is emptied at the end, so messages from one input do not pile up into the next.
void DrainErrors() {
  int level = 0, code = 0;
  char text[1024] = {};
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* names[4] = {"TexturesDB.txt", "ConfigDB.txt", "SkinDB.txt", "ClubDB.txt"};
  std::string paths[4];
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t end = bytes.find('\0', start);
    // The fourth part takes the rest, further zero bytes included. With the three bytes A, 0, B
    // the parts are "A", "B" and two empty ones: start is then 4, past the size of 3, where substr
    // would throw.
    if (i == 3 || end == std::string::npos) end = bytes.size();
    const std::string part = start < bytes.size() ? bytes.substr(start, end - start) : std::string();
    paths[i] = fuzz_files::Write(names[i], reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
    start = end + 1;
  }
  {
    CUSTOMIZATION_DB db;
    // Read and Write take configuration, club, texture, skin, which is not the order of the input,
    // hence the indices 1, 3, 0, 2.
    db.Read(paths[1].c_str(), paths[3].c_str(), paths[0].c_str(), paths[2].c_str());
    STRING name, faces[6];
    float color[11];
    db.GetDefaultConfigurationName(name);
    for (const auto& c : db.GetConfigurations()) {
      db.HasConfiguration(c->name.c_str());
      db.GetHairColor(c->name.c_str(), color);
      db.GetTrouserColor(c->name.c_str(), color);
      db.SelectConfiguration(c->name.c_str());
    }
    db.NextConfiguration();
    db.PreviousConfiguration();
    db.GetCurrentConfigurationName(name);
    for (const auto& s : db.GetSkins()) db.GetSkinColor(s->name.c_str(), color);
    for (const auto& t : db.GetTextureSets())
      db.GetTextureSetFaces(t->name.c_str(), faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
    db.AddSkin("fuzz skin");
    db.MarkAllChanged();
    db.Write(paths[1].c_str(), paths[3].c_str(), paths[0].c_str(), paths[2].c_str());
  }
  CUSTOMIZATION_DB again;
  again.Read(paths[1].c_str(), paths[3].c_str(), paths[0].c_str(), paths[2].c_str());
  DrainErrors();
  return 0;
}
