// The ".gad" model-definition reader: MULTIBODY_MODEL::Load, Read and the section readers.
#include "core/model_definition_reader.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <new>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/derived_points.h"
#include "core/derived_vectors.h"
#include "core/multibody_model.h"

namespace {

// The file name is joined to a folder exactly as spelled here, letter case included. Several ids
// may share one file, as 11, 64 and 36 share golfer.gad, but an id must appear once: the search
// stops at the first match, so a second entry would have no effect.
struct ModelDefinitionFile {
  int modelId;
  const char* fileName;
};

// Marker-set model identifier -> model-definition file name.
constexpr ModelDefinitionFile kModelDefinitionFiles[] = {
    {3, "stdnohndnotl.gad"},
    {4, "stdnohndrgtl.gad"},
    {5, "stdnohndlftl.gad"},
    {6, "stdnohnd2tl.gad"},
    {7, "stdnohndnotlnoheels.gad"},
    {8, "stdnohndrgtlnoheels.gad"},
    {9, "stdnohndlftlnoheels.gad"},
    {10, "stdnohnd2tlnoheels.gad"},
    {11, "golfer.gad"},
    {64, "golfer.gad"},
    {36, "golfer.gad"},
    {20, "TennisPl22.gad"},
    {21, "tennispl22_zurdo.gad"},
    {22, "tennispl.gad"},
    {23, "tennispl_zurdo.gad"},
    {24, "TennisReves22.gad"},
    {25, "TennisReves22_zurdo.gad"},
    {26, "aaaaaaaaaaaaaaaaaaa.gad"},
    {30, "aaaaaaaaaaaaaaaaaaa.gad"},
    {39, "aaaaaaaaaaaaaaaaaaa.gad"},
    {41, "aaaaaaaaaaaaaaaaaaa.gad"},
    {43, "aaaaaaaaaaaaaaaaaaa.gad"},
    {28, "tavix1.gad"},
    {38, "tavix1.gad"},
    {42, "tavix1.gad"},
    {29, "GolferSpine.gad"},
    {69, "GolferSpine.gad"},
    {32, "soccer.gad"},
    {33, "soccer.gad"},
    {34, "soccer.gad"},
    {35, "soccer.gad"},
    {37, "tavix2.gad"},
    {40, "Tavix1.gad"},
    {157, "Tavix1.gad"},
    {44, "TavixShoulder.gad"},
    {45, "TavixShoulder.gad"},
    {75, "TavixShoulder.gad"},
    {76, "TavixShoulder.gad"},
    {46, "SwingWithWrists.gad"},
    {53, "ErgonomSup.gad"},
    {56, "ErgonomSup.gad"},
    {57, "ErgonomSup.gad"},
    {58, "ErgonomSup.gad"},
    {59, "ErgonomSup.gad"},
    {60, "ErgonomSup.gad"},
    {55, "ErgonomComp.gad"},
    {54, "ErgonomComp.gad"},
    {77, "ThreePointLeg.gad"},
    {78, "ThreePointLeg.gad"},
    {74, "Cervical.gad"},
    {79, "Lumbar.gad"},
    {112, "Lumbar7P.gad"},
    {81, "ErgonomSupHands.gad"},
    {82, "ErgonomSupHands.gad"},
    {87, "HammerThrower.gad"},
    {110, "ShotPutting.gad"},
    {111, "Discus.gad"},
    {113, "WholeBodyV.gad"},
    {114, "WholeHorizontal.gad"},
    {115, "WholeTrainVNoHead.gad"},
    {124, "WholeBike.gad"},
    {126, "WholeBike.gad"},
    {156, "TavixSup.gad"},
    {147, "CarDoor.gad"},
    {162, "FrontRearCarDoor.gad"},
    {163, "FrontRearCarDoor.gad"},
    {165, "FrontRearCarDoor.gad"},
    {166, "FrontRearCarDoor.gad"},
};

// Slot of a stream's own storage counting the lines read from it.
int LineCountSlot() {
  // xalloc hands out a new index on each call, so the index is kept in a function static.
  // ReadDataLine and Read have to use the same slot, or the count would be raised in one place and
  // read from another.
  static const int slot = std::ios_base::xalloc();
  return slot;
}

// Codes of MULTIBODY_MODEL::Read shared by every section.
constexpr int kEndOfText = 1000;
// A joint whose child is its parent or one of the parent's ancestors.
constexpr int kJointCycle = 5950;
// Returned when an entry would take a name that its section has already given out. Later sections
// refer to entries by name, so a repeated name would make such a reference ambiguous.
constexpr int kNameUsed = 2000;

// The set is fixed here rather than taken from isspace, so the splitting of fields does not depend
// on the locale. Newline is left out because ReadDataLine ends the line there and does not store
// it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
// Plain comparison also works for negative char values, which std::isdigit does not accept.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits, the whole field, in range.
bool ParseInteger(std::string_view field, int& out) {
  // from_chars understands a leading minus but not a leading plus, so one plus is taken off first:
  // "+12" is parsed as "12". The next test refuses an empty field, a lone "+" and "++12".
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || field.front() == '+') return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Both conditions are needed. A number too large for int sets ec, while "12a" parses without
  // error but stops at the "a", short of the end of the field.
  if (ec != std::errc() || end != field.data() + field.size()) return false;
  out = value;
  return true;
}

