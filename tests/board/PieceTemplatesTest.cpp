// Every piece template the board asks for exists, carries the component the
// board expects of it, and draws with names the sprite set knows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Wall.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/PieceTemplates.h"
#include "board/pieces/CandyFactory.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "support/EngineFixture.h"

namespace {

// Each test makes templates by name through Make, which checks that they exist and that their
// pictures are known, and then looks for the component and values the board relies on. No board is
// built, so the values are those the template itself carries.
class PieceTemplatesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The templates are registered after the base set-up, on the engine it has prepared.
    PieceTemplates::Register();
  }

  // Instantiates the template and checks every picture in it.
  engine::GameObject* Make(const std::string& name) {
    engine::GameObject* go = engine::Templates::Instantiate(name);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned by the next line. Callers that go on to use the object have to allow
    // for that.
    EXPECT_NE(go, nullptr) << name;
    if (go == nullptr) return nullptr;
    for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_TRUE(engine::SpriteSet::Has(r->Sprite())) << name << ": " << r->Sprite();
    return go;
  }
};

TEST_F(PieceTemplatesTest, CellsLayersAndWalls) {
  engine::GameObject* cell = Make("SlotEmpty");
  EXPECT_NE(cell->GetComponent<Slot>(), nullptr);
  EXPECT_NE(cell->GetComponent<SlotForChip>(), nullptr);
  EXPECT_NE(cell->GetComponent<SlotGravity>(), nullptr);
  EXPECT_NE(Make("SlotEmptyRail")->GetComponent<Slot>(), nullptr);
  EXPECT_NE(Make("Wall")->GetComponent<Wall>(), nullptr);
  // The layer is made of child objects, so at least one must be there.
  EXPECT_GT(Make("MilkLayer")->ChildCount(), 0u);
  // Here it is enough that the template exists and that its pictures are known; Make checks both.
  Make("JellyLayer");
  Make("BlockCrush");
  auto* rock = Make("RockCandy")->GetComponent<RockCandy>();
  ASSERT_NE(rock, nullptr);
  // These names are kept in the component's own list. Make looks only at what the renderers show
  // now, so the list has to be checked separately.
  for (const auto& sprite : rock->sprites) EXPECT_TRUE(engine::SpriteSet::Has(sprite)) << sprite;
}

TEST_F(PieceTemplatesTest, ObstacleItemsCarryTheirKind) {
  const std::vector<std::pair<std::string, IBlockType>> items{
      {"ChocolateJail", IBlockType::ChocolateJail},
      {"Obstacle_Crunky_lv1", IBlockType::Crunky_HP1},
      {"Obstacle_Crunky_lv3", IBlockType::Crunky_HP3},
      {"Obstacle_gingerman_idle", IBlockType::RescueFriend},
      {"Obstacle_D_normal_lv2", IBlockType::Digging_HP2},
      {"Obstacle_D_normal_Candy_lv3", IBlockType::Digging_HP3_Collect},
      {"Obstacle_D_Question_b1_lv1", IBlockType::Digging_HP1_Bomb1},
      {"Obstacle_D_Question_b2_lv3", IBlockType::Digging_HP3_Bomb2},
      {"Obstacle_D_Question_b3_lv2", IBlockType::Digging_HP2_Bomb3},
      {"Obstacle_D_normal_Treasure_G1_lv1", IBlockType::Digging_HP1_Treasure_G1},
      {"Obstacle_D_normal_Treasure_G2_lv3", IBlockType::Digging_HP3_Treasure_G2},
      {"Obstacle_D_normal_Treasure_G3_lv2", IBlockType::Digging_HP2_Treasure_G3},
      {"Obstacle_D_Blank", IBlockType::DiggingBlank},
      {"Obstacle_MilkCarton", IBlockType::MilkCarton},
      {"Obstacle_Pocket", IBlockType::Pocket},
      {"Eff_jam_R", IBlockType::CandyFactory_1},
      {"Eff_jam_P", IBlockType::CandyFactory_6},
      {"Obstacle_Slime_body_idle", IBlockType::GreenSlime},
      {"Obstacle_Slime_idle", IBlockType::GreenSlimeChild},
  };
  for (const auto& [name, kind] : items) {
    engine::GameObject* go = Make(name);
    // Make may have returned null after recording its failure. Passing that on as a null block
    // lets the ASSERT stop the test with the template's name.
    auto* block = go != nullptr ? go->GetComponent<BlockInterface>() : nullptr;
    ASSERT_NE(block, nullptr) << name;
    // The kind must already be set on the new object, as nothing here assigns it afterwards.
    EXPECT_EQ(block->blockType, kind) << name;
  }
  for (const char* letter : {"R", "O", "Y", "G", "B", "P"}) Make(std::string("Obstacle_Sprite_Drink_") + letter);
  // Each jam bottle sprays its own colour.
  const std::string letters = "ROYGBP";
  // The position of a letter is its colour id: for c = 3 the letter is G and the bottle must spray
  // id 3. Reordering the string would break the pairing.
  for (int c = 0; c < 6; ++c) {
    auto* factory = Make("Eff_jam_" + letters.substr(static_cast<size_t>(c), 1))->GetComponent<CandyFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->SpewCandyID, c);
  }
  Make("Obstacle_Number_Chocolate");
}

