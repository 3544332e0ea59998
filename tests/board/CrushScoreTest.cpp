// The crush service's score: unit plus 20 per extra block, times the combo
// outside the end bonus, with its popup; delayed crushes; specials replacing
// chips.
#include "board/ScoreEffect.h"
#include "board/ScoreManager.h"
#include "support/BoardFixture.h"

class CrushScoreTest : public BoardTest {};

TEST_F(CrushScoreTest, ScoreIsUnitPlusExtraBlocksTimesTheCombo) {
  struct Case {
    ScoreType type;
    int extra, combo;
    bool bonus;
    int32_t points;
  };
  const int unit4 = ScoreManager::Instance()->GetScoreUnit(ScoreType::MakeItem4x1);
  const Case cases[] = {
      {ScoreType::MakeItem4x1, 3, 0, false, unit4 + 60},
      {ScoreType::MakeItem4x1, 3, 1, false, unit4 + 60},
      {ScoreType::MakeItem4x1, 3, 2, false, 2 * (unit4 + 60)},
      {ScoreType::MakeItem4x1, 0, 3, true, unit4},  // no multiplier in the end bonus
      {ScoreType::None, 3, 2, false, 0},
  };
  Build({"N1"});
  for (const Case& c : cases) {
    game->SetScore(0);
    game->ComboCount = c.combo;
    game->isBonusTime = c.bonus;
    board->SetScore(0, 0, c.type, 2, c.extra);
    EXPECT_EQ(game->Score(), c.points) << c.combo;
  }
  board->SetScore(5, 5, ScoreType::MakeItem4x1, 2, 0);  // no cell there
  EXPECT_EQ(game->Score(), 0);
}

TEST_F(CrushScoreTest, PopupShowsTheLastSixDigitsInTheChipColour) {
  ScoreEffect* popup = ScoreEffect::SetScoreEffect(1234567, {0, 0, 0}, 2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->fontName, "Yellow");
  EXPECT_EQ(popup->shownDigits[0], "font/Yellow/7");
  EXPECT_EQ(popup->shownDigits[5], "font/Yellow/2");
  EXPECT_EQ(popup->gameObject()->LocalScale(), (engine::Vec3{1.4f, 1.4f, 1}));
  EXPECT_EQ(ScoreEffect::FontOf(-1), "Red");
}

TEST_F(CrushScoreTest, DelayedCrushWaitsItsTime) {
  Build({"N1 N2"});
  ASSERT_GT(Settle(), 0);
  board->DelaySlotCrush(0.2f, 0, 0, true, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  engine::Engine::StepFrames(5);
  EXPECT_EQ(game->Score(), 0);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(2, 1), (std::vector<std::string>{"E N2"}));
  EXPECT_EQ(game->Score(), ScoreManager::Instance()->GetScoreUnit(ScoreType::Match3));
}

TEST_F(CrushScoreTest, AddPowerupKeepsTheColourAndNeverHandsBackAPooledChip) {
  Build({"N1 N3"});
  Chip* made = board->AddPowerup(0, 0, Powerup::ColorHBomb, -1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->chipType, ChipType::HBomb);
  EXPECT_EQ(made->id, 0);
  EXPECT_EQ(board->AddPowerup(1, 0, Powerup::CandyChip, -1), nullptr);
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  EXPECT_EQ(board->AddPowerup(7, 7, Powerup::SimpleBomb, -1), nullptr);
}
