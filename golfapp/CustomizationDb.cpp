// CUSTOMIZATION_DB: the texture sets, clothing configurations, skin tones and club names kept in four text files.
#include "golfapp/CustomizationDb.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/error_exception.h"
#include "core/replace_file.h"

namespace {

// Loads four text files into lists of owned records, answers queries on them by name and writes
// changed lists back. Three readers share one line-counting loop: a checker fills a scratch record
// from each line, and an adder appends a copy when enough lines have passed. Club names have a
// simpler loop of their own. Successful colour and texture lookups also move a current index, and
// for configurations the stepping and current-name methods work on that same index. The readers
// only append, so reading again adds to what is already loaded.
constexpr int kErrorLevel = 2;
constexpr int kWarningLevel = 0;
// Counted in bytes after the line break is removed; a club line of 999 is accepted, one of 1000 is
// refused.
constexpr std::size_t kLongestClubLine = 999;

constexpr const char* kEmptyFile = " The file is empty.";

// A colour with nothing set: black, shininess 0, opaque.
void ClearColor(float color[11]) {
  std::fill(color, color + 11, 0.0f);
  color[10] = 1.0f;
}

// Index of the first record of that name (case ignored), -1 when there is none.
template <class RECORD>
int FindByName(const std::vector<std::unique_ptr<RECORD>>& records, const char* name) {
  // A null name matches nothing, so the public lookups can pass their argument on unchecked. With
  // duplicate names the lowest index wins.
  if (name == nullptr) return -1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (strcasecmp(records[i]->name.c_str(), name) == 0) return int(i);
  }
  return -1;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Runs of blanks and a trailing blank give no empty token: " TOP  a.bmp " yields "TOP" and
    // "a.bmp". Callers rely on this when they read the first character of a token.
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The tokens after the keyword joined with single blanks.
std::string JoinedName(const std::vector<std::string>& tokens) {
  std::string name;
  // Starts at 1 to leave out the keyword. Runs of blanks inside a name shrink to one, so "TEXTURE
  // Red   Shirt" is stored as "Red Shirt".
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (i > 1) name += ' ';
    name += tokens[i];
  }
  return name;
}

bool ParseFloat(const std::string& token, float* value) {
  const char* first = token.data();
  const char* end = first + token.size();
  if (first != end && *first == '+') {
    ++first;                                          // from_chars takes no plus sign
    if (first != end && *first == '-') return false;  // one sign only: "+-1" is no number
  }
  const std::from_chars_result r = std::from_chars(first, end, *value);
  // The whole token must be used up, so "1.5x" fails, as does a lone "+". from_chars accepts "inf"
  // and "nan", which isfinite then refuses, but by that time *value has been overwritten.
  return first != end && r.ec == std::errc() && r.ptr == end && std::isfinite(*value);
}

// A keyword followed by exactly eleven numbers.
bool ParseColor(const std::vector<std::string>& tokens, float color[11]) {
  if (tokens.size() != 12) return false;
  // Parsed into a local array first, so a bad number in the middle leaves the caller's colour as
  // it was.
  float parsed[11];
  for (int i = 0; i < 11; ++i) {
    if (!ParseFloat(tokens[std::size_t(i) + 1], &parsed[i])) return false;
  }
  std::copy(parsed, parsed + 11, color);
  return true;
}

// The file as lines without their line breaks (CR of CRLF removed).
enum class FILE_STATE { kRead, kCannotOpen, kEmpty, kReadFailed };

FILE_STATE ReadLines(const char* path, std::vector<std::string>* lines) {
  std::error_code ignored;
  std::ifstream in(path != nullptr ? path : "", std::ios::binary);
  // On Linux a directory can be opened as a stream, so it is tested for separately. A null path
  // has already failed to open, and the short circuit keeps it away from is_directory.
  if (!in || std::filesystem::is_directory(path, ignored)) return FILE_STATE::kCannotOpen;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return FILE_STATE::kReadFailed;
  if (text.empty()) return FILE_STATE::kEmpty;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(std::move(line));
    // Steps past the line break. For "a\r\nb" the lines are "a" and "b"; a break at the very end
    // of the file adds no empty line after it.
    start = end + 1;
  }
  return FILE_STATE::kRead;
}

