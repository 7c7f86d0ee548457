// STRING: the reference-counted, copy-on-write character string of the in-house libraries.
#pragma once

#include <cstdarg>

// One pointer to the first character of a zero-terminated text. Immediately in
// front of the characters stands a HEADER {references, length, capacity}; a
// buffer for n characters is one block of header + n + 1 bytes. Copies share
// the buffer until one of them is changed. All empty strings point at one
// static buffer whose references are -1: it is never counted and never freed.
// Reference counts are plain integers: strings belong to one thread.
// Running out of memory, or a text longer than an int can count, throws
// std::bad_alloc; the string then keeps what it held.
class STRING {
 public:
  STRING();
  STRING(const char* text);  // null or "" gives the empty string
  STRING(const STRING& other);
  ~STRING();

  STRING& operator=(const STRING& other);
  STRING& operator=(const char* text);
  STRING& operator+=(const STRING& other);
  STRING& operator+=(const char* text);

  const char* GetText() const { return m_text; }
  int GetLength() const { return GetHeader()->length; }
  int GetCapacity() const { return GetHeader()->capacity; }
  // Number of strings sharing the buffer; -1 for the shared empty buffer.
  int GetReferences() const { return GetHeader()->references; }

  // Characters first..first + count - 1, clipped to the text.
  STRING Mid(int first, int count) const;
  STRING Mid(int first) const;
  STRING Left(int count) const;

  // The caller keeps index within 0..length - 1.
  void SetAt(int index, char character);

  // printf-style formatting into this string.
  void Format(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void FormatV(const char* format, va_list args);

  // Writable text with room for at least n characters, text and length kept.
  char* GetBuffer(int n);
  // Ends direct writing; newLength -1 takes the length of the zero-terminated text.
  void ReleaseBuffer(int newLength = -1);

  // A string that refers to the shared empty buffer.
  static const STRING& EmptyString();

  friend STRING operator+(const STRING& a, const STRING& b);

 private:
  struct HEADER {
    int references;
    int length;
    int capacity;
  };

  static char* EmptyText();
  static char* NewText(int n);
  HEADER* GetHeader() const { return reinterpret_cast<HEADER*>(m_text - sizeof(HEADER)); }
  bool IsEmptyBuffer() const { return GetHeader()->references < 0; }

  void Init();
  void AllocBuffer(int n);
  void Release();
  static void ReleaseHeader(HEADER* header);
  void AllocBeforeWrite(int n);
  void AssignCopy(int n, const char* text);
  void AllocCopy(STRING& destination, int copyLength, int copyIndex, int extraLength) const;
  void ConcatCopy(int length1, const char* text1, int length2, const char* text2);
  void ConcatInPlace(int n, const char* text);
  void CopyBeforeWrite();

  char* m_text;
};

STRING operator+(const STRING& a, const STRING& b);
