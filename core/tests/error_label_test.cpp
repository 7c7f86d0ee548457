// Tests of the core exception, the global error stack and LABEL.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/error_exception.h"
#include "core/label.h"

// Null texts are replaced by fixed defaults, so the fields can always be read as strings here. A
// long label is cut to 511 characters.
TEST(ErrorException, NullTextsTakeDefaultsAndLongTextsAreCut) {
  ERROR_EXCEPTION e(5001, nullptr, nullptr, nullptr);
  EXPECT_EQ(e.code, 5001);
  EXPECT_STREQ(e.label, "<No error label specified>");
  EXPECT_STREQ(e.description, "<No error description specified>");
  EXPECT_STREQ(e.className, "<No error class specified>");

  const std::string longLabel(600, 'x');
  ERROR_EXCEPTION cut(1, longLabel.c_str(), "d", "c");
  EXPECT_EQ(std::strlen(cut.label), 511u);
  EXPECT_STREQ(cut.description, "d");
  // Exceptions may be copied while they are thrown, so a copy has to carry the cut text and the
  // code as well.
  ERROR_EXCEPTION copy = cut;
  EXPECT_EQ(std::strlen(copy.label), 511u);
  EXPECT_EQ(copy.code, 1);
}

TEST(GlobalErrorStack, GrowsAndPopsLatestFirst) {
  // The stack is shared by the whole process, so this test depends on the tests before it having
  // popped what they pushed.
  ASSERT_EQ(ErrorStackCount(), 0);
  // Level and code follow from i, so each pop below can be checked against the push it belongs to.
  for (int i = 0; i < 45; ++i) ASSERT_EQ(ErrorStackPush(i % 3, 100 + i, nullptr), 1);
  EXPECT_EQ(ErrorStackCount(), 45);
  for (int i = 44; i >= 0; --i) {
    int level = -1, code = -1;
    // Filled beforehand, so an empty text afterwards proves that the pop wrote to it.
    char text[kErrorTextSize] = "garbage";
    ASSERT_EQ(ErrorStackPop(&level, &code, text), 1);
    EXPECT_EQ(code, 100 + i);
    EXPECT_EQ(level, i % 3);
    EXPECT_STREQ(text, "");  // a null text pops as an empty text
  }
  int level, code;
  // An empty stack is reported by 0, here with no text buffer passed.
  EXPECT_EQ(ErrorStackPop(&level, &code, nullptr), 0);
}

TEST(GlobalErrorStack, TextsAreCutTo255Characters) {
  const std::string text(300, 'a');
  ASSERT_EQ(ErrorStackPush(2, 7, text.c_str()), 1);
  int level, code;
  char out[kErrorTextSize];
  // Also leaves the global stack empty for other tests.
  ASSERT_EQ(ErrorStackPop(&level, &code, out), 1);
  EXPECT_EQ(std::strlen(out), 255u);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(code, 7);
}

TEST(Label, CopiesAppendsAndAssigns) {
  LABEL empty("", 0);
  EXPECT_EQ(empty.GetLength(), 0);
  ASSERT_NE(empty.GetText(), nullptr);
  EXPECT_STREQ(LABEL().GetText(), "");

  // The 4 is the label's number, not a length. It merely equals the length of the doubled text
  // below.
  LABEL x("ab", 4);
  // The source is the label's own text, so the append must still have the old characters at hand
  // when it builds the longer text.
  x += x;  // appending a label to itself doubles the text
  EXPECT_STREQ(x.GetText(), "abab");
  EXPECT_EQ(x.GetLength(), 4);
  EXPECT_EQ(x.GetNumber(), 4);

  const char* before = x.GetText();
  x = x;  // self-assignment changes nothing
  // Compares addresses, not characters: the text buffer itself must stay in place.
  EXPECT_EQ(x.GetText(), before);

  LABEL y;
  y = x;
  EXPECT_STREQ(y.GetText(), "abab");
  EXPECT_NE(y.GetText(), x.GetText());  // never shared

  std::ostringstream out;
  out << y;
  EXPECT_EQ(out.str(), "abab");
}

TEST(Label, ErrorsCarryTheirCodeAndMessage) {
  // The thrown code is 5000 + n, while the message shows n itself. A number without a message of
  // its own, such as 3, gets the unknown-error text.
  struct Case { int n; int code; const char* tail; };
  for (const Case& c : {Case{1, 5001, "Out of memory"}, Case{3, 5003, "Unknown error code"}}) {
    SCOPED_TRACE(c.n);
    try {
      LABEL::Error(c.n);
      // Reached only if Error returns instead of throwing.
      FAIL();
    } catch (const ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.code, c.code);
      const std::string label = e.label;
      EXPECT_EQ(label, "\n\n  Error code " + std::to_string(c.n) + " in class LABEL: " + c.tail);
      EXPECT_STREQ(e.description, "<No error description specified>");
    }
  }
}