// Reads a file of records of `linesPerRecord` counted lines. checkLine looks
// at one counted line's tokens (never empty) and answers null or the syntax
// message; addRecord appends the values gathered so far.
template <class CHECK, class ADD>
int ReadGroupedFile(const char* path, int openError, int syntaxError, int linesPerRecord, CHECK checkLine,
                    ADD addRecord) {
  std::vector<std::string> lines;
  switch (ReadLines(path, &lines)) {
    case FILE_STATE::kRead:
      break;
    case FILE_STATE::kEmpty:
      ErrorStackPush(kErrorLevel, openError, kEmptyFile);
      return 0;
    case FILE_STATE::kCannotOpen:
    case FILE_STATE::kReadFailed:
      ErrorStackPush(kErrorLevel, openError, nullptr);
      return 0;
  }
  int counted = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> tokens = Tokens(line);
    // Blank lines may stand anywhere, since they do not count towards a record.
    if (tokens.empty()) continue;
    // Reading stops at the first bad line, but the records completed before it stay in the list.
    if (const char* message = checkLine(tokens)) {
      ErrorStackPush(kErrorLevel, syntaxError, message);
      return 0;
    }
    if (++counted == linesPerRecord) {
      addRecord();
      counted = 0;
    }
  }
  if (counted > 0) addRecord();  // a last record cut short
  return 1;
}

void AppendNumber(std::string& out, float value) {
  // 64 characters are enough for any finite float: the largest has 39 digits before the point,
  // which with sign, point and six decimals makes 47.
  char buffer[64];
  // to_chars ignores the locale, as from_chars does in ParseFloat, so the decimal point stays a
  // point on every system. 0.5 is written as 0.500000.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 6);
  out.append(buffer, r.ptr);
}

// Keyword and eleven numbers make the twelve tokens that ParseColor demands when the file is read
// again.
void AppendColorLine(std::string& out, const char* keyword, const float color[11]) {
  out += keyword;
  for (int i = 0; i < 11; ++i) {
    out += ' ';
    AppendNumber(out, color[i]);
  }
  out += '\n';
}

// Replaces the existing file at path with text; 0 and the error pushed when
// the file does not exist or cannot be replaced.
int ReplaceExistingFile(const char* path, const std::string& text, int error) {
  // The null test must come first, because a stream cannot be built from a null path. The trial
  // opening then refuses a file that is not there before anything is written.
  if (path == nullptr || !std::ifstream(path, std::ios::binary) ||
      WriteFileReplacing(path, text.data(), text.size()) != REPLACE_RESULT::kDone) {
    ErrorStackPush(kErrorLevel, error, nullptr);
    return 0;
  }
  return 1;
}

}  // namespace

int CUSTOMIZATION_DB::Read(const char* configPath, const char* clubPath, const char* texturePath,
                           const char* skinPath) {
  // The files are read in the order textures, configurations, skins, clubs, which is not the
  // parameter order. The first failure skips the rest, while lists already read stay filled.
  return ReadTextures(texturePath) && ReadConfigurations(configPath) && ReadSkins(skinPath) && ReadClubs(clubPath) ? 1
                                                                                                                   : 0;
}

