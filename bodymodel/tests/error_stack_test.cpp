// Tests of ERROR_STACK: order, growth, texts.
#include <gtest/gtest.h>

#include <string>

#include "bodymodel/error_stack.h"

// Checks that the stack hands entries back newest first, that Pop on an empty stack returns 0 and
// leaves the code as it was, and that growth keeps the order. Entries go in through Push and come
// out through pointers, where the level and text pointers may be null.
TEST(ErrorStack, PopsNewestFirstAndStopsWhenEmpty) {
  ERROR_STACK stack;
  int level = -1;
  int code = -1;
  EXPECT_EQ(stack.GetCount(), 0);
  EXPECT_EQ(stack.Pop(&level, &code, nullptr), 0);
  EXPECT_EQ(code, -1);

  stack.Push(0, 1000, nullptr);
  stack.Push(0, 1061, nullptr);
  char text[256] = "x";
  ASSERT_EQ(stack.Pop(&level, &code, text), 1);
  EXPECT_EQ(code, 1061);
  EXPECT_EQ(level, 0);
  EXPECT_STREQ(text, "");
  // No text buffer: level and code still come out.
  ASSERT_EQ(stack.Pop(&level, &code, nullptr), 1);
  EXPECT_EQ(code, 1000);
  EXPECT_EQ(stack.Pop(&level, &code, text), 0);
}

TEST(ErrorStack, GrowsWhenTheLastFreeEntryIsUsedAndKeepsOrder) {
  ERROR_STACK stack;
  // Nineteen entries leave one of the 20 places free. The push that takes this last place already
  // doubles the capacity to 40.
  for (int i = 0; i < 19; ++i) stack.Push(0, 2000 + i, nullptr);
  EXPECT_EQ(stack.GetCapacity(), 20);
  EXPECT_EQ(stack.Push(0, 2019, nullptr), 1);
  EXPECT_EQ(stack.GetCapacity(), 40);
  for (int i = 19; i >= 0; --i) {
    int code = 0;
    ASSERT_EQ(stack.Pop(nullptr, &code, nullptr), 1);
    EXPECT_EQ(code, 2000 + i);
  }
}

TEST(ErrorStack, LongTextIsCutAndTerminated) {
  ERROR_STACK stack;
  const std::string longText(400, 'a');
  stack.Push(2, 7, longText.c_str());
  char text[256];
  int level = 0;
  int code = 0;
  ASSERT_EQ(stack.Pop(&level, &code, text), 1);
  EXPECT_EQ(level, 2);
  // The 256-byte buffer holds 255 characters and the terminator.
  EXPECT_EQ(std::string(text), std::string(255, 'a'));
}
