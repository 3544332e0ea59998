// The crush service's score: unit plus 20 per extra block, times the combo
// outside the end bonus, with its popup; delayed crushes; specials replacing
// chips.
#include <algorithm>
#include <utility>

#include "board/ScoreEffect.h"
#include "board/ScoreManager.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "board/pieces/PieceSprites.h"
#include "engine/TextRenderer.h"
#include "support/BoardFixture.h"

class CrushScoreTest : public BoardTest {};

TEST_F(CrushScoreTest, ScoreIsUnitPlusExtraBlocksTimesTheCombo) {
  struct Case {
    ScoreType type;
    int extra, combo;
    bool bonus;
    int32_t points;
  };
  // The unit is read from the manager, so the table holds whatever its value; three extra blocks
  // add 3 * 20 = 60. Combos 0 and 1 both score once, and combo 2 doubles the whole sum, not just
  // the extra part.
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
    // Points add up in the game's score, so each case starts again from zero.
    game->SetScore(0);
    game->ComboCount = c.combo;
    game->isBonusTime = c.bonus;
    board->SetScore(0, 0, c.type, 2, c.extra);
    EXPECT_EQ(game->Score(), c.points) << c.combo;
  }
  // The zero expected below relies on the table's last case, ScoreType::None, having left the
  // score at 0. A scoring case added at the end would need a reset here.
  board->SetScore(5, 5, ScoreType::MakeItem4x1, 2, 0);  // no cell there
  EXPECT_EQ(game->Score(), 0);
}

TEST_F(CrushScoreTest, PopupShowsTheLastSixDigitsInTheChipColour) {
  ScoreEffect* popup = ScoreEffect::SetScoreEffect(1234567, {0, 0, 0}, 2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->fontName, "Yellow");
  // Digits are stored from the ones upwards: 1234567 is cut to 234567, so index 0 holds 7 and
  // index 5 holds 2.
  EXPECT_EQ(popup->shownDigits[0], "font/Yellow/7");
  EXPECT_EQ(popup->shownDigits[5], "font/Yellow/2");
  EXPECT_EQ(popup->gameObject()->LocalScale(), (engine::Vec3{1.4f, 1.4f, 1}));
  EXPECT_EQ(ScoreEffect::FontOf(-1), "Red");
}

// A popup taken again from its pool shows exactly the new score's digits,
// however many the score before had.
TEST_F(CrushScoreTest, AReusedPopupShowsOnlyTheDigitsOfItsNewScore) {
  ScoreEffect* popup = ScoreEffect::SetScoreEffect(80, {0, 0, 0}, 1);
  ASSERT_NE(popup, nullptr);
  // Reads the digits back to front, since the ones come first, and skips inactive objects, which
  // may still carry text from a longer score.
  const auto shown = [popup] {
    std::string text;
    for (auto it = popup->ImageScoresDigit.rbegin(); it != popup->ImageScoresDigit.rend(); ++it)
      if (*it != nullptr && (*it)->gameObject()->ActiveSelf()) text += (*it)->Text();
    return text;
  };
  EXPECT_EQ(shown(), "80");
  // The lengths go from two digits to five, two, six and one, so the same popup has to both grow
  // and shrink.
  for (const auto& [score, text] : std::vector<std::pair<int32_t, std::string>>{
           {12345, "12345"}, {60, "60"}, {1234567, "234567"}, {7, "7"}}) {
    popup->StartScoreEffect(score, 4);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(popup->shownDigits[0], std::string("font/Blue/") + text.back());
    EXPECT_EQ(popup->shownDigits[text.size() - 1], std::string("font/Blue/") + text.front());
    // A score that fills all the digits has no next entry to look at; for shorter ones the entry
    // just past the leading digit must be blank.
    if (text.size() < ScoreEffect::MaxDigits) {
      EXPECT_EQ(popup->shownDigits[text.size()], "");
    }
  }
}

