// Tests of PTR_ARRAY: growth in steps, insertion, removal.
#include <gtest/gtest.h>

#include <vector>

#include "core/ptr_array.h"

namespace {

// Checks the slot count, the order and the stored pointers of PTR_ARRAY after each kind of change.
// The arrays hold addresses of local ints, so some checks compare the pointers themselves, while
// the shifting test reads whole arrays as the ints behind them, with -1 for an empty slot. A last
// test derives from the array to see which stores reach the virtual SetAt.
std::vector<int> Values(const PTR_ARRAY<int>& array) {
  std::vector<int> values;
  for (int i = 0; i < array.GetSize(); ++i) values.push_back(array[i] ? *array[i] : -1);
  return values;
}

}  // namespace

TEST(PtrArray, ConstructionSizesTheSlotBlockInGrowSteps) {
  const struct {
    // Capacity is the size rounded up to whole steps, and at least one step: 5 by 3 gives 6, 11 by
    // 10 gives 20, and 0 still gets a full step.
    int initialSize, growBy, capacity;
  } kCases[] = {{0, 10, 10}, {1, 10, 10}, {10, 10, 10}, {11, 10, 20}, {5, 3, 6}, {0, 1, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.initialSize);
    PTR_ARRAY<int> array(c.initialSize, c.growBy);
    EXPECT_EQ(array.GetSize(), c.initialSize);
    EXPECT_EQ(array.GetCapacity(), c.capacity);
    for (int i = 0; i < array.GetSize(); ++i) EXPECT_EQ(array[i], nullptr);
  }
}

TEST(PtrArray, AddGrowsByTheStep) {
  int values[25];
  PTR_ARRAY<int> array(0, 10);
  EXPECT_EQ(array.GetCapacity(), 10);
  for (int i = 0; i < 10; ++i) {
    values[i] = i;
    EXPECT_EQ(array.Add(&values[i]), i + 1);
  }
  // A full block does not grow ahead of need: the tenth element leaves 10 slots, and only the
  // eleventh makes them 20.
  EXPECT_EQ(array.GetCapacity(), 10);
  values[10] = 10;
  EXPECT_EQ(array.Add(&values[10]), 11);
  EXPECT_EQ(array.GetCapacity(), 20);
  for (int i = 11; i < 25; ++i) {
    values[i] = i;
    array.Add(&values[i]);
  }
  EXPECT_EQ(array.GetCapacity(), 30);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(array[i], &values[i]);

  array.Grow(3);  // below the size: nothing
  EXPECT_EQ(array.GetCapacity(), 30);
  // Grow takes a wanted slot count, not an increment: 41 rounds up to 50, and the size stays 25.
  array.Grow(41);
  EXPECT_EQ(array.GetCapacity(), 50);
  EXPECT_EQ(array.GetSize(), 25);
  EXPECT_EQ(array.GetAt(24), &values[24]);
}

TEST(PtrArray, InsertAndRemoveShiftTheLaterElements) {
  int v[6] = {0, 1, 2, 3, 4, 5};
  PTR_ARRAY<int> array(0, 2);
  array.Add(&v[0]);
  array.Add(&v[1]);
  array.InsertAt(0, &v[2]);  // full: grows
  EXPECT_EQ(array.GetCapacity(), 4);
  EXPECT_EQ(Values(array), (std::vector<int>{2, 0, 1}));
  array.InsertAt(2, &v[3]);
  EXPECT_EQ(Values(array), (std::vector<int>{2, 0, 3, 1}));

  array.InsertAt(array.GetSize(), &v[4]);  // index == size inserts nothing
  array.InsertAt(-1, &v[4]);
  EXPECT_EQ(Values(array), (std::vector<int>{2, 0, 3, 1}));

  EXPECT_EQ(array.RemoveAt(array.GetSize()), nullptr);
  EXPECT_EQ(array.RemoveAt(-1), nullptr);
  // From {2, 0, 3, 1}, index 1 gives back the pointer to 0 and closes the gap.
  EXPECT_EQ(array.RemoveAt(1), &v[0]);
  EXPECT_EQ(Values(array), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(array.RemoveAt(2), &v[1]);
  EXPECT_EQ(array.RemoveAt(0), &v[2]);
  EXPECT_EQ(Values(array), (std::vector<int>{3}));
  EXPECT_EQ(array.RemoveAt(0), &v[3]);
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.RemoveAt(0), nullptr);
}

namespace {

// SetAt is virtual: derived arrays see every store through it.
class COUNTING_ARRAY : public PTR_ARRAY<int> {
 public:
  void SetAt(int index, int* element) override {
    ++m_stores;
    PTR_ARRAY<int>::SetAt(index, element);
  }
  int m_stores = 0;
};

}  // namespace

TEST(PtrArray, SetAtIsVirtualAndCopiesCopyPointers) {
  int a = 1, b = 2;
  COUNTING_ARRAY counting;
  counting.Add(&a);
  PTR_ARRAY<int>& base = counting;
  base.SetAt(0, &b);
  // One Add and one SetAt came before, yet the count is 1: Add stores without passing through the
  // override.
  EXPECT_EQ(counting.m_stores, 1);
  EXPECT_EQ(counting[0], &b);

  // The copy has slots of its own but points to the same ints, so storing into it leaves counting
  // unchanged.
  PTR_ARRAY<int> copy(counting);
  copy.SetAt(0, &a);
  EXPECT_EQ(counting[0], &b);
  EXPECT_EQ(copy[0], &a);
  copy = counting;
  EXPECT_EQ(copy[0], &b);
  EXPECT_EQ(copy.GetSize(), 1);
}
