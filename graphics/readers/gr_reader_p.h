// Helpers shared by the graphic file readers: text held in memory, C-style number scanning, paths and names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/str.h"

class GR_GEOMETRY;
class GR_NURBS_SURFACE_GL;
class GR_PROPERTY;
class SCENE;
class TEXTURA;

namespace gr_reader_p {

// A whole text file held in memory and read line by line or number by number,
// as a text-mode stream would deliver it: every "\r\n" pair is one newline.
// Knows its line number (1-based, the line the next character is on) and the
// bytes left, which bound every count a file gives.
class TEXT_SOURCE {
 public:
  enum class LINE {
    kEnded,    // a line ended by a newline, or a piece that filled the buffer
    kUnended,  // the last line of the text, not ended by a newline
    kNone,     // nothing left
  };

  void SetText(std::string text);
  void Close();
  bool IsOpen() const { return m_open; }
  void Rewind();

  // Copies the next line, without its newline, into buffer (at most size - 1
  // characters, zero-terminated). A longer line is handed out in pieces: the
  // rest is the next line, and a newline right after a full piece is left
  // for the next read (it then ends an empty line).
  LINE ReadLine(char* buffer, int size);
  // The next line whole, without its newline.
  LINE ReadWholeLine(std::string& line);
  // Stream extraction: skips white space (line ends included), then the
  // longest integer or floating-point number there. False, and the position
  // after the white space, when none is there or an integer does not fit.
  bool ExtractInt(int& value);
  bool ExtractFloat(float& value);
  // The rest of the current line and its newline.
  void SkipLine();

  std::size_t GetBytesLeft() const { return m_text.size() - m_position; }
  int GetLineNumber() const { return m_lineNumber; }

 private:
  void SkipWhiteSpace();

  std::string m_text;
  std::size_t m_position = 0;
  int m_lineNumber = 1;
  bool m_open = false;
};

// Text as the text formats read it, from the bytes of a file: a UTF-8
// byte-order mark is dropped; UTF-16 marked by its byte-order mark (FF FE
// little-endian, FE FF big-endian) is turned into UTF-8. Null when the text
// is usable, else why not, naming the encoding and the byte offset: UTF-16
// of an odd number of bytes or with a broken surrogate pair, or a NUL byte
// in text without a mark (as UTF-16 without its mark would have).
std::optional<std::string> DecodeTextBytes(std::string& bytes);

// Reads the whole file at path ('\' taken as '/'); false when it cannot be opened or read.
bool ReadWholeFile(const STRING& path, std::string& contents);
// The path as the system opens it: every '\' becomes '/'.
std::string SystemPath(const STRING& path);
// The part up to and including the last '\' or '/'; empty when there is none.
STRING DirectoryOf(const STRING& path);
// The part after the last '\' or '/'; the whole path when there is none.
STRING FileNameOf(const STRING& path);

// "%d": the token's leading decimal integer, saturated to the int range;
// false and value untouched when the token does not start with one.
bool ScanInt(const char* token, int& value);
// "%f" and "%lf": the leading floating-point number, kept as float (values
// beyond the float range become infinite); false and value untouched when
// there is none.
bool ScanFloat(const char* token, float& value);
bool ScanDouble(const char* token, float& value);
// double to float without leaving the float range undefined.
float ToFloat(double value);

// sscanf on a line, one conversion at a time: white space skipped, then a
// "%d", "%f" or "%s" at p; p moves past it. False (p and value untouched)
// when there is none.
bool ScanNextInt(const char*& p, int& value);
bool ScanNextFloat(const char*& p, float& value);
bool ScanNextWord(const char*& p, std::string& word);

// The first lines of a NURBS patch or sector file: the title (ignored) and
// the material line, whose first word is the material name. False when the
// file ends in its title line; throws CGraErrorHandle 2401 with the path
// when there is no material line.
bool ReadNurbsHeading(TEXT_SOURCE& text, const STRING& path, STRING& material);

// The two ends of the NURBS patch and sector loaders (gr_load.cpp).
// The scene's material of that name, else the default material file's,
// else the scene's default material; null when the scene has no material.
GR_PROPERTY* LoadNurbsMaterial(SCENE* scene, const STRING& name);
// The texture of the image (relative to the graphic file's folder): the
// scene's texture of that path, else a new one when the file is a BMP or
// TIFF file ("bmp", "tif") that opens; null otherwise or for an empty name.
TEXTURA* LoadNurbsTexture(SCENE* scene, const STRING& path, const STRING& textureImage);
// Puts the surface (the shape takes a reference) into a new GR_SHAPE_GL shown
// by a new node of that name in the scene's root group, queued; null (and
// everything made freed) when the root refuses the node.
GR_GEOMETRY* AddNurbsNode(SCENE* scene, GR_NURBS_SURFACE_GL* surface, const STRING& nodeName);

// Names and keywords: equal when they differ only in the case of A to Z.
bool SameWord(const char* a, const char* b);
// The token begins with the first n characters of keyword (case of A to Z ignored).
bool BeginsWithKeyword(const char* token, const char* keyword, int n);

}  // namespace gr_reader_p
