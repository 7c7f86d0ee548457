// ERROR_EXCEPTION, the core's exception, and the program-wide error stack.
#pragma once

// Thrown by value by the biomechanics classes. code = class base + local code
// (CURVE_TEMPL 4000, LABEL 5000, MAT33 6000, TRAJECTORY3D 8000, VECTOR3 9000;
// local code 1 is out of memory). The texts are cut to their field size - 1.
struct ERROR_EXCEPTION {
  static constexpr int kLabelSize = 512;
  static constexpr int kDescriptionSize = 2048;
  static constexpr int kClassNameSize = 2048;

  ERROR_EXCEPTION(int code, const char* label, const char* description, const char* className);

  int code;
  char label[kLabelSize];
  char description[kDescriptionSize];
  char className[kClassNameSize];
};

// The global error stack of the golf program: (level, code, text) entries,
// popped latest first. Texts hold at most 255 characters. Level 2 means the
// operation in hand must stop. Starts with room for 20 entries, grows by 20.
constexpr int kErrorTextSize = 256;
constexpr int kOutOfMemoryCode = 9999;

int ErrorStackPush(int level, int code, const char* text);
// text, when given, must hold kErrorTextSize bytes.
int ErrorStackPop(int* level, int* code, char* text);
int ErrorStackCount();
