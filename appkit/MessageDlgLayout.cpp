// CMessageDlgLayout: the size and the places of the controls of the three message dialogs.
#include "appkit/MessageDlgLayout.h"

#include <algorithm>

#include "platform/message_seam.h"

namespace {

// A window of width x height centred on the screen (halves are integer
// divisions). It keeps its full size: right = left + width.
KIT_RECT Centred(int width, int height, int screenWidth, int screenHeight) {
  // On a screen 1920 wide a window of 301 gets left = 960 - 150 = 810 and right = 1111.
  const int left = screenWidth / 2 - width / 2;
  const int top = screenHeight / 2 - height / 2;
  return {left, top, left + width, top + height};
}

// Text right of the icon, three margins below the window's top.
KIT_RECT TextRect(const KIT_RECT& window, const TEXT_MEASURE& text, int margin, int spacing) {
  const int top = window.top + 3 * margin;
  return {window.left + CMessageDlgLayout::kIconWidth + 2 * spacing, top, window.right - spacing,
          top + text.lines * CMessageDlgLayout::kLineHeight};
}

// The icon at the left, vertically centred on a band of the given height
// from the window's top.
KIT_RECT IconRect(const KIT_RECT& window, int bandHeight, int spacing) {
  const int left = window.left + spacing;
  const int half = CMessageDlgLayout::kIconHeight / 2;
  return {left, window.top + bandHeight / 2 - half, left + CMessageDlgLayout::kIconWidth,
          window.top + bandHeight / 2 + half};
}

}  // namespace

int CMessageDlgLayout::CalcReadableChars(int screenWidth) {
  // Room for the icon, the spacings and a window manager's frame.
  constexpr int kLeast = 20, kFrame = 20;
  // A screen 1920 wide has room for 1835 / 10 = 183 characters, so the limit of 80 holds; one 640
  // wide gives 555 / 10 = 55.
  const int room = (screenWidth - kIconWidth - 3 * kSpacing - kFrame) / kCharWidth;
  // The lower bound is applied last and wins: a screen 200 wide has room for 11 characters but
  // still gets 20.
  return std::max(kLeast, std::min(kReadableChars, room));
}

wxString CMessageDlgLayout::WrapText(const wxString& text, int screenWidth) {
  // The limit and the measuring function must use the same unit. Both count kCharWidth per
  // character, so 80 characters are 800 pixels whatever the font really measures.
  return MessageSeam::WrapText(text, CalcReadableChars(screenWidth) * kCharWidth,
                               [](const wxString& line) { return int(line.length()) * kCharWidth; });
}

// Each "\n" starts another line, so a trailing one adds an empty line. The longest length is
// updated at every character, which is why the last line needs no "\n" to count: "ab\nabcd" gives
// 2 lines and longest 4.
TEXT_MEASURE CMessageDlgLayout::MeasureText(const wxString& text) {
  TEXT_MEASURE measure;
  int length = 0;
  for (const wxUniChar c : text) {
    if (c == '\n') {
      ++measure.lines;
      length = 0;
    } else {
      ++length;
      measure.longest = std::max(measure.longest, length);
    }
  }
  return measure;
}

