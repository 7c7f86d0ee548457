// Tests of NAME_MEMO: kept answers, the guess of the next name, reused addresses and refused answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/name_memo.h"

namespace {

// A lookup over a small table of names that counts its calls.
struct TABLE {
  std::vector<std::string> names;
  int calls = 0;
  int Lookup(const char* name) {
    ++calls;
    for (size_t i = 0; i < names.size(); ++i)
      if (name && names[i] == name) return int(i);
    return -1;
  }
};

// Names asked in a repeating order, in another order and at random are all
// answered right, and each is looked up once.
TEST(NameMemo, KeepsEveryAnswerWhateverTheOrderOfTheCalls) {
  TABLE table{{"a", "b", "c", "d"}, 0};
  static const char* const kNames[] = {"a", "b", "c", "d"};
  NAME_MEMO<int> memo;
  const auto get = [&](int k) {
    return memo.Get(kNames[k], [&](const char* n) { return table.Lookup(n); });
  };
  const int kOrder[] = {0, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 0, 2, 0, 3, 3, 1};
  for (int k : kOrder) EXPECT_EQ(get(k), k) << kNames[k];
  EXPECT_EQ(table.calls, 4);
}

// Another text at an address that named something before is looked up
// afresh, with and without a check of the answer.
TEST(NameMemo, ANewTextAtAKnownAddressIsLookedUpAgain) {
  TABLE table{{"left", "right"}, 0};
  char buffer[8];
  NAME_MEMO<int> plain, checked;
  const auto lookup = [&](const char* n) { return table.Lookup(n); };
  const auto confirm = [&](const char* text) {
    return [&table, text](int i) { return i >= 0 && table.names[size_t(i)] == text; };
  };
  std::strcpy(buffer, "left");
  EXPECT_EQ(plain.Get(buffer, lookup), 0);
  EXPECT_EQ(checked.Get(buffer, lookup, confirm(buffer)), 0);
  std::strcpy(buffer, "right");
  EXPECT_EQ(plain.Get(buffer, lookup), 1);
  EXPECT_EQ(checked.Get(buffer, lookup, confirm(buffer)), 1);
  EXPECT_EQ(checked.Get(buffer, lookup, confirm(buffer)), 1);
  EXPECT_EQ(table.calls, 4);
}

// An answer the check refuses (the entity was renamed) is looked up again and
// not kept; null names go to the lookup every time.
TEST(NameMemo, RefusedAnswersAndNullNamesAreNotKept) {
  TABLE table{{"x", "y"}, 0};
  static const char* const kY = "y";
  NAME_MEMO<int> memo;
  const auto lookup = [&](const char* n) { return table.Lookup(n); };
  const auto confirm = [&](int i) { return i >= 0 && table.names[size_t(i)] == kY; };
  EXPECT_EQ(memo.Get(kY, lookup, confirm), 1);
  table.names[1] = "renamed";
  EXPECT_EQ(memo.Get(kY, lookup, confirm), -1);
  EXPECT_EQ(memo.Get(kY, lookup, confirm), -1);
  EXPECT_EQ(table.calls, 3);
  table.names[0] = "y";
  EXPECT_EQ(memo.Get(kY, lookup, confirm), 0);
  EXPECT_EQ(memo.Get(kY, lookup, confirm), 0);
  EXPECT_EQ(table.calls, 4);
  EXPECT_EQ(memo.Get(nullptr, lookup), -1);
  EXPECT_EQ(memo.Get(nullptr, lookup), -1);
  EXPECT_EQ(table.calls, 6);
  memo.Clear();
  EXPECT_EQ(memo.Get(kY, lookup, confirm), 0);
  EXPECT_EQ(table.calls, 7);
}

}  // namespace
