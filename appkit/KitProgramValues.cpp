// CKitProgramValues: the values a program keeps between its documents, reached by the names they are saved under.
#include "appkit/KitProgramValues.h"

int* CKitProgramValues::Find(std::string_view name) const {
  for (const VALUE& each : m_values) {
    if (each.name != nullptr && name == each.name) return each.value;
  }
  return nullptr;
}

int CKitProgramValues::Get(std::string_view name, int fallback) const {
  const int* value = Find(name);
  return value != nullptr ? *value : fallback;
}

void CKitProgramValues::Set(std::string_view name, int value) {
  if (int* kept = Find(name)) *kept = value;
}