MESSAGE_DLG_GEOMETRY CMessageDlgLayout::CalcConfirm(const TEXT_MEASURE& text, int screenWidth,
                                                    int screenHeight) {
  const int w = text.longest * kCharWidth;
  const int h = text.lines * kLineHeight;
  // Of the five margins three lie above the text, one between the text area and the buttons and
  // one below them. Two lines of text (30) are lower than the icon (35), so the height is 35 + 25
  // + 50 = 110.
  const int height = std::max(h, kIconHeight) + kButtonHeight + 5 * kMargin;
  // The text or the pair of buttons decides, whichever is wider; the other 65 pixels are the icon
  // and its spacings. Up to 19 characters the buttons win: 190 + 65 = 255. With 30 characters it
  // is 300 + 65 = 365.
  const int width = std::max(kSpacing + 2 * kButtonWidth, w) + kSpacing + kIconWidth + 2 * kSpacing;
  MESSAGE_DLG_GEOMETRY g;
  g.window = Centred(width, height, screenWidth, screenHeight);
  const int centre = (g.window.left + g.window.right) / 2;
  const int buttonTop = g.window.bottom - kMargin - kButtonHeight;
  // The two buttons and their gap are centred as one block of 190: OK starts 95 left of the centre
  // and Cancel ends 95 right of it.
  const int okLeft = centre - (kSpacing + 2 * kButtonWidth) / 2;
  g.ok = {okLeft, buttonTop, okLeft + kButtonWidth, buttonTop + kButtonHeight};
  g.cancel = {g.ok.right + kSpacing, buttonTop, g.ok.right + kSpacing + kButtonWidth,
              buttonTop + kButtonHeight};
  g.text = TextRect(g.window, text, kMargin, kSpacing);
  g.icon = IconRect(g.window, height, kSpacing);
  return g;
}

MESSAGE_DLG_GEOMETRY CMessageDlgLayout::CalcSeverity(const TEXT_MEASURE& text, int screenWidth,
                                                     int screenHeight) {
  const int w = text.longest * kCharWidth;
  const int h = text.lines * kLineHeight;
  const int height = std::max(h, kIconHeight) + kMargin + kButtonHeight + 4 * kMargin;
  // One button needs only 90, so from 10 characters on the text sets the width: 20 characters give
  // 200 + 35 + 30 = 265.
  const int width = std::max(w, kButtonWidth) + kIconWidth + 3 * kSpacing;
  MESSAGE_DLG_GEOMETRY g;
  g.window = Centred(width, height, screenWidth, screenHeight);
  const int centre = (g.window.left + g.window.right) / 2;
  const int buttonTop = g.window.bottom - kMargin - kButtonHeight;
  g.ok = {centre - kButtonWidth / 2, buttonTop, centre + kButtonWidth / 2,
          buttonTop + kButtonHeight};
  g.text = TextRect(g.window, text, kMargin, kSpacing);
  g.icon = IconRect(g.window, height, kSpacing);
  return g;
}

MESSAGE_DLG_GEOMETRY CMessageDlgLayout::CalcHint(const TEXT_MEASURE& text, int screenWidth,
                                                 int screenHeight) {
  const int w = text.longest * kCharWidth;
  const int h = text.lines * kLineHeight;
  // The check box has its own strip below the part shared by text, button and icon. One line gives
  // 40 + 25 + 15 = 80 for that part, and 80 + 15 + 16 = 111 in all.
  const int height =
      std::max(5 * kHintMargin + kButtonHeight + h, kIconHeight) + kCheckHeight + 2 * kHintMargin;
  const int width = std::max(w, kCheckWidth) + kIconWidth + 3 * kHintSpacing;
  MESSAGE_DLG_GEOMETRY g;
  g.window = Centred(width, height, screenWidth, screenHeight);
  const int centre = (g.window.left + g.window.right) / 2;
  g.check = {g.window.left + kHintSpacing, g.window.bottom - kHintMargin - kCheckHeight,
             g.window.left + kCheckWidth, g.window.bottom - kHintMargin};
  // The controls are stacked upwards from the window's bottom, so the check box must be placed
  // before OK. In a window 111 high the box spans 88 to 103 and OK 55 to 80.
  const int okBottom = g.check.top - kHintMargin;
  g.ok = {centre - kButtonWidth / 2, okBottom - kButtonHeight, centre + kButtonWidth / 2, okBottom};
  g.text = TextRect(g.window, text, kHintMargin, kHintSpacing);
  // The strip of the check box is left out, which centres the icon on the part above it: for a
  // height of 111 the band is 96.
  g.icon = IconRect(g.window, height - kCheckHeight, kHintSpacing);
  return g;
}
