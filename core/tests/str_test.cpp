// Tests of STRING: sharing, slicing, concatenation, direct buffer access and formatting.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/str.h"

TEST(String, CopiesShareUntilOneIsChanged) {
  STRING a("hello");
  EXPECT_EQ(a.GetReferences(), 1);
  STRING b(a);
  EXPECT_EQ(a.GetText(), b.GetText());
  EXPECT_EQ(a.GetReferences(), 2);

  b.SetAt(0, 'j');
  EXPECT_STREQ(a.GetText(), "hello");
  EXPECT_STREQ(b.GetText(), "jello");
  EXPECT_NE(a.GetText(), b.GetText());
  EXPECT_EQ(a.GetReferences(), 1);
  EXPECT_EQ(b.GetReferences(), 1);

  STRING c;
  c = a;
  EXPECT_EQ(c.GetText(), a.GetText());
  EXPECT_EQ(a.GetReferences(), 2);
  c = a;  // already shared: nothing changes
  EXPECT_EQ(a.GetReferences(), 2);
  c = c;
  EXPECT_EQ(a.GetReferences(), 2);
}

TEST(String, EmptyStringsUseTheSharedEmptyBuffer) {
  const STRING& empty = STRING::EmptyString();
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.GetReferences(), -1);

  STRING fromNull(nullptr);
  STRING fromEmpty("");
  STRING byDefault;
  EXPECT_EQ(fromNull.GetText(), empty.GetText());
  EXPECT_EQ(fromEmpty.GetText(), empty.GetText());
  EXPECT_EQ(byDefault.GetText(), empty.GetText());
  STRING copy(byDefault);
  EXPECT_EQ(copy.GetText(), empty.GetText());
  EXPECT_EQ(empty.GetReferences(), -1);  // never counted

  STRING text("abc");
  STRING other(text);
  text = "";
  EXPECT_EQ(text.GetText(), empty.GetText());
  EXPECT_EQ(other.GetReferences(), 1);  // the old buffer lost one reference
  other = static_cast<const char*>(nullptr);
  EXPECT_EQ(other.GetText(), empty.GetText());
  other = byDefault;
  EXPECT_EQ(other.GetText(), empty.GetText());
  EXPECT_STREQ(other.GetText(), "");
}

TEST(String, MidAndLeftClipToTheText) {
  struct Case {
    int first, count;
    const char* expected;
  };
  const Case kMid[] = {{-3, 2, "ab"}, {4, 10, "ef"}, {7, 1, ""},  {0, 6, "abcdef"}, {2, 0, ""},
                       {2, -5, ""},  {6, 1, ""},    {1, 3, "bcd"}, {0, 2147483647, "abcdef"}};
  const STRING s("abcdef");
  for (const Case& c : kMid) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.count));
    const STRING mid = s.Mid(c.first, c.count);
    EXPECT_STREQ(mid.GetText(), c.expected);
    EXPECT_EQ(mid.GetLength(), int(std::strlen(c.expected)));
  }
  EXPECT_STREQ(s.Mid(4).GetText(), "ef");
  EXPECT_STREQ(s.Mid(-2147483647 - 1).GetText(), "abcdef");
  EXPECT_STREQ(s.Mid(9).GetText(), "");

  const struct {
    int count;
    const char* expected;
  } kLeft[] = {{-1, ""}, {0, ""}, {3, "abc"}, {6, "abcdef"}, {100, "abcdef"}};
  for (const auto& c : kLeft) {
    SCOPED_TRACE(c.count);
    EXPECT_STREQ(s.Left(c.count).GetText(), c.expected);
  }
  EXPECT_STREQ(s.GetText(), "abcdef");
}

TEST(String, ConcatenationAppendsInPlaceOnlyWhenPrivateWithRoom) {
  STRING a("abc");
  a += "def";
  EXPECT_STREQ(a.GetText(), "abcdef");
  EXPECT_EQ(a.GetCapacity(), 6);  // a new buffer has exactly the new length
  a += static_cast<const char*>(nullptr);
  EXPECT_STREQ(a.GetText(), "abcdef");

  // Appending to a shared buffer leaves the other copy alone.
  STRING b(a);
  b += STRING("!");
  EXPECT_STREQ(a.GetText(), "abcdef");
  EXPECT_STREQ(b.GetText(), "abcdef!");

  // Spare room from GetBuffer is used in place.
  STRING c("xy");
  c.GetBuffer(10);
  c.ReleaseBuffer(-1);
  const char* before = c.GetText();
  c += "z";
  EXPECT_EQ(c.GetText(), before);
  EXPECT_STREQ(c.GetText(), "xyz");

  // Appending a string to itself, with and without room.
  STRING d("ab");
  d += d;
  EXPECT_STREQ(d.GetText(), "abab");
  d.GetBuffer(100);
  d.ReleaseBuffer(-1);
  d += d;
  EXPECT_STREQ(d.GetText(), "abababab");
  d += d.GetText() + 6;
  EXPECT_STREQ(d.GetText(), "ababababab");

  EXPECT_STREQ((STRING("left") + STRING("right")).GetText(), "leftright");
  EXPECT_EQ((STRING() + STRING()).GetReferences(), -1);
}