TEST_F(CrushScoreTest, ACrushShowsItsPointsInTheChipColourOnTheEffectCameraUntilItsTimeIsUp) {
  engine::Camera* mainCamera = levelScene.camera;
  engine::Camera* effectCamera = game->GameEffectCamera;
  ASSERT_EQ(effectCamera, levelScene.effectCamera);
  engine::GameObject* effectCam = effectCamera->gameObject();
  Build({"N3 N1"});
  ASSERT_GT(Settle(), 0);
  // With no combo the points stay unmultiplied, so the one extra block passed below gives exactly
  // 80.
  game->ComboCount = 0;
  board->SlotCrush(0, 0, false, ScoreType::Match3, true, 1, -1, Side::Null, false, -1);
  engine::Engine::Step();

  ASSERT_EQ(effectCam->ChildCount(), 1u);
  ScoreEffect* popup = effectCam->Child(0)->GetComponent<ScoreEffect>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject()->Layer(), GameMain::GameEffectLayer);
  // 60 + 20 points, read left to right as the effect camera draws them.
  std::vector<std::pair<float, std::string>> drawn;
  for (engine::Renderer* r : engine::RenderPipeline::Visible(*effectCamera)) {
    auto* text = dynamic_cast<engine::TextRenderer*>(r);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetColor(), PieceSprites::ChipColor(2));
    EXPECT_EQ(text->SortingLayerName(), "GameEffect");
    drawn.emplace_back(text->gameObject()->Position().x, text->Text());
  }
  // Sorting by x makes the check independent of the order in which the renderers are listed, and
  // leaves the digits as a player reads them.
  std::sort(drawn.begin(), drawn.end());
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].second + drawn[1].second, "80");
  // The strict comparison also fails if both digits sit at the same x.
  EXPECT_LT(drawn[0].first, drawn[1].first);
  for (engine::Renderer* r : engine::RenderPipeline::Visible(*mainCamera))
    EXPECT_EQ(dynamic_cast<engine::TextRenderer*>(r), nullptr);

  // It lives 1.2 s, 60 frames, then goes back to its pool.
  engine::Engine::StepFrames(55);
  // One frame before and 55 here make 56, short of the 60, so both digits still show; ten more
  // pass the end.
  EXPECT_EQ(engine::RenderPipeline::Visible(*effectCamera).size(), 2u);
  engine::Engine::StepFrames(10);
  EXPECT_TRUE(engine::RenderPipeline::Visible(*effectCamera).empty());
  EXPECT_EQ(effectCam->ChildCount(), 0u);
}

TEST_F(CrushScoreTest, DelayedCrushWaitsItsTime) {
  Build({"N1 N2"});
  ASSERT_GT(Settle(), 0);
  board->DelaySlotCrush(0.2f, 0, 0, true, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  // At 50 frames a second 0.2 s is ten frames, so after five nothing may have scored yet.
  engine::Engine::StepFrames(5);
  EXPECT_EQ(game->Score(), 0);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(2, 1), (std::vector<std::string>{"E N2"}));
  // No extra blocks were passed, so the score is the bare unit.
  EXPECT_EQ(game->Score(), ScoreManager::Instance()->GetScoreUnit(ScoreType::Match3));
}

TEST_F(CrushScoreTest, AddPowerupKeepsTheColourAndNeverHandsBackAPooledChip) {
  Build({"N1 N3"});
  Chip* made = board->AddPowerup(0, 0, Powerup::ColorHBomb, -1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->chipType, ChipType::HBomb);
  // N1 is colour id 0, and the special made from it keeps that id while its chip type changes.
  EXPECT_EQ(made->id, 0);
  // A null result does not mean the cell was left alone: the chip that stood there is gone
  // afterwards, as the next check shows.
  EXPECT_EQ(board->AddPowerup(1, 0, Powerup::CandyChip, -1), nullptr);
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  // The board has no cell at (7, 7), so the call must give null there too.
  EXPECT_EQ(board->AddPowerup(7, 7, Powerup::SimpleBomb, -1), nullptr);
}
