// GR_READER: the PRAVO material file ("materials.d"), read one material block at a time.
#include <istream>
#include <iterator>
#include <string>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_property.h"
#include "graphics/readers/gr_reader.h"

using gr_reader_p::BeginsWithKeyword;
using gr_reader_p::SameWord;
using gr_reader_p::ScanFloat;

namespace {

void Set4(float to[4], const float from[4]) {
  for (int i = 0; i < 4; ++i) to[i] = from[i];
}

}  // namespace

// Scans for the line whose first token is the name, then applies the block's
// statements up to ")" (or a COLOR statement, a complete short form).
PRAVO_MATERIAL_DATA GR_READER::ParsePravoMaterialText(const STRING& name) {
  PRAVO_MATERIAL_DATA data;
  while (NextLenientLine(m_materialText)) {
    if (m_tokenCount > 0 && SameWord(GetToken(0), name.GetText())) {
      data.found = true;
      break;
    }
  }
  if (!data.found) return data;

  GR_MATERIAL_VALUES& values = data.values;
  auto badStatement = [&name] { throw CGraErrorHandle(2416, name.GetText(), name.GetLength()); };
  // r g b and an optional alpha; components that are not numbers read as 0.
  auto readColour = [&](float rgba[4], float alpha) {
    if (m_tokenCount != 4 && m_tokenCount != 5) badStatement();
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    rgba[3] = alpha;
    for (int i = 1; i < m_tokenCount; ++i) ScanFloat(GetToken(i), rgba[i - 1]);
  };
  while (NextLenientLine(m_materialText)) {
    if (m_tokenCount == 0) continue;
    const char* keyword = GetToken(0);
    if (BeginsWithKeyword(keyword, "COLOR", 5)) {
      float rgba[4];
      readColour(rgba, 255.0f);
      for (int i = 0; i < 4; ++i) rgba[i] = float(double(rgba[i]) * (1.0 / 255.0));
      Set4(values.diffuse, rgba);
      Set4(values.ambient, rgba);
      const float specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
      Set4(values.specular, specular);
      values.shininess = 1.0f;
      data.finished = true;
      return data;
    }
    if (BeginsWithKeyword(keyword, "DIFFUSE", 6)) {
      readColour(values.diffuse, 1.0f);
    } else if (BeginsWithKeyword(keyword, "SPECULAR", 6)) {
      readColour(values.specular, 1.0f);
    } else if (BeginsWithKeyword(keyword, "AMBIENT", 6)) {
      readColour(values.ambient, 1.0f);
    } else if (BeginsWithKeyword(keyword, "SHININESS", 6)) {
      if (m_tokenCount != 2) badStatement();
      ScanFloat(GetToken(1), values.shininess);
    } else if (BeginsWithKeyword(keyword, ")", 1)) {
      data.finished = true;
      return data;
    }
  }
  return data;  // the file ended inside the block
}

PRAVO_MATERIAL_DATA GR_READER::ParsePravoMaterial(std::istream& in, const STRING& name) {
  PRAVO_MATERIAL_DATA data;
  Guarded([&] {
    m_materialText.SetText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    data = ParsePravoMaterialText(name);
  });
  return data;
}

GR_PROPERTY* GR_READER::ObtainPravoMaterial(SCENE* scene, const STRING& name, const STRING& materialFile) {
  if (GR_PROPERTY* material = FindMaterial(scene, name.GetText())) return material;
  // A missing file, a name it does not hold or a block the file cuts short
  // all give the scene's default material; none of them is an error.
  std::string contents;
  if (!gr_reader_p::ReadWholeFile(materialFile, contents)) return DefaultMaterial(scene);
  m_materialText.SetText(std::move(contents));
  const PRAVO_MATERIAL_DATA data = ParsePravoMaterialText(name);
  m_materialText.Close();
  if (!data.finished) return DefaultMaterial(scene);
  return AddPendingMaterial(name, data.values);  // named as asked, not as the file spells it
}

GR_PROPERTY* GR_READER::ReadPravoMaterial(SCENE* scene, const STRING& name, const STRING& materialFile) {
  GR_PROPERTY* result = nullptr;
  Guarded([&] {
    result = ObtainPravoMaterial(scene, name, materialFile.GetLength() > 0 ? materialFile : GetDefaultMaterialFile());
    Commit(scene, false);
  });
  return result;
}
