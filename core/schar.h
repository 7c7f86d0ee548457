// SCHAR: a small owned text with its length, used to split file names into base and extension.
#pragma once

// The text is never null: an empty SCHAR holds a one-byte buffer with the
// terminator. Every operation that allocates throws ERROR_EXCEPTION
// (code 1001, "Out of memory") when no memory is left, and the string then
// keeps what it held.
class SCHAR {
 public:
  SCHAR();
  // A copy of the text; null gives the empty string.
  SCHAR(const char* text);
  SCHAR(const SCHAR& other);
  SCHAR& operator=(const SCHAR& other);
  virtual ~SCHAR();

  const char* GetText() const { return m_text; }
  int GetLength() const { return m_length; }

  // This string becomes the text after the last '.' of s; unchanged when s
  // holds no '.'. The whole of s is searched, folders included.
  void AssignExtension(const SCHAR& s);
  // Replaces the extension of the file-name part (after the last '/' or '\')
  // by the given one, or removes it when the given one is empty:
  // "a.b/c.txt" + "bmp" -> "a.b/c.bmp"; "a.b/c" + "" -> "a.b/c".
  void ChangeExtension(const SCHAR& extension);

  // Throws ERROR_EXCEPTION with code 1000 + local code, the local code's
  // text as label, "Error code <n> in class SCHAR" as class text and the
  // description given. Local codes: 1 out of memory, 2 index exceeds string
  // dimensions, 3 no extension, 4 too many characters to delete.
  [[noreturn]] static void Error(int localCode, const char* description);

 private:
  // Replaces the text by a copy of length bytes of text (which may point
  // into the current text).
  void Assign(const char* text, int length);

  char* m_text;
  int m_length;
};