int CUSTOMIZATION_DB::ReadTextures(const char* path) {
  // One scratch record serves the whole file and is not cleared between records, so a face that a
  // record leaves out keeps the value of the record before it.
  TEXTURE_SET values;
  struct FACE {
    const char* keyword;
    std::string TEXTURE_SET::*field;
    const char* message;
  };
  static const FACE kFaces[] = {
      {"TOP", &TEXTURE_SET::top, " There must be a texture name after TOP line."},
      {"DOWN", &TEXTURE_SET::down, " There must be a texture name after DOWN line."},
      {"LEFT", &TEXTURE_SET::left, " There must be a texture name after LEFT line."},
      {"RIGHT", &TEXTURE_SET::right, " There must be a texture name after RIGHT line."},
      {"FRONT", &TEXTURE_SET::front, " There must be a texture name after FRONT line."},
      {"BACK", &TEXTURE_SET::back, " There must be a texture name after BACK line."},
  };
  auto check = [&values](const std::vector<std::string>& tokens) -> const char* {
    if (tokens[0] == "TEXTURE") {
      if (tokens.size() < 2) return " There must be a name after TEXTURE line.";
      // A set's name may contain blanks, unlike the texture names below, of which only the first
      // word is taken.
      values.name = JoinedName(tokens);
      return nullptr;
    }
    for (const FACE& face : kFaces) {
      // Keywords must match in exact case, although the records are later looked up by name
      // without regard to case.
      if (tokens[0] != face.keyword) continue;
      if (tokens.size() < 2) return face.message;
      values.*face.field = tokens[1];
    }
    return nullptr;
  };
  auto add = [this, &values] { m_textureSets.push_back(std::make_unique<TEXTURE_SET>(values)); };
  // Seven lines per record: the TEXTURE line and six faces.
  return ReadGroupedFile(path, kCustomTexturesOpen, kCustomTexturesSyntax, 7, check, add);
}

int CUSTOMIZATION_DB::ReadConfigurations(const char* path) {
  CONFIGURATION values{};
  // A colour line missing from the first record thus leaves opaque black; in later records the
  // previous record's colour carries over.
  for (float* color : {values.hair, values.glove, values.shoe, values.top, values.trouser, values.backColor}) {
    ClearColor(color);
  }
  values.isDefault = false;
  struct COLOR_LINE {
    const char* keyword;
    float (CONFIGURATION::*field)[11];
    const char* message;
  };
  static const COLOR_LINE kColors[] = {
      {"HAIR", &CONFIGURATION::hair, " There must be eleven color data after HAIR line."},
      {"GLOVE", &CONFIGURATION::glove, " There must be eleven color data after GLOVE line."},
      {"SHOE", &CONFIGURATION::shoe, " There must be eleven color data after SHOE line."},
      {"TOP", &CONFIGURATION::top, " There must be eleven color data after TOP line."},
      {"TROUSER", &CONFIGURATION::trouser, " There must be eleven color data after TROUSER line."},
      {"BACKCOLOR", &CONFIGURATION::backColor, " There must be eleven color data after BACKCOLOR line."},
  };
  auto check = [&values](const std::vector<std::string>& tokens) -> const char* {
    const std::string& keyword = tokens[0];
    if (keyword == "CONFIGURATION") {
      if (tokens.size() < 2) return " There must be a name after CONFIGURATION line.";
      values.name = JoinedName(tokens);
    } else if (keyword == "BACKTEXTURE") {
      if (tokens.size() != 2) return " There must be a name after BACKTEXTURE line.";
      values.backTexture = tokens[1];
    } else if (keyword == "FACETEXTURE") {
      if (tokens.size() != 2) return " There must be a name after FACETEXTURE line.";
      values.faceTexture = tokens[1];
    } else if (keyword == "DEFAULT") {
      if (tokens.size() != 2) return " There must be a letter after DEFAULT line.";
      // Anything not starting with a capital F means true, so "T", "yes" and also "f" set the
      // flag.
      values.isDefault = tokens[1][0] != 'F';
    } else {
      for (const COLOR_LINE& line : kColors) {
        // The colour is parsed only for the matching keyword. A keyword found nowhere in the table
        // is accepted without effect.
        if (keyword == line.keyword && !ParseColor(tokens, values.*line.field)) return line.message;
      }
    }
    return nullptr;
  };
  auto add = [this, &values] { m_configurations.push_back(std::make_unique<CONFIGURATION>(values)); };
  // Ten lines per record: the name, six colours, two textures and the DEFAULT line.
  return ReadGroupedFile(path, kCustomConfigurationsOpen, kCustomConfigurationsSyntax, 10, check, add);
}