TEST(String, AssigningOwnTextIsSafe) {
  STRING s("abcdef");
  s = s.GetText() + 2;  // private buffer with room: moved in place
  EXPECT_STREQ(s.GetText(), "cdef");
  STRING shared(s);
  s = s.GetText() + 1;  // shared: a new buffer is filled before the old one goes
  EXPECT_STREQ(s.GetText(), "def");
  EXPECT_STREQ(shared.GetText(), "cdef");
}

TEST(String, GetBufferAndReleaseBuffer) {
  STRING s;
  char* buffer = s.GetBuffer(10);
  EXPECT_GE(s.GetCapacity(), 10);
  std::memcpy(buffer, "abc", 4);
  s.ReleaseBuffer(-1);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_STREQ(s.GetText(), "abc");

  // Keeps the text; a shared buffer is never written through.
  STRING t("hello");
  STRING copy(t);
  buffer = t.GetBuffer(2);
  EXPECT_NE(buffer, copy.GetText());
  EXPECT_STREQ(buffer, "hello");
  buffer[0] = 'y';
  t.ReleaseBuffer(-1);
  EXPECT_STREQ(t.GetText(), "yello");
  EXPECT_STREQ(copy.GetText(), "hello");

  // Cutting a private buffer to 0 keeps it private.
  t.ReleaseBuffer(0);
  EXPECT_EQ(t.GetLength(), 0);
  EXPECT_EQ(t.GetReferences(), 1);
  EXPECT_STREQ(t.GetText(), "");

  // A length past the capacity is held to the capacity.
  STRING u("ab");
  u.GetBuffer(4);
  std::memcpy(u.GetBuffer(4), "wxyz", 4);
  u.ReleaseBuffer(-1);
  EXPECT_EQ(u.GetLength(), 4);
  EXPECT_STREQ(u.GetText(), "wxyz");
}

TEST(String, FormatEstimatesThenNeverWritesPastTheBuffer) {
  STRING s;
  s.Format("%s%d", "LIGHT", 3);
  EXPECT_STREQ(s.GetText(), "LIGHT3");
  EXPECT_EQ(s.GetLength(), 6);
  EXPECT_EQ(s.GetCapacity(), 5 + 32);

  const std::string longText(10000, 'q');
  s.Format("<%s>", longText.c_str());
  EXPECT_EQ(s.GetLength(), 10002);
  EXPECT_EQ(std::string(s.GetText()), "<" + longText + ">");

  // 1e300 under %f prints 301 digits and more, past the estimate of 128.
  char expected[512];
  std::snprintf(expected, sizeof expected, "%f", 1e300);
  s.Format("%f", 1e300);
  EXPECT_STREQ(s.GetText(), expected);
  EXPECT_GT(s.GetLength(), 128);

  struct Case {
    std::string result;
    std::string expected;
  };
  auto formatted = [](const char* format, auto... args) {
    STRING f;
    f.Format(format, args...);
    return std::string(f.GetText(), std::size_t(f.GetLength()));
  };
  const char* volatile nullText = nullptr;  // hidden from the compiler's format checks
  const Case kCases[] = {
      {formatted("%%%c%%", 'x'), "%x%"},
      {formatted("%5s|%-4d|", "ab", 7), "   ab|7   |"},
      {formatted("%.2s", "abcdef"), "ab"},
      {formatted("%*d", 6, 42), "    42"},
      {formatted("%.*f", 2, 3.14159), "3.14"},
      {formatted("%s", nullText), "(null)"},
      {formatted("%#x", 255), "0xff"},
      {formatted("%ld-%lld-%zu-%s", 1234567890123L, 9876543210123LL, std::size_t(5), "end"),
       "1234567890123-9876543210123-5-end"},
      {formatted("%Lf %s", 1.5L, "after"), "1.500000 after"},
      {formatted("%a %s", 1.0, "hex"), "0x1p+0 hex"},
      {formatted("%s", ""), ""},
      {formatted("%100d|", 1), std::string(99, ' ') + "1|"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.result, c.expected);

  // Formatting a string's own text into it.
  STRING self("abc");
  self.Format("%s-%s", self.GetText(), self.GetText());
  EXPECT_STREQ(self.GetText(), "abc-abc");
}