TEST_F(PieceTemplatesTest, PooledChipsAndEffects) {
  for (int c = 0; c < 6; ++c) {
    // The first six pool kinds are the plain chips in colour order, so the same number serves as
    // the pool kind and as the chip id expected below.
    engine::GameObject* go = Make(SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(c)));
    auto* chip = go->GetComponent<Chip>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->id, c);
    EXPECT_EQ(chip->chipType, ChipType::SimpleChip);
    auto* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The chip plays its idle animation by this name, so the template's animator must have a state
    // under exactly the same one.
    EXPECT_TRUE(animator->HasState(Chip::idleAnimationName));
  }
  EXPECT_EQ(PieceTemplates::BlockPoolName(SpawnStringBlockType::NumberChocolate), PieceTemplates::kNumberChocolateChip);
  EXPECT_EQ(PieceTemplates::BlockPoolName(SpawnStringBlockType::BombRed), "EffBombR");
  // The pieces the tables leave without a name get names of their own, each with a template.
  EXPECT_EQ(PieceTemplates::BlockPoolName(SpawnStringBlockType::OreoCracker), PieceTemplates::kOreoCracker);
  EXPECT_EQ(PieceTemplates::BlockPoolName(SpawnStringBlockType::PlusMoveChipBlue), "PlusMoveChipB");
  // An empty result means the kind has no template. The loop over the kinds further down skips
  // such names instead of trying to make them.
  EXPECT_EQ(PieceTemplates::BlockPoolName(SpawnStringBlockType::SmallCandy), "");
  for (SpawnStringBlockType kind : {SpawnStringBlockType::OreoCracker, SpawnStringBlockType::PlusMoveChipRed,
                                    SpawnStringBlockType::PlusMoveChipPurple})
    EXPECT_NE(Make(PieceTemplates::BlockPoolName(kind))->GetComponent<Chip>(), nullptr);
  // This one needs the derived class and not just a Chip, since its number in the order is kept
  // there.
  EXPECT_NE(Make(PieceTemplates::kNumberChocolateChip)->GetComponent<NumberChocolateChip>(), nullptr);
  // Every "Blocks" kind with a name can be made.
  for (int k = 0; k <= static_cast<int>(SpawnStringBlockType::NumberChocolate); ++k)
    if (const std::string name = PieceTemplates::BlockPoolName(static_cast<SpawnStringBlockType>(k)); !name.empty())
      Make(name);
  using E = SpawnStringEffectType;
  // A selection and not the full list. For colour runs such as SimpleChipCrush, the red and purple
  // ends are tried.
  for (E kind : {E::SimpleChipCrushRed, E::SimpleChipCrushPurple, E::BombCrushRed, E::VBombCrushRed,
                 E::CandyCollectTailBlockBlue, E::JellyLayerMake, E::JamShootPurple, E::JamSpreadPurple,
                 E::BringDownEffectTrail, E::SuccessBuyMove, E::SuccessBuyMagicHammer, E::SuccessBuyBoosterVBomb,
                 E::CandyCollectTailPurple, E::CollectMakeRainbowBlock, E::CollectBonusReward, E::UIEffectAddMove,
                 E::TextEffectAddStuffs})
    Make(SpawnStringEffect::Get(kind));
  using P = SpawnStringGamePlayingType;
  for (P kind : {P::EffectDiggingCollect, P::EffectDiggingCollectTreasureG1, P::EffectDiggingCollectTreasureG2,
                 P::EffectDiggingCollectTreasureG3, P::PocketCollect})
    Make(SpawnStringGamePlaying::Get(kind));
  // These two have their names in PieceTemplates and not in the spawn string tables, so the loops
  // above do not reach them.
  Make(PieceTemplates::kChocolateJailCrush);
  Make(PieceTemplates::kGiftBurst);
}

}  // namespace