int CUSTOMIZATION_DB::ReadSkins(const char* path) {
  SKIN values{};
  ClearColor(values.color);
  values.isDefault = false;
  auto check = [&values](const std::vector<std::string>& tokens) -> const char* {
    const std::string& keyword = tokens[0];
    if (keyword == "SKINNAME") {
      // The skins file shares the configurations file's message.
      if (tokens.size() < 2) return " There must be a name after CONFIGURATION line.";
      values.name = JoinedName(tokens);
    } else if (keyword == "SKIN") {
      if (!ParseColor(tokens, values.color)) return " There must be eleven color data after SKIN line.";
    } else if (keyword == "DEFAULT") {
      if (tokens.size() != 2) return " There must be a letter after DEFAULT line.";
      values.isDefault = tokens[1][0] != 'F';
    }
    return nullptr;
  };
  auto add = [this, &values] { m_skins.push_back(std::make_unique<SKIN>(values)); };
  // Three lines per record: SKINNAME, SKIN and DEFAULT.
  return ReadGroupedFile(path, kCustomConfigurationsOpen, kCustomConfigurationsSyntax, 3, check, add);
}

int CUSTOMIZATION_DB::ReadClubs(const char* path) {
  std::vector<std::string> lines;
  switch (ReadLines(path, &lines)) {
    case FILE_STATE::kRead:
      break;
    case FILE_STATE::kEmpty:
      ErrorStackPush(kErrorLevel, kCustomClubsOpen, kEmptyFile);
      return 0;
    case FILE_STATE::kCannotOpen:
      ErrorStackPush(kErrorLevel, kCustomClubsOpen, nullptr);
      return 0;
    case FILE_STATE::kReadFailed:
      ErrorStackPush(kErrorLevel, kCustomClubsSyntax, " Bad format");
      return 0;
  }
  for (const std::string& line : lines) {
    // Only a truly empty line is skipped. A line of blanks has no token and is refused by the
    // token count below.
    if (line.empty()) continue;
    if (line.size() > kLongestClubLine) {
      ErrorStackPush(kErrorLevel, kCustomClubsSyntax, " Bad format");
      return 0;
    }
    const std::vector<std::string> tokens = Tokens(line);
    // A club name is a single word, because a line with two tokens is an error.
    if (tokens.size() != 1) {
      ErrorStackPush(kErrorLevel, kCustomClubsSyntax, " There must be a club name in each line.");
      return 0;
    }
    m_clubs.push_back(std::make_unique<CLUB>(CLUB{tokens[0]}));
  }
  return 1;
}

int CUSTOMIZATION_DB::Write(const char* configPath, const char* clubPath, const char* texturePath,
                            const char* skinPath) {
  // Only lists marked as changed are written. The first failure returns at once, and files
  // replaced before it keep their new contents.
  if (m_bTexturesChanged) {
    std::string text;
    for (const auto& t : m_textureSets) {
      // Seven lines per set, the number ReadTextures counts; adding or dropping a line here would
      // shift every later record on reading.
      text += "TEXTURE " + t->name + "\nTOP " + t->top + "\nDOWN " + t->down + "\nLEFT " + t->left + "\nRIGHT " +
              t->right + "\nFRONT " + t->front + "\nBACK " + t->back + "\n";
    }
    if (!ReplaceExistingFile(texturePath, text, kCustomTexturesWrite)) return 0;
  }
  if (m_bSkinsChanged) {
    std::string text;
    for (const auto& s : m_skins) {
      text += "SKINNAME " + s->name + "\n";
      AppendColorLine(text, "SKIN", s->color);
      text += s->isDefault ? "DEFAULT T\n" : "DEFAULT F\n";
    }
    if (!ReplaceExistingFile(skinPath, text, kCustomSkinsWrite)) return 0;
  }
  if (m_bConfigurationsChanged) {
    std::string text;
    for (const auto& c : m_configurations) {
      // These must stay ten lines per configuration to agree with the count in ReadConfigurations.
      text += "CONFIGURATION " + c->name + "\n";
      AppendColorLine(text, "HAIR", c->hair);
      AppendColorLine(text, "GLOVE", c->glove);
      AppendColorLine(text, "SHOE", c->shoe);
      AppendColorLine(text, "TOP", c->top);
      AppendColorLine(text, "TROUSER", c->trouser);
      AppendColorLine(text, "BACKCOLOR", c->backColor);
      text += "BACKTEXTURE " + c->backTexture + "\nFACETEXTURE " + c->faceTexture + "\n";
      text += c->isDefault ? "DEFAULT T\n" : "DEFAULT F\n";
    }
    if (!ReplaceExistingFile(configPath, text, kCustomConfigurationsWrite)) return 0;
  }
  if (m_bClubsChanged) {
    std::string text;
    for (const auto& c : m_clubs) text += c->name + "\n";
    if (!ReplaceExistingFile(clubPath, text, kCustomClubsWrite)) return 0;
  }
  return 1;
}

