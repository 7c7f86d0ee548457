// The PRAVO material file written: every material of a list as a block that GR_READER::ReadPravoMaterial reads back.
#include "graphics/readers/pravo_material_file.h"

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "core/replace_file.h"
#include "graphics/gr_property.h"
#include "graphics/readers/gr_reader_p.h"

namespace {

// "%g" into a local buffer makes the text independent of the precision and flags set on the
// stream. A float needs at most 12 characters this way, as in -1.17549e-38, so 32 leave room.
void WriteNumber(std::ostream& out, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  out << text;
}

void WriteColour(std::ostream& out, const char* label, const float rgba[4]) {
  out << label;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out << " \t ";
    WriteNumber(out, rgba[i]);
  }
  out << '\n';
}

}  // namespace

// The name is written as it stands, without quotes or escapes.
void GR_PROPERTY::Write(std::ostream& out) const {
  out << m_name.GetText() << "    (\n";
  out << "\t SHININESS \t";
  WriteNumber(out, m_shininess);
  out << '\n';
  WriteColour(out, "\t DIFFUSE   \t", m_diffuse);
  WriteColour(out, "\t AMBIENT   \t", m_ambient);
  WriteColour(out, "\t SPECULAR  \t", m_specular);
  out << ") \n\n";
}

// The whole text is built in memory before the disk is touched, so a failed stream leaves the old
// file alone. Entries must not be null; an empty list goes on as zero bytes.
bool WritePravoMaterialFile(const STRING& path, const PTR_ARRAY<GR_PROPERTY>& materials) {
  std::ostringstream text;
  for (int i = 0; i < materials.GetSize(); ++i) materials[i]->Write(text);
  if (!text) return false;
  const std::string bytes = text.str();
  return WriteFileReplacing(gr_reader_p::SystemPath(path).c_str(), bytes.data(), bytes.size()) == REPLACE_RESULT::kDone;
}
