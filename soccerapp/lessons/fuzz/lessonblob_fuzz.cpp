// Fuzz entry point: the bytes as a capture's lesson blob, read into a lesson list whose invariants are then checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "soccerapp/lessons/LessonList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CLessonList list;
  const bool consistent = list.LoadBlob(data, size);
  const int count = list.GetCount();
  if (!consistent && count != 0) std::abort();
  if ((count == 0) != (list.GetCurrent() == -1)) std::abort();
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    if (list.IsScriptEmpty(i) || list.GetName(i).size() > CLessonList::kNameSize) std::abort();
    bytes += list.GetName(i).size() + list.GetScript(i).size();
  }
  // Nothing comes from outside the blob.
  if (bytes > size) std::abort();
  for (int i = 0; i <= count; ++i) {
    list.SelectNext();
    if (count > 0 && (list.GetCurrent() < 0 || list.GetCurrent() >= count)) std::abort();
  }
  return 0;
}
