// The obstacle table drives the build: every kind a level code can name has a
// row, the code table writes each row's code and the reader reads it back, and
// each row's item exists and is built as the row's class.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "level/BoardCodeTable.h"
#include "level/MapData.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "board/pieces/PieceTemplates.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "support/BoardFixture.h"
#include "support/EngineFixture.h"

namespace {

class ObstacleCatalogueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PieceTemplates::Register();
  }
};

// Every block code the level reader takes, written out from its grammar.
std::vector<std::string> EveryBlockCode() {
  std::vector<std::string> codes{"O1", "O4", "O5", "O6", "O7", "O9", "O10", "O12"};
  for (int h = 1; h <= 3; ++h) {
    const std::string hp = std::to_string(h);
    codes.push_back("O2." + hp);
    codes.push_back("O8.H" + hp);
    for (const char* extra : {"C1", "B1", "B2", "B3"}) codes.push_back("O8.H" + hp + "." + extra);
    for (const char* group : {"G", "S", "B"}) codes.push_back(std::string("O8.") + group + hp + ".T1");
    for (int c = 1; c <= 6; ++c) codes.push_back("O11." + std::to_string(c) + ".H" + hp);
  }
  for (int c = 1; c <= 6; ++c) codes.push_back("O3." + std::to_string(c));
  for (int c = 0; c <= 6; ++c) codes.push_back("O13." + std::to_string(c));
  return codes;
}

}  // namespace

TEST_F(ObstacleCatalogueTest, EveryKindALevelCanNameHasARowTheCodeTableAgreesWith) {
  std::set<IBlockType> named;
  for (const std::string& code : EveryBlockCode()) {
    SCOPED_TRACE(code);
    const IBlockType kind = MapData::GetBlockTypeFromString(code);
    ASSERT_NE(kind, IBlockType::None);
    EXPECT_TRUE(named.insert(kind).second) << "two codes for one kind";
    const ObstacleRow* row = ObstacleCatalogue::Find(kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(BoardCodeTable::BlockCode(kind), code);
    EXPECT_FALSE(row->templateName.empty());
  }
  // Rows with a code are exactly the kinds a level names; the others are laid
  // by build steps of their own (or, the dig blank, by the dig board).
  for (const ObstacleRow& row : ObstacleCatalogue::Rows()) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    EXPECT_EQ(ObstacleCatalogue::Find(row.kind), &row);
    EXPECT_EQ(!BoardCodeTable::BlockCode(row.kind).empty(), named.contains(row.kind));
    EXPECT_EQ(BlockInterface::ClassNameOf(row.kind), row.className);
    EXPECT_TRUE(engine::SpriteSet::Has(row.sprite)) << row.sprite;
  }
  EXPECT_EQ(ObstacleCatalogue::Find(static_cast<IBlockType>(76)), nullptr);
  EXPECT_EQ(ObstacleCatalogue::Find(IBlockType::None), nullptr);
}

TEST_F(ObstacleCatalogueTest, EveryRowsItemIsRegisteredAndBuiltAsItsClass) {
  for (const ObstacleRow& row : ObstacleCatalogue::Rows()) {
    SCOPED_TRACE(row.templateName + " for kind " + std::to_string(static_cast<int>(row.kind)));
    if (row.templateName.empty()) continue;
    if (row.addComponent == nullptr) {
      // A kind whose class the game does not have yet gets no item either.
      EXPECT_FALSE(engine::Templates::IsRegistered(row.templateName));
      continue;
    }
    ASSERT_TRUE(engine::Templates::IsRegistered(row.templateName));
    engine::GameObject* item = engine::Templates::Instantiate(row.templateName);
    ASSERT_NE(item, nullptr);
    BlockInterface* block = item->GetComponent<BlockInterface>();
    ASSERT_NE(block, nullptr);
    engine::GameObject* bare = engine::GameObject::Create("bare");
    bare->SetActive(false);
    BlockInterface* expected = row.addComponent(*bare);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(typeid(*block), typeid(*expected));
    // Items of one kind carry it; shared items take it at the build.
    if (!row.kindFromCell && block->blockType != IBlockType::None && row.family != ObstacleFamily::SpriteDrink &&
        row.family != ObstacleFamily::NumberChocolate) {
      EXPECT_EQ(block->blockType, row.kind);
    }
    for (auto* sprite : item->GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_TRUE(engine::SpriteSet::Has(sprite->Sprite())) << sprite->Sprite();
  }
}

namespace {

class ObstacleCatalogueBuildTest : public BoardTest {};

}  // namespace

// Each kind that has its class comes out of the build under its row's name
// and joins its row's board list.
TEST_F(ObstacleCatalogueBuildTest, TheBuildMakesEachRowAsTheRowSays) {
  for (const ObstacleRow& row : ObstacleCatalogue::Rows()) {
    const std::string code = BoardCodeTable::BlockCode(row.kind);
    if (code.empty() || row.addComponent == nullptr) continue;
    SCOPED_TRACE(code);
    TearDown();
    SetUp();
    // A block over a chip needs the chip.
    Build({(BoardCodeTable::BlockLayer(row.kind) == 2 ? "N1:" : "") + code + " E"});
    Slot* cell = board->GetSlot(0, 0);
    ASSERT_NE(cell, nullptr);
    BlockInterface* block = cell->GetBlock();
    ASSERT_NE(block, nullptr);
    if (row.family == ObstacleFamily::NumberChocolate && row.colour < 0) {
      // Its colour is drawn at the build, and the kind says which.
      const ObstacleRow* drawn = ObstacleCatalogue::Find(block->blockType);
      ASSERT_NE(drawn, nullptr);
      EXPECT_EQ(drawn->family, row.family);
      EXPECT_GE(drawn->colour, 0);
    } else {
      EXPECT_EQ(block->blockType, row.kind);
    }
    EXPECT_EQ(block->gameObject()->Name(), row.namePrefix + "0x0");
    EXPECT_EQ(block->gameObject()->Parent(), cell->gameObject());
    EXPECT_EQ(board->listNumberChocolate.size(), row.list == ObstacleList::NumberChocolate ? 1u : 0u);
    EXPECT_EQ(board->listMilkCarton.size(), row.list == ObstacleList::MilkCarton ? 1u : 0u);
    EXPECT_EQ(board->remainRescueFriendInBoard, row.family == ObstacleFamily::RescueFriend ? 1 : 0);
  }
}
