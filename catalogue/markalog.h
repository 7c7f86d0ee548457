// Markalog: the flat lookups exported by the marker-set model catalogue library.
#pragma once

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

#define MARKALOG_API __attribute__((visibility("default")))

// Bytes each buffer handed to FromIdToCMPIPP must hold.
#define MARKALOG_CONF_NAME_SIZE 53

// Models are keyed by their identifier (0..191). Returned texts are single-byte
// Windows-1252, point into the library's constant tables and stay valid while
// the library is loaded; callers must not change them. A "slot" is a model's
// position in the catalogue, 0 first.

// Titles, name and "CONF_..." identifier string of a model; null when no model
// has the id (and, for GetDefineModelAsString, when the model has none).
MARKALOG_API const char* EnglishNameOfModelRef(int id);
MARKALOG_API const char* FrenchNameOfModelRef(int id);
MARKALOG_API const char* SpanishNameOfModelRef(int id);
MARKALOG_API const char* NameOfModelRef(int id);
MARKALOG_API const char* GetDefineModelAsString(int id);

// The slot of the model, or -1.
MARKALOG_API int ExistModelRef(int id);
// The id of the first model whose name equals name ignoring case, or -1.
MARKALOG_API int GetIndexOfModel(const char* name);
// The number of points of the model, or -1.
MARKALOG_API int NumberOfPointsOfModel(int id);

// The index of the named point: -1 when no model has the id or the name is
// null or empty, -2 when the model has no such point. The query is lower-cased
// before the search; names of 1024 characters or more are never found.
MARKALOG_API int GetIndexOfPoint(int id, const char* pointName);
// The name of the point with that index, or null. The text lives in one result
// buffer shared by every caller and is valid until the next call.
MARKALOG_API const char* NameOfPointOfModelRef(int id, int index);

// Companion files: true with both file names copied (with terminators) into
// the caller's buffers of MARKALOG_CONF_NAME_SIZE bytes each; false and nothing
// copied when the model has none or a buffer is null.
MARKALOG_API bool FromIdToCMPIPP(int id, char* cmpName, char* ippName);
// The number of models with companion files (167), and the id of the i-th of
// them or -1 when i is outside 0 .. count - 1.
MARKALOG_API int GetNumberOfReadableConf(void);
MARKALOG_API int GetIdOfReadableConfig(int i);

// The id of the calibration model the model needs, or 0.
MARKALOG_API int ThisModelRequiresCalibration(int id);

#ifdef __cplusplus
}
#endif