// [+-](digits[.digits] | .digits)[(e|E)[+-]digits], the whole field, finite:
// C notation read the same in every locale.
bool ParseReal(std::string_view field, double& out) {
  // The grammar is checked by hand before from_chars runs, because from_chars would also accept
  // words such as "inf" and "nan". The digits on both sides of the point are counted together, so
  // ".5" and "5." pass while "." and "-" fail.
  size_t i = 0, digits = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  for (; i < field.size() && IsDigit(field[i]); ++i) ++digits;
  if (i < field.size() && field[i] == '.')
    for (++i; i < field.size() && IsDigit(field[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    // An exponent letter must be followed by at least one digit. "1e" and "1e+" are refused here.
    size_t exponentDigits = 0;
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    for (; i < field.size() && IsDigit(field[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != field.size()) return false;
  // front() is valid because at least one digit was counted, so the field is not empty. The plus
  // goes for the same reason as in ParseInteger.
  if (field.front() == '+') field.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value,
                                         std::chars_format::general);
  // The spelling is known to be good by now, so this mainly catches magnitudes a double cannot
  // hold: "1e999" passes the scan above and fails here.
  if (ec != std::errc() || end != field.data() + field.size()) return false;
  out = value;
  return true;
}

// The whitespace-separated fields of one data line, taken in order. Each
// getter consumes one field and fails when there is none or it does not parse;
// the output is written only on success.
class Fields {
 public:
  // The object keeps a view into the string, not a copy, so the string must outlive it and stay
  // unchanged while fields are being taken. Text from the first NUL character on is ignored;
  // without a NUL, find gives npos and substr keeps the whole line.
  explicit Fields(const std::string& line)
      : m_line(std::string_view(line).substr(0, line.find('\0'))) {}

  bool Name(std::string& out) {
    std::string_view field;
    if (!Next(field)) return false;
    out.assign(field);
    return true;
  }
  bool Integer(int& out) {
    std::string_view field;
    return Next(field) && ParseInteger(field, out);
  }
  bool Real(double& out) {
    std::string_view field;
    return Next(field) && ParseReal(field, out);
  }
  // n names in a row.
  template <size_t N>
  bool Names(std::string (&out)[N]) {
    // Stops at the first missing name. The names before it have already been written to out by
    // then, so the array is complete only when the result is true.
    for (std::string& name : out)
      if (!Name(name)) return false;
    return true;
  }

 private:
  // Skips blanks, then takes the run of characters up to the next blank or the end of the line.
  // m_pos is left just after the field. Nothing checks what remains once a reader has its fields,
  // so a line may carry trailing remarks: "5 coordinates" is a valid count line.
  bool Next(std::string_view& field) {
    while (m_pos < m_line.size() && IsBlank(m_line[m_pos])) ++m_pos;
    if (m_pos >= m_line.size()) return false;
    const size_t start = m_pos;
    while (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) ++m_pos;
    field = m_line.substr(start, m_pos - start);
    return true;
  }

  std::string_view m_line;
  size_t m_pos = 0;
};

// A count line: one integer in [0, kMaxModelDefinitionCount]. Returns 0, the
// line code (no integer, negative) or the array code (too large).
int ReadCount(const std::string& line, int& count, int lineCode, int arrayCode) {
  // The order matters: a missing or negative integer yields the line code, and only a well-formed
  // count is compared with the limit. The temporary Fields is enough because a single field is
  // needed.
  if (!Fields(line).Integer(count) || count < 0) return lineCode;
  if (count > kMaxModelDefinitionCount) return arrayCode;
  return 0;
}

// The entity, or null when there is no memory for it. Errors its constructor
// raises (ERROR_EXCEPTION) pass to the caller.
template <class T, class... Args>
std::unique_ptr<T> Create(const std::string& name, Args... args) {
  // Only bad_alloc is caught, so running out of memory becomes a null pointer that the caller
  // turns into its own creation code. The LABEL is built inside the try as well, so a bad_alloc
  // raised there ends the same way.
  try {
    return std::make_unique<T>(LABEL(name.c_str(), 0), args...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<std::istream> OpenText(const std::filesystem::path& path) {
  // Binary mode passes the bytes through untouched, so line endings look the same on each platform
  // and ReadDataLine alone deals with the carriage returns.
  auto stream = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
  if (!stream->is_open()) return nullptr;
  return stream;
}

}  // namespace

// Returns null for an id that has no entry. Load relies on this to tell an unknown model from one
// whose file is absent from the folder, although both end in a null stream.
const char* FindModelDefinitionFile(int modelId) {
  for (const ModelDefinitionFile& entry : kModelDefinitionFiles)
    if (entry.modelId == modelId) return entry.fileName;
  return nullptr;
}

// ---------------------------------------------------------------- text access

bool MULTIBODY_MODEL::ReadDataLine(std::istream& in, std::string& line) {
  using Traits = std::istream::traits_type;
  for (;;) {
    // The caller's string is reused, so it is emptied for each physical line. Otherwise the text
    // of a skipped comment line would run into the next one.
    line.clear();
    // Records whether anything was read before the end of the text. It tells a blank line, which
    // is a data line with no fields, from the real end. A last line without a newline still counts
    // as a line.
    bool any = false;
    for (;;) {
      const Traits::int_type c = in.get();
      if (Traits::eq_int_type(c, Traits::eof())) break;
      any = true;
      const char ch = Traits::to_char_type(c);
      if (ch == '\n') break;
      // Carriage returns are dropped wherever they stand, so a file with CR LF endings gives the
      // same lines as one with LF alone.
      if (ch == '\r') continue;
      line.push_back(ch);
    }
    if (!any) return false;
    // The count is raised before the comment test, so it follows the physical lines of the file.
    // With two comment lines ahead of the first data line, the count is 3 when that line is
    // returned.
    ++in.iword(LineCountSlot());
    // A comment is recognised only when the two slashes are the first characters. Slashes after a
    // blank or after some fields belong to the data, and a blank line is handed to the caller,
    // where it fails for want of fields.
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/') continue;
    return true;
  }
}

std::unique_ptr<std::istream> MULTIBODY_MODEL::Load(const char* path, int modelId) {
  // A null or empty path is turned away before it reaches fs::path, which cannot be built from a
  // null pointer.
  if (!path || !*path) return nullptr;
  namespace fs = std::filesystem;
  // Passing an error_code selects the overload of is_regular_file that reports failure as false
  // instead of throwing, so a missing or unreadable path simply leads on to the next attempt.
  std::error_code error;
  const fs::path given(path);
  // A folder opens as a stream on some systems and then reads nothing: only a
  // regular file is the definition itself.
  if (fs::is_regular_file(given, error)) {
    if (std::unique_ptr<std::istream> stream = OpenText(given)) return stream;
  }
  // The path is not a file that could be opened, so it is taken as a folder and the id picks the
  // file in it. With id 74 and the folder "models" the result is models/Cervical.gad.
  const char* fileName = FindModelDefinitionFile(modelId);
  if (!fileName) return nullptr;
  const fs::path inFolder = given / fileName;
  if (!fs::is_regular_file(inFolder, error)) return nullptr;
  return OpenText(inFolder);
}

// ---------------------------------------------------------------- sections

int MULTIBODY_MODEL::Read(const char* path, int modelId) {
  // The stream is opened before Clear, so when no file can be opened the model that was there
  // before stays as it was and the code is 9.
  std::unique_ptr<std::istream> in = Load(path, modelId);
  if (!in) return 9;
  Clear();
  in->iword(LineCountSlot()) = 0;
  // A nonzero code stops the reading at once and leaves the model filled as far as it got.
  // m_readLine is stored in both cases; after an error it gives the number of the last line read,
  // which is where to look in the definition file.
  const int code = ReadSections(*in);
  m_readLine = int(in->iword(LineCountSlot()));
  return code;
}

// The sections have a fixed order because later ones look up names from earlier ones: derived
// entities need the basic points, bodies need the points and vectors, joints need the bodies and
// coordinates, and parameters need the points and vectors. Each section begins with a count line,
// apart from the total mass, which is a single number.
int MULTIBODY_MODEL::ReadSections(std::istream& in) {
  std::string line;

  // Total mass.
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (!Fields(line).Real(m_totalMass)) return 10;

  // Coordinates.
  int count = 0;
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (const int code = ReadCount(line, count, 20, 21)) return code;
  try {
    // The array gets its final size at once. Joints keep pointers into it, so it must not be
    // reallocated afterwards. A count of 0 is valid and gives an empty array.
    m_coordinates.reset(new MODEL_COORDINATE[size_t(count)]);
  } catch (const std::bad_alloc&) {
    return 21;
  }
  // The count is set once the array exists, so it does not promise more entries than there are. It
  // is already the full count while the entries are still being filled, which is why the name
  // check below runs to i and not to the count.
  m_coordinateCount = count;
  for (int i = 0; i < count; ++i) {
    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields fields(line);
    std::string name;
    double cutoff = 0.0;
    if (!fields.Name(name) || !fields.Real(cutoff)) return 23;
    for (int j = 0; j < i; ++j)
      if (name == m_coordinates[j].m_name.GetText()) return kNameUsed;
    MODEL_COORDINATE& c = m_coordinates[i];
    c.m_name.Set(name.c_str(), 0);
    c.m_cutoff = cutoff;
    // The period is copied at this moment, so m_framePeriod has to be set before the definition is
    // read.
    c.m_period = m_framePeriod;
  }

  // Basic points.
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (const int code = ReadCount(line, count, 30, 31)) return code;
  try {
    m_basicPoints.reset(new GEOMETRIC_ENTITY[size_t(count)]);
  } catch (const std::bad_alloc&) {
    return 31;
  }
  m_basicPointCount = count;
  for (int i = 0; i < count; ++i) {
    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields fields(line);
    std::string name;
    double x = 0.0, y = 0.0, z = 0.0;
    if (!fields.Name(name) || !fields.Real(x) || !fields.Real(y) || !fields.Real(z)) return 32;
    for (int j = 0; j < i; ++j)
      if (name == m_basicPoints[j].m_name.GetText()) return kNameUsed;
    // Name and position are stored after the whole line has been accepted, so a line that fails
    // leaves its entry in the default state.
    m_basicPoints[i].m_name.Set(name.c_str(), 0);
    m_basicPoints[i].SetPosition(x, y, z);
  }

  // Derived points and vectors.
  if (!ReadDataLine(in, line)) return kEndOfText;
  {
    Fields fields(line);
    int points = 0, vectors = 0;
    if (!fields.Integer(points) || !fields.Integer(vectors) || points < 0 || vectors < 0)
      return 40;
    // Written as a subtraction because points + vectors could overflow int when both are huge.
    // vectors is not negative here, so the right side cannot overflow, and the sum below is known
    // to be within the limit.
    if (points > kMaxModelDefinitionCount - vectors) return 41;
    count = points + vectors;
  }
  try {
    // With the room reserved up front, the push_back of a finished entity does not have to
    // allocate, so lack of memory shows here as 41 and not halfway through a definition.
    m_derivedEntities.reserve(size_t(count));
  } catch (const std::bad_alloc&) {
    return 41;
  }
  // The two counts matter here only as their sum. Points and vectors may be mixed in any order,
  // since the kind on each line decides the reader: "2 1" announces three definitions. The mixing
  // is needed when a point depends on a vector that itself depends on an earlier point.
  for (int i = 0; i < count; ++i) {
    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields fields(line);
    std::string name;
    int kind = 0, method = 0;
    if (!fields.Name(name) || !fields.Integer(kind) || !fields.Integer(method)) return 50;
    if (kind == 1) {
      // The name is checked by the lookup of its own kind, before the entity is created.
      if (FindPointEntity(name.c_str())) return kNameUsed;
      if (const int code = ReadDerivedPoint(name.c_str(), method, in, i)) return code;
      ++m_derivedPointCount;
    } else if (kind == 2) {
      if (FindVectorEntity(name.c_str())) return kNameUsed;
      if (const int code = ReadDerivedVector(name.c_str(), method, in, i)) return code;
      ++m_derivedVectorCount;
    } else {
      return 9000;
    }
  }

  if (const int code = ReadBodies(in)) return code;

  // Joints.
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (const int code = ReadCount(line, count, 120, 121)) return code;
  try {
    // Reserved for the same reason as the derived entities: ReadJoint appends without a memory
    // check of its own.
    m_joints.reserve(size_t(count));
  } catch (const std::bad_alloc&) {
    return 121;
  }
  for (int i = 0; i < count; ++i) {
    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields fields(line);
    std::string name;
    int type = 0;
    if (!fields.Name(name) || !fields.Integer(type)) return 140;
    if (const int code = ReadJoint(name.c_str(), type, in, i)) return code;
  }

  // Model parameters.
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (const int code = ReadCount(line, count, 160, 162)) return code;
  try {
    m_parameters.reserve(size_t(count));
  } catch (const std::bad_alloc&) {
    return 162;
  }
  for (int i = 0; i < count; ++i) {
    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields fields(line);
    std::string name;
    int statistic = 0, method = 0;
    if (!fields.Name(name) || !fields.Integer(statistic) || !fields.Integer(method)) return 140;
    if (const int code = ReadParameter(name.c_str(), statistic, method, in, i)) return code;
  }
  return 0;
}

// A body takes one line with its name, origin, axis and plane entities, one line with the numbers
// of points and vectors, and then one line per name, points first. For counts of "2 1" the body
// ends after three more lines.
int MULTIBODY_MODEL::ReadBodies(std::istream& in) {
  std::string line;
  int count = 0;
  if (!ReadDataLine(in, line)) return kEndOfText;
  if (const int code = ReadCount(line, count, 110, 111)) return code;
  try {
    // Joints store plain pointers to these elements, so the array is sized once and its elements
    // keep their addresses.
    m_bodies.reset(new BODY_SEGMENT[size_t(count)]);
  } catch (const std::bad_alloc&) {
    return 111;
  }
  m_bodyCount = count;
  for (int i = 0; i < count; ++i) m_bodies[i].m_index = i;
  for (int i = 0; i < count; ++i) {
    BODY_SEGMENT& body = m_bodies[i];
    if (!ReadDataLine(in, line)) return kEndOfText;
    std::string names[4];
    if (!Fields(line).Names(names)) return 112;
    // The check comes before the name is set; the other way round, the lookup could find the body
    // itself and report its own name as used.
    if (GetBody(names[0].c_str())) return kNameUsed;
    body.m_name.Set(names[0].c_str(), 0);
    // The origin has to be a point, since it gives a position. The axis and plane references go
    // through the general lookup, which is not limited to points.
    GEOMETRIC_ENTITY* origin = FindPointEntity(names[1].c_str());
    if (!origin) return 113;
    GEOMETRIC_ENTITY* axis = FindEntity(names[2].c_str());
    if (!axis) return 114;
    GEOMETRIC_ENTITY* plane = FindEntity(names[3].c_str());
    if (!plane) return 115;
    body.BuildLocalFrame(origin, axis, plane);

    if (!ReadDataLine(in, line)) return kEndOfText;
    Fields counts(line);
    int points = 0, vectors = 0;
    // Here the limit applies to each number separately, because the two lists are allocated
    // separately and no sum is formed. Malformed and oversized counts share one code.
    if (!counts.Integer(points) || !counts.Integer(vectors) || points < 0 || vectors < 0 ||
        points > kMaxModelDefinitionCount || vectors > kMaxModelDefinitionCount)
      return 116;
    body.AllocatePoints(points);
    body.AllocateVectors(vectors);
    for (int p = 0; p < points; ++p) {
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string name;
      if (!Fields(line).Name(name)) return 117;
      GEOMETRIC_ENTITY* entity = FindEntity(name.c_str());
      if (!entity) return 118;
      body.AddPoint(entity);
    }
    for (int v = 0; v < vectors; ++v) {
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string name;
      if (!Fields(line).Name(name)) return 119;
      GEOMETRIC_ENTITY* entity = FindEntity(name.c_str());
      if (!entity) return 119;
      body.AddVector(entity);
    }
  }
  return 0;
}

// ---------------------------------------------------------------- derived points

int MULTIBODY_MODEL::ReadDerivedPoint(const char* name, int method, std::istream& in,
                                      int place) {
  // place exists for this check alone: entities are appended in definition order, so the running
  // index must equal the number already held. Builds with NDEBUG drop the assert, hence the cast
  // to void after it.
  assert(place == GetDerivedEntityCount());
  (void)place;
  const std::string label(name);
  std::string line, second;
  auto point = [this](const std::string& n) { return FindPointOperand(n.c_str()); };
  auto vector = [this](const std::string& n) { return FindDerivedOperand(n.c_str()); };
  // Takes over the finished entity and returns 0, so a case can end in one statement. Until then
  // the entity belongs to the local pointer and is destroyed on an error return. Since it is not
  // in m_derivedEntities while its operands are looked up, a definition cannot find itself there.
  auto placeEntity = [this](std::unique_ptr<DERIVED_ENTITY> entity) {
    m_derivedEntities.push_back(std::move(entity));
    return 0;
  };

  // The cases follow one pattern: create the entity, read its line, check the spelling of the
  // fields, then resolve the names in the order given. A malformed line is therefore reported
  // ahead of an unknown operand.
  switch (method) {
    case 1: {  // P1 P2 P3 d
      auto e = Create<MIDPOINT_RATIO_POINT>(label);
      if (!e) return 3001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[3];
      if (!f.Names(n) || !f.Real(e->m_d)) return 3002;
      if (!(e->m_p1 = point(n[0]))) return 3003;
      if (!(e->m_p2 = point(n[1]))) return 3004;
      if (!(e->m_p3 = point(n[2]))) return 3005;
      return placeEntity(std::move(e));
    }
    case 2: {  // P V d
      auto e = Create<OFFSET_POINT>(label);
      if (!e) return 3011;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[2];
      if (!f.Names(n) || !f.Real(e->m_d)) return 3012;
      if (!(e->m_p = point(n[0]))) return 3013;
      if (!(e->m_v = vector(n[1]))) return 3014;
      return placeEntity(std::move(e));
    }
    case 3: {  // P1 P2 P3 / d1 d2 d3
      auto e = Create<TRIAD_POINT>(label);
      if (!e) return 3021;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[3];
      if (!f.Names(n)) return 3022;
      // The distances stand on a line of their own. Both lines are read and parsed before the
      // names are resolved, so a bad number is reported ahead of an unknown point.
      if (!ReadDataLine(in, second)) return kEndOfText;
      Fields g(second);
      if (!g.Real(e->m_d1) || !g.Real(e->m_d2) || !g.Real(e->m_d3)) return 3023;
      if (!(e->m_p1 = point(n[0]))) return 3024;
      if (!(e->m_p2 = point(n[1]))) return 3025;
      if (!(e->m_p3 = point(n[2]))) return 3026;
      return placeEntity(std::move(e));
    }
    case 4: {  // P1 P2 V
      auto e = Create<PROJECTED_POINT>(label);
      if (!e) return 3031;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 3022;
      if (!(e->m_p1 = point(n[0]))) return 3032;
      if (!(e->m_p2 = point(n[1]))) return 3033;
      if (!(e->m_v = vector(n[2]))) return 3034;
      return placeEntity(std::move(e));
    }
    case 5: {  // P V1 V2 / d1 d2 d3
      auto e = Create<DIRECTION_PAIR_POINT>(label);
      if (!e) return 3041;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 3042;
      if (!ReadDataLine(in, second)) return kEndOfText;
      Fields g(second);
      if (!g.Real(e->m_d1) || !g.Real(e->m_d2) || !g.Real(e->m_d3)) return 3043;
      if (!(e->m_p = point(n[0]))) return 3044;
      if (!(e->m_v1 = vector(n[1]))) return 3045;
      if (!(e->m_v2 = vector(n[2]))) return 3046;
      return placeEntity(std::move(e));
    }
    case 6: {  // P1 P2 V d
      auto e = Create<ISOSCELES_POINT>(label);
      if (!e) return 3047;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[3];
      if (!f.Names(n) || !f.Real(e->m_d)) return 3048;
      if (!(e->m_p1 = point(n[0]))) return 3049;
      if (!(e->m_p2 = point(n[1]))) return 3050;
      if (!(e->m_v = vector(n[2]))) return 3051;
      return placeEntity(std::move(e));
    }
    case 7: {  // P1 P2 d
      auto e = Create<SIDE_OFFSET_POINT>(label);
      if (!e) return 3047;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[2];
      if (!f.Names(n) || !f.Real(e->m_d)) return 3048;
      if (!(e->m_p1 = point(n[0]))) return 3049;
      if (!(e->m_p2 = point(n[1]))) return 3050;
      return placeEntity(std::move(e));
    }
    case 8: {  // P1 d1 P2 V d2
      auto e = Create<SPHERE_CIRCLE_POINT>(label);
      if (!e) return 4001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string p1, p2, v;
      // Names and distances alternate on this line, so the fields are taken one at a time instead
      // of through Names.
      if (!f.Name(p1) || !f.Real(e->m_d1) || !f.Name(p2) || !f.Name(v) || !f.Real(e->m_d2))
        return 3048;
      if (!(e->m_p1 = point(p1))) return 4003;
      if (!(e->m_p2 = point(p2))) return 4004;
      if (!(e->m_v = vector(v))) return 4003;
      return placeEntity(std::move(e));
    }
    default:
      return 3900;
  }
}

// ---------------------------------------------------------------- derived vectors

int MULTIBODY_MODEL::ReadDerivedVector(const char* name, int method, std::istream& in,
                                       int place) {
  assert(place == GetDerivedEntityCount());
  (void)place;
  const std::string label(name);
  std::string line;
  auto point = [this](const std::string& n) { return FindPointOperand(n.c_str()); };
  auto vector = [this](const std::string& n) { return FindDerivedOperand(n.c_str()); };
  auto placeEntity = [this](std::unique_ptr<DERIVED_ENTITY> entity) {
    m_derivedEntities.push_back(std::move(entity));
    return 0;
  };

  // Method numbers are separate from those of the points: method 3 is a direction between two
  // points here, but a point with three distances in ReadDerivedPoint. The pattern of the cases is
  // the same.
  switch (method) {
    case 1: {  // P1 P2 P3 P4
      auto e = Create<CROSS_PAIR_VECTOR>(label);
      if (!e) return 4001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[4];
      if (!Fields(line).Names(n)) return 4002;
      if (!(e->m_p1 = point(n[0]))) return 4003;
      if (!(e->m_p2 = point(n[1]))) return 4004;
      if (!(e->m_p3 = point(n[2]))) return 4005;
      if (!(e->m_p4 = point(n[3]))) return 4006;
      return placeEntity(std::move(e));
    }
    case 2: {  // P1 P2 V
      auto e = Create<POINT_PAIR_CROSS_VECTOR>(label);
      if (!e) return 4011;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 4012;
      if (!(e->m_p1 = point(n[0]))) return 4013;
      if (!(e->m_p2 = point(n[1]))) return 4014;
      if (!(e->m_v = vector(n[2]))) return 4015;
      return placeEntity(std::move(e));
    }
    case 3: {  // P1 P2
      auto e = Create<DIRECTION_VECTOR>(label);
      if (!e) return 4021;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[2];
      if (!Fields(line).Names(n)) return 4022;
      if (!(e->m_p1 = point(n[0]))) return 4023;
      if (!(e->m_p2 = point(n[1]))) return 4024;
      return placeEntity(std::move(e));
    }
    case 4: {  // V1 V2 V3 d
      auto e = Create<ANGLE_FRACTION_VECTOR>(label);
      if (!e) return 4031;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[3];
      if (!f.Names(n) || !f.Real(e->m_d)) return 4032;
      if (!(e->m_v1 = vector(n[0]))) return 4033;
      if (!(e->m_v2 = vector(n[1]))) return 4034;
      if (!(e->m_v3 = vector(n[2]))) return 4035;
      return placeEntity(std::move(e));
    }
    case 5: {  // P1 P2 P3
      auto e = Create<PLANE_PERPENDICULAR_VECTOR>(label);
      if (!e) return 4041;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 4042;
      if (!(e->m_p1 = point(n[0]))) return 4043;
      if (!(e->m_p2 = point(n[1]))) return 4044;
      if (!(e->m_p3 = point(n[2]))) return 4045;
      return placeEntity(std::move(e));
    }
    case 6: {  // V1 V2
      auto e = Create<CROSS_VECTOR>(label);
      if (!e) return 4051;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[2];
      if (!Fields(line).Names(n)) return 4052;
      if (!(e->m_v1 = vector(n[0]))) return 4053;
      if (!(e->m_v2 = vector(n[1]))) return 4054;
      return placeEntity(std::move(e));
    }
    // Methods 7 to 9 have no operand codes of their own: an operand that no
    // entity bears fails the line, since a vector computed from it has nothing
    // to compute.
    case 7: {  // V1 V2 w
      auto e = Create<BLEND_VECTOR>(label);
      if (!e) return 4061;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[2];
      double w = 0.0;
      if (!f.Names(n) || !f.Real(w)) return 4062;
      if (!(e->m_v1 = vector(n[0])) || !(e->m_v2 = vector(n[1]))) return 4062;
      // The weight is passed through SetWeight rather than parsed into a member, and only after
      // both operands have been found.
      e->SetWeight(w);
      return placeEntity(std::move(e));
    }
    case 8: {  // V
      auto e = Create<OPPOSITE_VECTOR>(label);
      if (!e) return 4063;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n;
      if (!Fields(line).Name(n)) return 4064;
      if (!(e->m_v = vector(n))) return 4064;
      return placeEntity(std::move(e));
    }
    case 9: {  // V1 V2 V3 w
      auto e = Create<PROJECTED_BLEND_VECTOR>(label);
      if (!e) return 4065;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[3];
      double w = 0.0;
      if (!f.Names(n) || !f.Real(w)) return 4066;
      if (!(e->m_v1 = vector(n[0])) || !(e->m_v2 = vector(n[1])) || !(e->m_v3 = vector(n[2])))
        return 4066;
      e->SetWeight(w);
      return placeEntity(std::move(e));
    }
    case 10: {  // P1 P2 P3 P4 V a1 a2 (degrees)
      auto e = Create<HINGE_AXIS_VECTOR>(label);
      if (!e) return 4001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string n[5];
      double a1 = 0.0, a2 = 0.0;
      if (!f.Names(n) || !f.Real(a1) || !f.Real(a2)) return 4002;
      if (!(e->m_p1 = point(n[0]))) return 4003;
      if (!(e->m_p2 = point(n[1]))) return 4004;
      if (!(e->m_p3 = point(n[2]))) return 4005;
      if (!(e->m_p4 = point(n[3]))) return 4006;
      if (!(e->m_v = vector(n[4]))) return 4007;
      constexpr double kDegree = std::numbers::pi / 180.0;
      // The angles are given in degrees and kept as sines, so the conversion is done once, at
      // reading: 30 on the line becomes a sine of 0.5.
      e->m_sinAngle1 = std::sin(a1 * kDegree);
      e->m_sinAngle2 = std::sin(a2 * kDegree);
      return placeEntity(std::move(e));
    }
    case 11: {  // V1 V2
      auto e = Create<ORIENTED_VECTOR>(label);
      if (!e) return 4001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[2];
      if (!Fields(line).Names(n)) return 4002;
      // The derived entities found are the operands, even where a basic point
      // bears the same name.
      if (!(e->m_v1 = vector(n[0]))) return 4003;
      if (!(e->m_v2 = vector(n[1]))) return 4004;
      return placeEntity(std::move(e));
    }
    case 12: {  // x y z
      auto e = Create<CONSTANT_VECTOR>(label);
      if (!e) return 4001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      double x = 0.0, y = 0.0, z = 0.0;
      if (!f.Real(x) || !f.Real(y) || !f.Real(z)) return 4002;
      e->m_constant.Set(x, y, z);
      // This vector has no operands. Its position is set along with the stored constant, so it
      // already has its value when the definition has been read.
      e->SetPosition(x, y, z);
      return placeEntity(std::move(e));
    }
    default:
      return 4900;
  }
}

// ---------------------------------------------------------------- joints

namespace {

// Codes of one joint type: its body line, parent and child bodies, creation,
// coordinate line, first coordinate (the others follow), Euler record.
struct JointCodes {
  // The coordinate code is a base to which the index of the unknown name is added. A free joint
  // has base 5015 and seven coordinates, so it uses 5015 to 5021 and its Euler record code follows
  // as 5022. A code of 0 marks a step that the joint type does not have.
  int bodyLine, parent, child, creation, coordinateLine, coordinate, eulerRecord;
  int coordinateCount;
};

const JointCodes* CodesOfJointType(int type) {
  // The records are static, so the pointer returned stays valid after the call.
  static constexpr JointCodes kRevolute{5001, 5002, 5003, 5004, 5005, 5006, 0, 1};
  static constexpr JointCodes kFree{5011, 0, 5012, 5013, 5014, 5015, 5022, 7};
  static constexpr JointCodes kCylindrical{5031, 5032, 5033, 5034, 5035, 5036, 0, 2};
  static constexpr JointCodes kSpherical{5041, 5042, 5043, 5044, 5045, 5046, 5050, 4};
  static constexpr JointCodes kPrismatic{5061, 5062, 5063, 5064, 5065, 5066, 0, 1};
  switch (type) {
    case 1: return &kRevolute;
    case 2: return &kFree;
    case 3: return &kCylindrical;
    case 4: return &kSpherical;
    case 5: return &kPrismatic;
    default: return nullptr;
  }
}

}  // namespace

// True when body is ancestor or the body itself: a joint hanging ancestor
// under body would close a loop in the joint tree.
bool MULTIBODY_MODEL::IsAncestorOrSelf(const BODY_SEGMENT* ancestor, const BODY_SEGMENT* body) const {
  // The search climbs from body towards the roots. A body may be the child of several joints, so
  // the parents still to visit are kept in a list instead of following a single chain.
  std::vector<const BODY_SEGMENT*> open{body};
  std::vector<const BODY_SEGMENT*> seen;
  while (!open.empty()) {
    const BODY_SEGMENT* b = open.back();
    open.pop_back();
    // With joints A to B and B to C in place, a new joint from C to A calls this with ancestor A
    // and body C. The search visits C, then B, then A, and returns true. A joint from a body to
    // itself is caught on the first pass.
    if (b == ancestor) return true;
    // A body reached by two paths is expanded once, which also bounds the search by the number of
    // bodies.
    if (std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
    seen.push_back(b);
    for (const std::unique_ptr<JOINT>& joint : m_joints)
      if (joint->m_child == b && joint->m_parent) open.push_back(joint->m_parent);
  }
  return false;
}

int MULTIBODY_MODEL::ReadJoint(const char* name, int type, std::istream& in, int place) {
  assert(place == GetJointCount());
  (void)place;
  const JointCodes* codes = CodesOfJointType(type);
  if (!codes) return 5900;
  std::string line;

  // parent child
  if (!ReadDataLine(in, line)) return kEndOfText;
  std::string bodies[2];
  if (!Fields(line).Names(bodies)) return codes->bodyLine;
  BODY_SEGMENT* parent = nullptr;
  // A free joint has no parent body. Its line must still carry two names, but the first is not
  // looked up, and the joint is created with a null parent.
  if (type != 2) {
    parent = GetBody(bodies[0].c_str());
    if (!parent) return codes->parent;
  }
  BODY_SEGMENT* child = GetBody(bodies[1].c_str());
  if (!child) return codes->child;
  // Tested before the joint is created, so m_joints contains no loop at this point and the search
  // deals with the earlier joints alone.
  if (parent && IsAncestorOrSelf(child, parent)) return kJointCycle;

  const std::string label(name);
  std::unique_ptr<JOINT> joint;
  switch (type) {
    case 1: joint = Create<REVOLUTE_JOINT>(label, parent, child); break;
    case 2: joint = Create<FREE_JOINT>(label, parent, child); break;
    case 3: joint = Create<CYLINDRICAL_JOINT>(label, parent, child); break;
    case 4: joint = Create<SPHERICAL_JOINT>(label, parent, child); break;
    default: joint = Create<PRISMATIC_JOINT>(label, parent, child); break;
  }
  if (!joint) return codes->creation;
  // The plain pointer stays good after the move, because the joint object itself does not move;
  // only its ownership passes to m_joints.
  JOINT* created = joint.get();
  m_joints.push_back(std::move(joint));

  // The coordinate line.
  if (!ReadDataLine(in, line)) return kEndOfText;
  Fields fields(line);
  // Seven is the largest coordinateCount, that of the free joint. A type with more coordinates
  // would need both this array and the pointer array below enlarged.
  std::string names[7];
  for (int i = 0; i < codes->coordinateCount; ++i)
    if (!fields.Name(names[i])) return codes->coordinateLine;
  double fixedAngle = 0.0;
  // The prismatic joint alone has a number after its coordinate name.
  if (type == 5 && !fields.Real(fixedAngle)) return codes->coordinateLine;
  MODEL_COORDINATE* c[7] = {};
  for (int i = 0; i < codes->coordinateCount; ++i) {
    c[i] = GetCoordinate(names[i].c_str());
    if (!c[i]) return codes->coordinate + i;
  }

  // The casts rely on the switch above having created the class that belongs to type, so the two
  // switches must be changed together. The default is type 5, since CodesOfJointType has already
  // refused unknown types.
  switch (type) {
    case 1: static_cast<REVOLUTE_JOINT*>(created)->SetCoordinate(c[0]); break;
    case 2:
      static_cast<FREE_JOINT*>(created)->SetCoordinates(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
      break;
    case 3: static_cast<CYLINDRICAL_JOINT*>(created)->SetCoordinates(c[0], c[1]); break;
    case 4: static_cast<SPHERICAL_JOINT*>(created)->SetCoordinates(c[0], c[1], c[2], c[3]); break;
    default: static_cast<PRISMATIC_JOINT*>(created)->SetCoordinate(c[0], fixedAngle); break;
  }

  if (type == 2 || type == 4) {
    // The four Euler coordinates are the last four of a free joint, after its three others, and
    // the whole list of a spherical joint. They are recorded as indices into the coordinate array:
    // if a free joint names coordinates 0 to 6 in order, the record is 3, 4, 5, 6.
    MODEL_COORDINATE* const* e = type == 2 ? c + 3 : c;
    // m_eulerIndices has no room reserved, unlike the joint list, so this push_back may have to
    // allocate and is guarded here.
    try {
      m_eulerIndices.push_back({CoordinateIndex(e[0]), CoordinateIndex(e[1]),
                                CoordinateIndex(e[2]), CoordinateIndex(e[3])});
    } catch (const std::bad_alloc&) {
      return codes->eulerRecord;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- parameters

int MULTIBODY_MODEL::ReadParameter(const char* name, int statistic, int method,
                                   std::istream& in, int place) {
  // The same order check as for the derived entities, against the number of parameters held.
  assert(place == GetParameterCount());
  (void)place;
  const std::string label(name);
  std::string line;
  auto point = [this](const std::string& n) { return FindPointEntity(n.c_str()); };
  auto vector = [this](const std::string& n) { return FindVectorEntity(n.c_str()); };
  // Operands that are parameters must be defined on earlier lines. The new parameter joins
  // m_parameters after its own lookups, so it cannot be its own operand.
  auto parameter = [this](const std::string& n) { return LookupParameter(n.c_str()); };

  std::unique_ptr<MODEL_PARAMETER> created;
  switch (method) {
    case 1: {  // P1 P2
      auto p = Create<DISTANCE_PARAMETER>(label);
      if (!p) return 6001;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[2];
      if (!Fields(line).Names(n)) return 6002;
      if (!(p->m_p1 = point(n[0]))) return 6002;
      if (!(p->m_p2 = point(n[1]))) return 6003;
      created = std::move(p);
      break;
    }
    case 2: {  // A w1 B w2
      auto p = Create<WEIGHTED_SUM_PARAMETER>(label);
      if (!p) return 6004;
      if (!ReadDataLine(in, line)) return kEndOfText;
      Fields f(line);
      std::string a, b;
      // The weights go straight into the new parameter. If the line fails, the local pointer
      // destroys the half-filled object and the model does not see it.
      if (!f.Name(a) || !f.Real(p->m_w1) || !f.Name(b) || !f.Real(p->m_w2)) return 6005;
      if (!(p->m_a = parameter(a))) return 6006;
      if (!(p->m_b = parameter(b))) return 6007;
      created = std::move(p);
      break;
    }
    case 3: {  // A B
      auto p = Create<LEG_PARAMETER>(label);
      if (!p) return 6008;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[2];
      if (!Fields(line).Names(n)) return 6009;
      if (!(p->m_a = parameter(n[0]))) return 6010;
      if (!(p->m_b = parameter(n[1]))) return 6011;
      created = std::move(p);
      break;
    }
    case 4: {  // P1 P2 V
      auto p = Create<PROJECTED_DISTANCE_PARAMETER>(label);
      if (!p) return 6012;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 6013;
      if (!(p->m_p1 = point(n[0]))) return 6014;
      if (!(p->m_p2 = point(n[1]))) return 6015;
      if (!(p->m_v = vector(n[2]))) return 6015;
      created = std::move(p);
      break;
    }
    case 5: {  // A B C
      auto p = Create<TRIANGLE_HEIGHT_PARAMETER>(label);
      if (!p) return 6012;
      if (!ReadDataLine(in, line)) return kEndOfText;
      std::string n[3];
      if (!Fields(line).Names(n)) return 6013;
      if (!(p->m_a = parameter(n[0]))) return 6014;
      if (!(p->m_b = parameter(n[1]))) return 6015;
      if (!(p->m_c = parameter(n[2]))) return 6015;
      created = std::move(p);
      break;
    }
    default:
      return 6021;
  }
  // The address is taken before the move, which leaves created empty.
  MODEL_PARAMETER* placed = created.get();
  m_parameters.push_back(std::move(created));
  // Valid values are 0 to 3. The test follows the reading of the definition line, so a bad operand
  // is reported ahead of a bad statistic.
  if (statistic < 0 || statistic > 3) return 6022;
  placed->m_statistic = statistic;
  return 0;
}
