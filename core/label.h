// LABEL: the name carried by curves, trajectories and model entities.
#pragma once

#include <iosfwd>

// Owns a private copy of its text (never shared, never null) plus one integer.
// Running out of memory throws ERROR_EXCEPTION 5001; a throwing operation
// leaves the label as it was.
class LABEL {
 public:
  LABEL();
  LABEL(const char* text, int number);
  LABEL(const LABEL& other);
  ~LABEL();

  void Set(const char* text, int number);
  LABEL& operator+=(const LABEL& other);
  LABEL& operator=(const LABEL& other);

  const char* GetText() const { return m_text; }
  int GetLength() const { return m_length; }
  int GetNumber() const { return m_number; }

  [[noreturn]] static void Error(int n);

 private:
  static char* Duplicate(const char* text, int length);

  char* m_text;
  int m_length;
  int m_number;
};

std::ostream& operator<<(std::ostream& out, const LABEL& label);