int CUSTOMIZATION_DB::HasConfiguration(const char* name) const {
  return FindByName(m_configurations, name) >= 0 ? 1 : 0;
}

int CUSTOMIZATION_DB::HasSkin(const char* name) const { return FindByName(m_skins, name) >= 0 ? 1 : 0; }

int CUSTOMIZATION_DB::HasClub(const char* name) const { return FindByName(m_clubs, name) >= 0 ? 1 : 0; }

int CUSTOMIZATION_DB::SelectConfiguration(const char* name) {
  // An unknown name leaves the current configuration as it was.
  const int i = FindByName(m_configurations, name);
  if (i < 0) {
    ErrorStackPush(kErrorLevel, kCustomConfigurationNotFound, nullptr);
    return 0;
  }
  m_nCurrentConfiguration = i;
  return 1;
}

int CUSTOMIZATION_DB::NextConfiguration() {
  // Stops at the last entry without wrapping round, and still returns 1. The size is cast to int
  // before the subtraction so that an empty list gives -1 and not a huge unsigned number.
  if (m_nCurrentConfiguration < int(m_configurations.size()) - 1) ++m_nCurrentConfiguration;
  return 1;
}

int CUSTOMIZATION_DB::PreviousConfiguration() {
  if (m_nCurrentConfiguration > 0) --m_nCurrentConfiguration;
  return 1;
}

int CUSTOMIZATION_DB::GetCurrentConfigurationName(STRING& name) {
  // The index may point at nothing, for instance while the list is empty, so both ends are checked
  // before it is used.
  if (m_nCurrentConfiguration < 0 || m_nCurrentConfiguration >= int(m_configurations.size())) {
    name = "";
    ErrorStackPush(kErrorLevel, kCustomNoCurrentConfiguration, nullptr);
    return 0;
  }
  name = m_configurations[std::size_t(m_nCurrentConfiguration)]->name.c_str();
  return 1;
}

int CUSTOMIZATION_DB::GetDefaultConfigurationName(STRING& name) {
  for (std::size_t i = 0; i < m_configurations.size(); ++i) {
    if (m_configurations[i]->isDefault) {
      // Asking for the default also makes it current. If several are marked, the first one counts.
      m_nCurrentConfiguration = int(i);
      name = m_configurations[i]->name.c_str();
      return 1;
    }
  }
  name = "";
  ErrorStackPush(kErrorLevel, kCustomNoDefaultConfiguration, nullptr);
  return 0;
}

// The member pointer picks which colour to copy, and error lets each public getter report its own
// code. A found configuration becomes the current one; on failure neither the index nor color
// changes.
int CUSTOMIZATION_DB::GetConfigurationColor(const char* configuration, float (CONFIGURATION::*part)[11], int error,
                                            float color[11]) {
  const int i = FindByName(m_configurations, configuration);
  if (i < 0) {
    ErrorStackPush(kErrorLevel, error, nullptr);
    return 0;
  }
  m_nCurrentConfiguration = i;
  // unique_ptr has no ->* operator, hence the get().
  const float* source = m_configurations[std::size_t(i)].get()->*part;
  std::copy(source, source + 11, color);
  return 1;
}

