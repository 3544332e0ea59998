// The board's cell table: walks in key order over the filled entries only,
// whatever the order of filling, and an erased entry is empty again.
#include <gtest/gtest.h>

#include <vector>

#include "board/Slot.h"
#include "board/SlotTable.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

class SlotTableTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }

  Slot* NewCell() { return engine::GameObject::Create("Cell")->AddComponent<Slot>(); }

  static std::vector<int> Keys(const SlotTable& table) {
    std::vector<int> keys;
    for (const auto& [key, ref] : table) keys.push_back(key);
    return keys;
  }
};

TEST_F(SlotTableTest, WalksFilledEntriesInKeyOrder) {
  SlotTable table;
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.begin(), table.end());
  std::vector<Slot*> cells;
  // Filled out of order, the last and first keys included.
  for (int key : {80, 9, 0, 40, 8}) {
    cells.push_back(NewCell());
    table[key] = cells.back();
  }
  EXPECT_EQ(Keys(table), (std::vector<int>{0, 8, 9, 40, 80}));
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(table.Get(80), cells[0]);
  EXPECT_EQ(table.Get(40), cells[3]);
  EXPECT_EQ(table.count(9), 1u);
  EXPECT_EQ(table.count(10), 0u);
  EXPECT_EQ(table.find(10), table.end());
  EXPECT_EQ(table.find(40)->second.Get(), cells[3]);
  for (int key : {-1, 1, 81, 1000}) EXPECT_EQ(table.Get(key), nullptr) << key;
  EXPECT_THROW(table[81], std::out_of_range);
  EXPECT_THROW(table[-1], std::out_of_range);
}

TEST_F(SlotTableTest, EraseEmptiesTheEntry) {
  SlotTable table;
  Slot* a = NewCell();
  Slot* b = NewCell();
  table[3] = a;
  table[5] = b;
  EXPECT_EQ(table.erase(3), 1u);
  EXPECT_EQ(table.erase(3), 0u);
  EXPECT_EQ(table.Get(3), nullptr);
  EXPECT_EQ(table.count(3), 0u);
  EXPECT_EQ(Keys(table), (std::vector<int>{5}));
  EXPECT_EQ(table.size(), 1u);
  // Filled again, it walks in its place.
  table[3] = a;
  table[4];
  EXPECT_EQ(Keys(table), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(table.Get(4), nullptr);
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(Keys(table), std::vector<int>{});
  EXPECT_EQ(table.Get(5), nullptr);
}

// An entry keeps its place in the walk after its cell is gone, as a filled
// entry does until it is erased.
TEST_F(SlotTableTest, EntryOfAGoneCellStaysInTheWalk) {
  SlotTable table;
  table[7] = NewCell();
  engine::GameObject::DestroyImmediate(table.Get(7)->gameObject());
  EXPECT_EQ(table.Get(7), nullptr);
  EXPECT_EQ(Keys(table), (std::vector<int>{7}));
}

}  // namespace
