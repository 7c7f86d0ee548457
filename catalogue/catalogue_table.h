// The marker-set model catalogue: its constant tables and the lookups over them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Linked statically: into the Markalog library, which exports the flat lookups
// of markalog.h, and into programs that carry their own lookups (namespace
// catalogue::soccer). Every text is single-byte Windows-1252 and stays valid
// for the life of the program; nothing here allocates or keeps state.
namespace catalogue {

// One marker-set model. pointList holds "name index" pairs, every token
// separated by a space, indices 0 .. pointCount - 1 ascending. identifier is
// "CONF_..." or null.
struct MARKER_MODEL_RECORD {
  int id;
  int pointCount;
  const char* name;
  const char* pointList;
  const char* englishTitle;
  const char* spanishTitle;
  const char* frenchTitle;
  const char* identifier;
};

// A model whose two companion files (".cmp", ".ipp") can be read.
struct READABLE_CONF_RECORD {
  int id;
  const char* cmpName;
  const char* ippName;
};

// Bytes a buffer needs for the longest companion file name and its terminator.
inline constexpr std::size_t kConfFileNameSize = 53;
// Longest point name that is searched for; longer queries are never found.
inline constexpr std::size_t kMaxPointNameLength = 1023;

// Both tables in their fixed order (not sorted by id); a record's position in
// the model table is its slot.
std::span<const MARKER_MODEL_RECORD> ModelTable();
std::span<const READABLE_CONF_RECORD> ReadableConfTable();

// The record with the id (the first in table order), or null.
const MARKER_MODEL_RECORD* FindModel(int id);
// The slot of the record with the id, or -1.
int ExistModelRef(int id);
// The id of the first record whose name equals name ignoring (ASCII) case, or -1.
int GetIndexOfModel(const char* name);
// The index of the point, or -1 when the id is unknown or the name null or
// empty, or -2 when the model has no such point. The query is lower-cased
// (stored names are not), and only whole names count.
int GetIndexOfPoint(int id, const char* pointName);
// The name of the point with that index, a view into the point list; empty
// when the id is unknown or the index outside 0 .. point count - 1.
std::string_view FindPointName(int id, int index);
// The readable-configuration record of the id, or null.
const READABLE_CONF_RECORD* FindReadableConf(int id);
// Copies both companion file names, with terminators, into the buffers and
// returns true; returns false and copies nothing when the id has no readable
// configuration or a buffer is null or smaller than its name.
bool FromIdToCMPIPP(int id, char* cmpName, std::size_t cmpCapacity, char* ippName,
                    std::size_t ippCapacity);
// The id of the calibration model the model needs, or 0.
int ThisModelRequiresCalibration(int id);

// The soccer program's catalogue: 35 of the models (0, 3-11, 20-26, 28-30 and
// 32-46) in an order of its own, with the same point lists.
namespace soccer {

// The slot of the model in the soccer catalogue, or -1.
int ExistModelRef(int id);
// As catalogue::GetIndexOfPoint, -1 also for models outside the soccer catalogue.
int GetIndexOfPoint(int id, const char* pointName);

}  // namespace soccer
}  // namespace catalogue
