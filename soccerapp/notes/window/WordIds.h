// Command ids, string ids and texts of the rich-text notes.
#pragma once

namespace word_ids {

// wx takes window and menu item ids below 32767 only: a command keeps its
// number as the notes know it, and its windows and items take ItemId.
constexpr int ItemId(int command) { return command - 10000; }

// Menu and toolbar commands (item ids).
constexpr int kBold = ItemId(32951);
constexpr int kItalic = ItemId(32953);
constexpr int kUnderline = ItemId(32954);
constexpr int kAlignLeft = ItemId(32955);
constexpr int kAlignCenter = ItemId(32958);
constexpr int kAlignRight = ItemId(32957);
constexpr int kPageSetup = ItemId(32936);
constexpr int kPasteSpecial = ItemId(32937);
constexpr int kFaceList = ItemId(32966);
constexpr int kSizeList = ItemId(32967);
// The bars (also their View menu commands).
constexpr int kFormatBar = ItemId(32993);
constexpr int kRuler = ItemId(32986);
// Messages.
constexpr int kTextOnlyQuestion = 32963;
constexpr int kCannotSaveFormat = 32962;
// The question of a Save As to plain text of notes with formatting: the
// first sentence, the pictures' (when there are any), then what to answer
// and what stays (%1 the file's name).
constexpr const char* kTextOnlyText =
    "You are about to save the document in Text-Only format, which will remove all formatting.";
constexpr const char* kTextOnlyPictures = " Its pictures will not be saved either.";
constexpr const char* kTextOnlyAsk =
    " Save %1 as text only?\n\nThe notes on screen keep their formatting and pictures and stay marked as "
    "changed, so that you can still save them as RTF.";
constexpr const char* kFormatting = "Formatting... Please Wait.";
constexpr const char* kReady = "Ready";
// Default faces of rich and plain text.
constexpr const char* kRichTextFace = "Times New Roman";
constexpr const char* kPlainTextFace = "Courier New";
constexpr int kDefaultPoints = 10;

}  // namespace word_ids
