// CMessageDlgLayout: the size and the places of the controls of the three message dialogs.
#pragma once

#include <wx/string.h>

#include "appkit/core/SliderModel.h"  // KIT_RECT

// The message dialogs size themselves to their text: every character counts
// 10 pixels across and every line 15 down. A line ends at each "\n"; an empty
// text is one line of length 0.
struct TEXT_MEASURE {
  int lines = 1;
  int longest = 0;
};

// Rectangles in screen pixels (right and bottom exclusive) of a dialog centred
// on a screen of the given size; the controls' rectangles lie inside window.
// Rectangles a dialog does not have stay empty.
struct MESSAGE_DLG_GEOMETRY {
  KIT_RECT window;
  KIT_RECT ok;
  KIT_RECT cancel;
  KIT_RECT text;
  KIT_RECT icon;
  KIT_RECT check;
};

class CMessageDlgLayout {
 public:
  static constexpr int kCharWidth = 10;
  static constexpr int kLineHeight = 15;
  static constexpr int kButtonWidth = 90;
  static constexpr int kButtonHeight = 25;
  static constexpr int kIconWidth = 35;
  static constexpr int kIconHeight = 35;
  static constexpr int kMargin = 10;      // Confirm and severity dialogs
  static constexpr int kSpacing = 10;
  static constexpr int kHintMargin = 8;   // hint dialog
  static constexpr int kHintSpacing = 8;
  static constexpr int kCheckWidth = 350;
  static constexpr int kCheckHeight = 15;

  // The longest line a dialog shows, in characters (fewer on a screen too
  // narrow for them): a longer line is broken, between words, a long path
  // after its separators, so that every character is shown.
  static constexpr int kReadableChars = 80;
  static int CalcReadableChars(int screenWidth);
  // The text as the dialog shows it on a screen of that width.
  static wxString WrapText(const wxString& text, int screenWidth);

  static TEXT_MEASURE MeasureText(const wxString& text);
  // OK and Cancel under the text, the icon at the left.
  static MESSAGE_DLG_GEOMETRY CalcConfirm(const TEXT_MEASURE& text, int screenWidth,
                                          int screenHeight);
  // One centred OK button.
  static MESSAGE_DLG_GEOMETRY CalcSeverity(const TEXT_MEASURE& text, int screenWidth,
                                           int screenHeight);
  // OK over the check box at the bottom left.
  static MESSAGE_DLG_GEOMETRY CalcHint(const TEXT_MEASURE& text, int screenWidth,
                                       int screenHeight);
};