int CUSTOMIZATION_DB::GetHairColor(const char* configuration, float color[11]) {
  return GetConfigurationColor(configuration, &CONFIGURATION::hair, kCustomHairColorNotFound, color);
}

int CUSTOMIZATION_DB::GetGloveColor(const char* configuration, float color[11]) {
  return GetConfigurationColor(configuration, &CONFIGURATION::glove, kCustomGloveColorNotFound, color);
}

int CUSTOMIZATION_DB::GetShoeColor(const char* configuration, float color[11]) {
  return GetConfigurationColor(configuration, &CONFIGURATION::shoe, kCustomShoeColorNotFound, color);
}

int CUSTOMIZATION_DB::GetTopColor(const char* configuration, float color[11]) {
  return GetConfigurationColor(configuration, &CONFIGURATION::top, kCustomTopColorNotFound, color);
}

int CUSTOMIZATION_DB::GetTrouserColor(const char* configuration, float color[11]) {
  return GetConfigurationColor(configuration, &CONFIGURATION::trouser, kCustomTrouserColorNotFound, color);
}

int CUSTOMIZATION_DB::GetSkinColor(const char* skin, float color[11]) {
  const int i = FindByName(m_skins, skin);
  if (i < 0) {
    ErrorStackPush(kErrorLevel, kCustomSkinNotFound, nullptr);
    return 0;
  }
  m_nCurrentSkin = i;
  std::copy(m_skins[std::size_t(i)]->color, m_skins[std::size_t(i)]->color + 11, color);
  return 1;
}

int CUSTOMIZATION_DB::AddSkin(const char* name) {
  // A name already present, in whatever case, is reported at warning level and nothing is added.
  if (FindByName(m_skins, name) >= 0) {
    ErrorStackPush(kWarningLevel, kCustomSkinExists, nullptr);
    return 0;
  }
  auto skin = std::make_unique<SKIN>();
  skin->name = name != nullptr ? name : "";
  ClearColor(skin->color);
  skin->color[9] = 1.0f;  // shininess
  skin->isDefault = false;
  std::size_t at = 0;
  while (at < m_skins.size() && strcasecmp(m_skins[at]->name.c_str(), skin->name.c_str()) < 0) ++at;
  // The raw pointer stays valid after the move, since the vector holds pointers and the skin
  // itself does not change place.
  SKIN* added = skin.get();
  m_skins.insert(m_skins.begin() + std::ptrdiff_t(at), std::move(skin));
  m_nCurrentSkin = int(at);

  const auto isDefault = [](const std::unique_ptr<SKIN>& s) { return s->isDefault; };
  // The new skin is already in the list but has isDefault false, so it cannot be found as its own
  // model.
  const auto found = std::find_if(m_skins.begin(), m_skins.end(), isDefault);
  if (found == m_skins.end()) {
    // Without a default skin to copy from, the new skin stays in the list with its initial colour,
    // and the list is not marked as changed.
    ErrorStackPush(kWarningLevel, kCustomNoDefaultSkin, nullptr);
    return 0;
  }
  std::copy((*found)->color, (*found)->color + 11, added->color);
  m_bSkinsChanged = 1;
  return 1;
}

// The parameters run top, down, front, back, left, right, while the file and TEXTURE_SET rows have
// left and right before front and back. All are STRINGs, so a swapped pair would still compile.
int CUSTOMIZATION_DB::GetTextureSetFaces(const char* name, STRING& top, STRING& down, STRING& front, STRING& back,
                                         STRING& left, STRING& right) {
  const int i = FindByName(m_textureSets, name);
  if (i < 0) {
    ErrorStackPush(kErrorLevel, kCustomTextureSetNotFound, nullptr);
    return 0;
  }
  // Reached only when the set exists; for an unknown name the index and the six outputs stay
  // untouched.
  m_nCurrentTextureSet = i;
  const TEXTURE_SET& t = *m_textureSets[std::size_t(i)];
  top = t.top.c_str();
  down = t.down.c_str();
  front = t.front.c_str();
  back = t.back.c_str();
  left = t.left.c_str();
  right = t.right.c_str();
  return 1;
}
