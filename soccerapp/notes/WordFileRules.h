// The rich-text notes' file types, Save As proposal, page-setup rounding and page margins, without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "soccerapp/notes/WordBudget.h"

// The notes' file types, in the order of the Save As filters.
enum WORD_FILE_TYPE {
  kWordRichText = 1,
  kWordPlainText = 2,
  kWordAll = 3,
};

struct WORD_FILE_TYPE_ROW {
  int type;
  // Newline-separated: the type's name, the filter name, the pattern, the document type's name.
  const char* strings;
  bool readable;
  bool writable;
};

const std::vector<WORD_FILE_TYPE_ROW>& WordFileTypes();
// One field (0 to 3) of a row's strings; empty when missing.
std::string WordFileTypeField(const WORD_FILE_TYPE_ROW& row, int field);
// The Save As dialog's filters: the writable types, "name|pattern" joined by "|".
std::string WordSaveFilter();
// The writable type at a filter index of WordSaveFilter (rich text when out of range).
int WordTypeOfSaveFilter(int index);
// The filter index of a type (0 when it is not offered).
int WordSaveFilterOfType(int type);
// The type a path's extension says: ".txt" (any case) plain text, else rich text.
int WordTypeOfPath(const std::string& path);
// Whether a path is one the notes editor opens (".rtf" or ".txt", any case).
bool IsWordPath(const std::string& path);
// Whether bytes begin as every RTF document does ("{\rtf").
bool IsRtfContent(const std::string& bytes);
// Whether a file goes to the notes editor: by its extension (IsWordPath), or,
// whatever its name, by a content that is RTF.
bool IsWordFile(const std::string& path);
// The type a Save As writes under a typed name: the type whose extension
// the name ends in (".rtf", ".txt", any case), whichever type was chosen;
// else the chosen type.
int WordTypeOfSavedName(const std::string& path, int chosenType);
// The path with the extension of a type (".rtf", ".txt") added when its last
// part has none (a dot after the first character); else the path itself.
std::string WordAddExtension(const std::string& path, int type);

// What the notes editor holds (WordBudget.h): a file larger than
// kWordMostFileBytes is refused before any of it is read; one that holds
// more than the budget (more than kWordMostParagraphs paragraphs among
// others) once it is measured, before the editor's text is touched.
constexpr std::uint64_t kWordMostFileBytes = WORD_BUDGET::kMostFileBytes;
constexpr std::size_t kWordMostParagraphs = WORD_BUDGET::kMostParagraphs;
// Why a notes file larger than kWordMostFileBytes cannot be opened: its
// path, its size in bytes and the limit.
std::string WordTooLargeText(const std::string& path, std::uint64_t size);

// The name proposed for saving a document without a path: the title cut
// before the first of " #%;/\\", then ".rtf".
std::string WordProposeSaveName(const std::string& title);

// Page margins in twips {left, top, right, bottom}.
struct WORD_MARGINS {
  int left = 1440;
  int top = 1440;
  int right = 720;
  int bottom = 1440;
  bool operator==(const WORD_MARGINS&) const = default;
};

// The margins every new notes view starts with (one inch, half an inch on
// the right, until Page Setup changes them).
WORD_MARGINS& WordDefaultMargins();

// Rounded to the nearest multiple of 10, halves away from zero.
int WordRoundToTen(int value);
// Twips to the Page Setup dialog's thousandths of an inch: twips x 1000 / 1440, rounded to ten.
int WordThousandthsFromTwips(int twips);
// Thousandths of an inch, rounded to ten again, to twips (x 1440 / 1000).
int WordTwipsFromThousandths(int thousandths);
// The dialog measures in whole millimetres: thousandths of an inch to and from them.
int WordMillimetresFromThousandths(int thousandths);
int WordThousandthsFromMillimetres(int millimetres);
