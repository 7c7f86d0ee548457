// Helpers shared by the sources of the flat Gr API: the exception boundary and data-path mapping.
#pragma once

#include <new>

#include "core/str.h"
#include "graphics/cgra_error_handle.h"

namespace gr_api {

// Runs body and answers its result; any exception stops here and answers
// fallback instead (the functions that may not throw at all).
template <class R, class BODY>
R Guarded(R fallback, BODY body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

// Runs body for a function that reports user failures as CGraErrorHandle:
// those pass through, running out of memory becomes code 9999.
template <class BODY>
auto Throwing(BODY body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    throw CGraErrorHandle(9999, nullptr, 0);
  }
}

// The path as the file system takes it: data paths are written with
// backslashes, which are folder separators here too.
inline STRING FilePath(const STRING& path) {
  STRING out(path);
  for (int i = 0; i < out.GetLength(); ++i) {
    if (out.GetText()[i] == '\\') out.SetAt(i, '/');
  }
  return out;
}

}  // namespace gr_api
