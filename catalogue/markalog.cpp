// The exported lookups of the Markalog library, over the catalogue tables.
#include "catalogue/markalog.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "catalogue/catalogue_table.h"

// Wraps the catalogue lookups in C functions that return plain pointers and integers. Most calls
// find a record by id and hand out one of its fields, with null or -1 for an unknown id. Point
// names are the exception: they are cut from a longer list, so they pass through one shared
// buffer. The assertion keeps the C macro equal to the C++ constant, because FromIdToCMPIPP passes
// the macro as the capacity of buffers whose real size it cannot check.
static_assert(MARKALOG_CONF_NAME_SIZE == catalogue::kConfFileNameSize);

namespace {

// The one result buffer of NameOfPointOfModelRef, overwritten by every call.
std::array<char, 1024> g_pointNameBuffer;

const catalogue::MARKER_MODEL_RECORD* Find(int id) { return catalogue::FindModel(id); }

}  // namespace

extern "C" {

const char* EnglishNameOfModelRef(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? nullptr : model->englishTitle;
}

const char* FrenchNameOfModelRef(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? nullptr : model->frenchTitle;
}

const char* SpanishNameOfModelRef(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? nullptr : model->spanishTitle;
}

const char* NameOfModelRef(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? nullptr : model->name;
}

// Null has two causes here: no such model, or a model whose identifier is itself null.
const char* GetDefineModelAsString(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? nullptr : model->identifier;
}

int ExistModelRef(int id) { return catalogue::ExistModelRef(id); }

int GetIndexOfModel(const char* name) { return catalogue::GetIndexOfModel(name); }

int NumberOfPointsOfModel(int id) {
  const catalogue::MARKER_MODEL_RECORD* model = Find(id);
  return model == nullptr ? -1 : model->pointCount;
}

int GetIndexOfPoint(int id, const char* pointName) {
  return catalogue::GetIndexOfPoint(id, pointName);
}

const char* NameOfPointOfModelRef(int id, int index) {
  const std::string_view name = catalogue::FindPointName(id, index);
  if (name.empty()) return nullptr;
  // The view points into the middle of the point list, where a space follows the name instead of a
  // terminator, hence the copy. Names are cut at 1023 characters.
  const std::size_t length = std::min(name.size(), g_pointNameBuffer.size() - 1);
  std::memcpy(g_pointNameBuffer.data(), name.data(), length);
  g_pointNameBuffer[length] = '\0';
  return g_pointNameBuffer.data();
}

bool FromIdToCMPIPP(int id, char* cmpName, char* ippName) {
  return catalogue::FromIdToCMPIPP(id, cmpName, MARKALOG_CONF_NAME_SIZE, ippName,
                                   MARKALOG_CONF_NAME_SIZE);
}

int GetNumberOfReadableConf(void) {
  return static_cast<int>(catalogue::ReadableConfTable().size());
}

int GetIdOfReadableConfig(int i) {
  const auto table = catalogue::ReadableConfTable();
  // Here i is a position in the readable-configuration table, neither a model id nor a slot of the
  // model table.
  if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return -1;
  return table[static_cast<std::size_t>(i)].id;
}

int ThisModelRequiresCalibration(int id) { return catalogue::ThisModelRequiresCalibration(id); }

}  // extern "C"
