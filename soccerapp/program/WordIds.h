// Command ids, string ids and texts of the rich-text notes.
#pragma once

namespace word_ids {

// Menu and toolbar commands.
constexpr int kBold = 32951;
constexpr int kItalic = 32953;
constexpr int kUnderline = 32954;
constexpr int kAlignLeft = 32955;
constexpr int kAlignCenter = 32958;
constexpr int kAlignRight = 32957;
constexpr int kPageSetup = 32936;
constexpr int kPasteSpecial = 32937;
constexpr int kFaceList = 32966;
constexpr int kSizeList = 32967;
// The bars (also their View menu commands).
constexpr int kFormatBar = 32993;
constexpr int kRuler = 32986;
// Messages.
constexpr int kTextOnlyQuestion = 32963;
constexpr int kCannotSaveFormat = 32962;
constexpr const char* kTextOnlyText =
    "You are about to save the document in Text-Only format, which will remove all formatting. Save %1 as\n";
constexpr const char* kFormatting = "Formatting... Please Wait.";
constexpr const char* kReady = "Ready";
// Default faces of rich and plain text.
constexpr const char* kRichTextFace = "Times New Roman";
constexpr const char* kPlainTextFace = "Courier New";
constexpr int kDefaultPoints = 10;

}  // namespace word_ids
