#include "vars/chunked_list.h"

#include <gtest/gtest.h>

namespace {

// Distinct addresses to store; the list never frees them.
int items[40];

TEST(ChunkedList, EmptyListHoldsNothing) {
  CChunkedList list;
  EXPECT_EQ(list.Get(0), nullptr);
  EXPECT_EQ(list.Set(0, &items[0]), 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.BlockCount(), 0);
  list.Clear();  // never grew: only the counters
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.BlockCount(), 0);
}

TEST(ChunkedList, GrowsOneBlockPerSixteenEntries) {
  CChunkedList list;
  for (int i = 0; i < 33; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(list.Add(&items[i]), 1);
    EXPECT_EQ(list.Count(), i + 1);
    EXPECT_EQ(list.BlockCount(), i / 16 + 1);  // entries 16 and 32 open a block
  }
  for (int i = 0; i < 33; ++i) EXPECT_EQ(list.Get(i), &items[i]) << i;
  EXPECT_EQ(list.Get(33), nullptr);

  // Entries in the later blocks are stored where Get finds them.
  EXPECT_EQ(list.Set(16, &items[39]), 1);
  EXPECT_EQ(list.Get(16), &items[39]);
  EXPECT_EQ(list.Get(15), &items[15]);
  EXPECT_EQ(list.Get(17), &items[17]);
}

TEST(ChunkedList, SetBeyondTheLastEntryChangesNothing) {
  CChunkedList list;
  for (int i = 0; i < 5; ++i) list.Add(&items[i]);
  EXPECT_EQ(list.Set(5, &items[9]), 0);
  EXPECT_EQ(list.Set(200, &items[9]), 0);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Get(5), nullptr);
  EXPECT_EQ(list.Set(4, &items[9]), 1);
  EXPECT_EQ(list.Get(4), &items[9]);
  EXPECT_EQ(list.Get(3), &items[3]);
}

TEST(ChunkedList, RemoveLastFreesTheIndexForTheNextAdd) {
  CChunkedList list;
  for (int i = 0; i < 16; ++i) list.Add(&items[i]);
  EXPECT_EQ(list.RemoveLast(), 1);
  EXPECT_EQ(list.Count(), 15);
  EXPECT_EQ(list.Get(15), nullptr);
  EXPECT_EQ(list.BlockCount(), 1);

  ASSERT_EQ(list.Add(&items[30]), 1);
  EXPECT_EQ(list.Get(15), &items[30]);
  EXPECT_EQ(list.BlockCount(), 1);  // index 15 is still in the first block
  ASSERT_EQ(list.Add(&items[31]), 1);
  EXPECT_EQ(list.BlockCount(), 2);
  EXPECT_EQ(list.Get(16), &items[31]);
}

TEST(ChunkedList, ClearEmptiesAGrownListThatThenGrowsAgain) {
  CChunkedList list;
  for (int i = 0; i < 20; ++i) list.Add(&items[i]);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.BlockCount(), 0);
  EXPECT_EQ(list.Get(0), nullptr);

  ASSERT_EQ(list.Add(&items[5]), 1);
  EXPECT_EQ(list.BlockCount(), 1);
  EXPECT_EQ(list.Get(0), &items[5]);
  EXPECT_EQ(list.Get(1), nullptr);
}

}  // namespace
