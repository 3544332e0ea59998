// Cloth buttons that cut their yarn runs cell by cell, and ribbon chains
// that lose their knots and roll up piece by piece. Timings are counted in
// frames of 1/50 s; the effects of both have no pooled object, so the log
// shows which one each step asked for.
#include <functional>
#include <string>
#include <vector>

#include "board/pieces/Ribbon.h"
#include "board/pieces/Yarn.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "support/BoardFixture.h"
#include "support/LogCatcher.h"

namespace {

// Frames from the hit until each timing, at 50 frames a second.
constexpr int kCutStarts = 25;     // 0.5 s
constexpr int kCellStep = 10;      // 0.2 s per cut cell
constexpr int kButtonBreak = 35;   // 0.5 s + 0.2 s
constexpr int kRedraw = 50;        // 1.0 s
constexpr int kKnotRedraw = 38;    // 0.75 s
constexpr int kRibbonCut = 59;     // 1.167 s
constexpr int kRollStep = 12;      // 0.233 s

}  // namespace

class RibbonYarnTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (int level = 1; level <= 3; ++level) {
      const std::string name = "Obstacle_Knot_" + std::to_string(level);
      if (!engine::Templates::IsRegistered(name))
        engine::Templates::Register(name, [](engine::GameObject& go) { go.AddComponent<engine::SpriteRenderer>("block/knot"); });
    }
  }

  Yarn* YarnAt(int x, int y) const { return dynamic_cast<Yarn*>(At(x, y)->GetBlock()); }
  // Hits the cell through the crush service, as a booster or a bomb would.
  void Hit(int x, int y) { board->BlockCrush(x, y, false, -1, -1); }
  // Frames stepped until `cell` holds no obstacle; -1 when it still does after `frames`.
  static int FramesUntilEmpty(const Slot* cell, int frames = 200) {
    return engine::Engine::StepUntil([cell] { return cell->GetBlock() == nullptr; }, frames);
  }

  // A ribbon piece of shape `name` with `knots` knots on cell (x, y).
  Ribbon* PlaceRibbon(int x, int y, const std::string& name, int knots = 0) {
    Slot* cell = At(x, y);
    engine::GameObject* go = engine::GameObject::Create("Ribbon_" + std::to_string(x) + "x" + std::to_string(y));
    go->AddComponent<engine::SpriteRenderer>("block/ribbon");
    auto* ribbon = go->AddComponent<Ribbon>();
    go->SetPosition(cell->gameObject()->Position());
    cell->SetBlock(ribbon);
    ribbon->slot = cell;
    ribbon->Initialize(name);
    ribbon->CreateKnot(knots, name);
    return ribbon;
  }
  static void Link(Ribbon* r, Ribbon* prev, Ribbon* next) {
    r->prevRibbon = prev;
    r->nextRibbon = next;
  }
  // A straight chain along the bottom row: an end, straight pieces, an end,
  // each linked prev to the left and next to the right.
  std::vector<Ribbon*> StraightChain(const std::vector<int>& knots) {
    std::vector<Ribbon*> chain;
    const int n = static_cast<int>(knots.size());
    for (int x = 0; x < n; ++x)
      chain.push_back(PlaceRibbon(x, 0, x == 0 ? "SL" : x == n - 1 ? "SR" : "H", knots[static_cast<size_t>(x)]));
    for (int x = 0; x < n; ++x)
      Link(chain[static_cast<size_t>(x)], x > 0 ? chain[static_cast<size_t>(x - 1)] : nullptr,
           x + 1 < n ? chain[static_cast<size_t>(x + 1)] : nullptr);
    return chain;
  }
  static bool Drawn(const Ribbon* r) { return r->gameObject()->GetComponent<engine::SpriteRenderer>()->Enabled(); }
};

// --- yarn

TEST_F(RibbonYarnTest, LevelThreeButtonRedrawsAfterEachHitAndCutsAfterTheThird) {
  Build({"R:YARN.3 R:YARN.1"});
  Yarn* a = YarnAt(0, 0);
  Yarn* b = YarnAt(1, 0);
  ASSERT_TRUE(a && b);
  for (int level : {2, 1}) {
    SCOPED_TRACE(level);
    Hit(0, 0);
    EXPECT_EQ(a->clothButtonLevel, level);
    EXPECT_TRUE(a->dicClothButton.empty());
    EXPECT_EQ(engine::Engine::StepUntil([a, level] { return a->dicClothButton.contains(level); }, 100), kRedraw);
    EXPECT_EQ(a->dicClothButton.size(), 1u);
  }
  Hit(0, 0);
  EXPECT_EQ(a->clothButtonLevel, 0);
  // The cut starts 0.5 s after the hit; its first step breaks the strand 0.1 s later.
  EXPECT_EQ(engine::Engine::StepUntil([a] { return !a->HasStrand(Side::Right); }, 100), kCutStarts + 5);
  EXPECT_TRUE(b->HasStrand(Side::Left));
  EXPECT_EQ(FramesUntilEmpty(At(0, 0)), 5);
  // B lost its only strand in the same frame and breaks whole.
  EXPECT_FALSE(b->HasStrand(Side::Left));
  EXPECT_EQ(FramesUntilEmpty(At(1, 0)), kButtonBreak);
}

TEST_F(RibbonYarnTest, CutRunsCellByCellAndBreaksTheFarButtonLeftWithoutStrands) {
  nettest::LogCatcher log;
  Build({"R:YARN.1 R:YARN R:YARN R:YARN.2"});
  ASSERT_NE(YarnAt(3, 0), nullptr);
  Hit(0, 0);
  int frame = 0;
  for (int x = 0; x < 3; ++x) {
    SCOPED_TRACE(x);
    const int frames = FramesUntilEmpty(At(x, 0));
    ASSERT_GE(frames, 0);
    frame += frames;
    EXPECT_EQ(frame, kButtonBreak + x * kCellStep);
  }
  Yarn* b = YarnAt(3, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->dicYarnImg.empty());
  EXPECT_EQ(b->clothButtonLevel, 0);
  EXPECT_TRUE(b->dicClothButton.empty());
  EXPECT_TRUE(log.Contains("Yarn_3x0: no effect RemoveClothButtonHP2Finish"));
  EXPECT_EQ(FramesUntilEmpty(At(3, 0)), kButtonBreak);
  EXPECT_TRUE(log.Contains("Yarn_0x0: no effect RemoveClothButtonHP1"));
  EXPECT_TRUE(log.Contains("Yarn_1x0: no effect RemoveYarn"));
}

// From the last hit until the last piece of the run has left, the board is
// busy: no move is taken while yarn leaves it.
TEST_F(RibbonYarnTest, TheBoardStaysBusyFromTheLastHitUntilTheRunHasLeft) {
  Build({"R:YARN.1 R:YARN R:YARN.1"});
  ASSERT_GT(Settle(), 0);
  Hit(0, 0);
  int idleFrames = 0;
  const int frames = engine::Engine::StepUntil(
      [&] {
        const bool gone = At(0, 0)->GetBlock() == nullptr && At(1, 0)->GetBlock() == nullptr &&
                          At(2, 0)->GetBlock() == nullptr;
        if (!gone && game->CanIWait()) ++idleFrames;
        return gone;
      },
      200);
  EXPECT_EQ(frames, kButtonBreak + kCellStep + kButtonBreak);
  EXPECT_EQ(idleFrames, 0);
  EXPECT_GT(Settle(), 0);  // and free again once it has
}

TEST_F(RibbonYarnTest, FarButtonWithAnotherRunOnlyForgetsTheCutSide) {
  Build({"R:YARN.1 R:YARN R:YARN R:YARN.2 R:YARN R:YARN.1"});
  Yarn* b = YarnAt(3, 0);
  Yarn* beyond = YarnAt(4, 0);
  ASSERT_TRUE(b && beyond);
  Hit(0, 0);
  engine::Engine::StepFrames(200);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(x, 0)->GetBlock(), nullptr) << x;
  ASSERT_EQ(YarnAt(3, 0), b);
  EXPECT_EQ(b->clothButtonLevel, 2);
  EXPECT_TRUE(b->dicClothButton.contains(2));
  EXPECT_EQ(b->LinkedYarn(Side::Left), nullptr);
  EXPECT_FALSE(b->HasStrand(Side::Left));
  EXPECT_EQ(b->LinkedYarn(Side::Right), beyond);
  EXPECT_TRUE(b->HasStrand(Side::Right));
  EXPECT_EQ(YarnAt(4, 0), beyond);
  EXPECT_NE(YarnAt(5, 0), nullptr);
}

TEST_F(RibbonYarnTest, ButtonBetweenTwoRunsCutsBothAtOnce) {
  Build({"R:YARN.1 R:YARN R:YARN.1 R:YARN R:YARN.1 N1"});
  Hit(2, 0);
  EXPECT_EQ(FramesUntilEmpty(At(2, 0)), kButtonBreak);
  EXPECT_EQ(FramesUntilEmpty(At(1, 0)), kCellStep);
  EXPECT_EQ(At(3, 0)->GetBlock(), nullptr);
  // Both far buttons lose their only strand in the same frame.
  EXPECT_EQ(FramesUntilEmpty(At(0, 0)), kButtonBreak);
  EXPECT_EQ(At(4, 0)->GetBlock(), nullptr);
}

TEST_F(RibbonYarnTest, HitsDuringTheRedrawEachCountAndOnePictureIsDrawn) {
  Build({"R:YARN.3 R:YARN.1"});
  Yarn* a = YarnAt(0, 0);
  ASSERT_NE(a, nullptr);
  Hit(0, 0);
  Hit(0, 0);
  EXPECT_EQ(a->clothButtonLevel, 1);
  EXPECT_TRUE(a->dicClothButton.empty());
  engine::Engine::StepFrames(kRedraw);
  EXPECT_EQ(a->dicClothButton.size(), 1u);
  EXPECT_TRUE(a->dicClothButton.contains(1));
  EXPECT_EQ(a->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>().size(), 3u);
}

TEST_F(RibbonYarnTest, PlainYarnTakesNoHitFromNeighboursNorOnItsOwnCell) {
  Build({"N1 N2 N3", "R:YARN.1 R:YARN R:YARN.2"});
  Yarn* plain = YarnAt(1, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->EnableBoosterHammer());
  EXPECT_FALSE(plain->CanBeCrushedByNearSlot());
  // A crush above the plain cell reaches no further; one above a button does.
  board->SlotCrush(1, 1, true, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  board->SlotCrush(1, 0, true, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  board->SlotCrush(2, 1, true, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  EXPECT_EQ(YarnAt(2, 0)->clothButtonLevel, 1);
  engine::Engine::StepFrames(200);
  EXPECT_EQ(YarnAt(1, 0), plain);
  EXPECT_TRUE(plain->HasStrand(Side::Left) && plain->HasStrand(Side::Right));
  EXPECT_EQ(YarnAt(0, 0)->clothButtonLevel, 1);
}

TEST_F(RibbonYarnTest, PermissionsFollowTheLevelLeft) {
  Build({"E E"});
  Yarn* button = engine::GameObject::Create("Button")->AddComponent<Yarn>();
  Ribbon* ribbon = PlaceRibbon(1, 0, "H");
  struct Case {
    BlockInterface* block;
    std::function<void(int)> setLevel;
  };
  const Case cases[] = {{button, [button](int l) { button->clothButtonLevel = l; }},
                        {ribbon, [ribbon](int l) { ribbon->knotLevel = l; }}};
  for (const Case& c : cases) {
    for (int level : {0, 1, 3}) {
      SCOPED_TRACE(level);
      c.setLevel(level);
      EXPECT_EQ(c.block->EnableBoosterHammer(), level > 0);
      EXPECT_EQ(c.block->CanBeCrushedByNearSlot(), level > 0);
      EXPECT_FALSE(c.block->EnableBoosterCandyPack());
      EXPECT_FALSE(c.block->EnableBoosterCandyCrane());
    }
  }
}

// --- ribbon

TEST_F(RibbonYarnTest, TwoKnotPieceRedrawsThenCutsAndTheChainRollsUpPieceByPiece) {
  nettest::LogCatcher log;
  Build({"E E E E E"});
  const std::vector<Ribbon*> chain = StraightChain({0, 2, 0, 0, 0});
  Ribbon* piece = chain[1];
  EXPECT_TRUE(piece->dicKnot.contains(2));
  Hit(1, 0);
  EXPECT_EQ(piece->knotLevel, 1);
  EXPECT_TRUE(piece->dicKnot.empty());
  EXPECT_TRUE(log.Contains("Ribbon_1x0: no effect RemoveKnotHP2"));
  EXPECT_EQ(engine::Engine::StepUntil([piece] { return piece->dicKnot.contains(1); }, 100), kKnotRedraw);
  EXPECT_EQ(At(1, 0)->GetBlock(), piece);

  Hit(1, 0);
  EXPECT_FALSE(Drawn(piece));
  EXPECT_TRUE(log.Contains("Ribbon_1x0: no effect RemoveRibbonStart"));
  EXPECT_EQ(FramesUntilEmpty(At(1, 0)), kRibbonCut);
  // Both neighbours take the roll-up at the cut; each passes it on after a step.
  EXPECT_FALSE(Drawn(chain[0]));
  EXPECT_FALSE(Drawn(chain[2]));
  EXPECT_TRUE(Drawn(chain[3]));
  struct Leave {
    int x;
    int frames;
  };
  int frame = 0;
  for (const Leave& l : {Leave{0, kRollStep}, Leave{2, kRollStep}, Leave{3, 2 * kRollStep}, Leave{4, 3 * kRollStep}}) {
    SCOPED_TRACE(l.x);
    const int frames = FramesUntilEmpty(At(l.x, 0));
    ASSERT_GE(frames, 0);
    frame += frames;
    EXPECT_EQ(frame, l.frames);
  }
  EXPECT_TRUE(log.Contains("Ribbon_0x0: no effect RemoveRibbonEdge"));
  EXPECT_TRUE(log.Contains("Ribbon_0x0: no effect RemoveRibbonRollingEnd"));
  EXPECT_TRUE(log.Contains("Ribbon_2x0: no effect RemoveRibbonHV"));
  EXPECT_TRUE(log.Contains("Ribbon_3x0: no effect RemoveRibbonRolling"));
}

TEST_F(RibbonYarnTest, KnotElsewhereKeepsTheCutPieceUntilTheLastKnotGoes) {
  nettest::LogCatcher log;
  Build({"E E E E"});
  const std::vector<Ribbon*> chain = StraightChain({1, 0, 0, 1});
  EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, chain[0]));
  EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, chain[1]));
  EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, chain[3]));
  EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, nullptr));
  Hit(0, 0);
  EXPECT_TRUE(log.Contains("Ribbon_0x0: no effect RemoveKnotHP1"));
  // The piece's own knot does not count.
  EXPECT_TRUE(board->CheckCanRemoveRibbonBlock(0, 0, chain[3]));
  engine::Engine::StepFrames(150);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, 0)->GetBlock(), chain[static_cast<size_t>(x)]) << x;
  EXPECT_TRUE(Drawn(chain[0]));
  // Knot-free and not yet reached by a roll-up: the hammer may not strike it, a hit does nothing.
  EXPECT_FALSE(chain[0]->EnableBoosterHammer());
  Hit(0, 0);
  engine::Engine::StepFrames(150);
  EXPECT_EQ(At(0, 0)->GetBlock(), chain[0]);

  Hit(3, 0);
  int frame = 0;
  for (int x = 3; x >= 0; --x) {
    SCOPED_TRACE(x);
    const int frames = FramesUntilEmpty(At(x, 0));
    ASSERT_GE(frames, 0);
    frame += frames;
    EXPECT_EQ(frame, kRibbonCut + (3 - x) * kRollStep);
  }
}

TEST_F(RibbonYarnTest, ReplaceRibbonLinkOrientsAStraightChainAfterItsStartPiece) {
  Build({"E E E E E"});
  std::vector<Ribbon*> r;
  for (int x = 0; x < 5; ++x) r.push_back(PlaceRibbon(x, 0, x == 0 ? "SL" : x == 4 ? "SR" : "H"));
  // One chain, its links pointing either way piece by piece.
  Link(r[0], nullptr, r[1]);
  Link(r[1], r[2], r[0]);
  Link(r[2], r[1], r[3]);
  Link(r[3], r[4], r[2]);
  Link(r[4], nullptr, r[3]);
  EXPECT_TRUE(board->CheckCanRemoveRibbonBlock(0, 0, r[1]));
  board->ReplaceRibbonLink(0, 0, r[1]);
  // From r[1] on, prevRibbon leads right and nextRibbon left, as r[1]'s own links do.
  const std::vector<std::pair<Ribbon*, Ribbon*>> expected{
      {r[1], nullptr}, {r[2], r[0]}, {r[3], r[1]}, {r[4], r[2]}, {nullptr, r[3]}};
  for (int x = 0; x < 5; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(r[static_cast<size_t>(x)]->prevRibbon.Get(), expected[static_cast<size_t>(x)].first);
    EXPECT_EQ(r[static_cast<size_t>(x)]->nextRibbon.Get(), expected[static_cast<size_t>(x)].second);
  }
}

TEST_F(RibbonYarnTest, LoopIsReLinkedToMeetOnOnePieceThatRollsUpLast) {
  nettest::LogCatcher log;
  Build({"E E", "E E"});
  // A square loop: start (0,0), then (1,0), (1,1), (0,1) and back.
  Ribbon* start = PlaceRibbon(0, 0, "TR", 1);
  Ribbon* right = PlaceRibbon(1, 0, "TL");
  Ribbon* far = PlaceRibbon(1, 1, "BL");
  Ribbon* up = PlaceRibbon(0, 1, "BR");
  Link(start, up, right);
  Link(right, far, start);
  Link(far, right, up);
  Link(up, start, far);
  EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, right));
  EXPECT_TRUE(board->CheckCanRemoveRibbonBlock(0, 0, start));
  board->ReplaceRibbonLink(0, 0, start);
  EXPECT_EQ(start->prevRibbon.Get(), up);
  EXPECT_EQ(start->nextRibbon.Get(), right);
  EXPECT_EQ(up->nextRibbon.Get(), start);
  EXPECT_EQ(up->prevRibbon.Get(), far);
  EXPECT_EQ(right->prevRibbon.Get(), start);
  EXPECT_EQ(right->nextRibbon.Get(), far);
  EXPECT_EQ(far->prevRibbon.Get(), nullptr);
  EXPECT_EQ(far->nextRibbon.Get(), nullptr);

  // The cut rolls both ways round; the far piece is reached from both sides and rolls once.
  Hit(0, 0);
  EXPECT_EQ(FramesUntilEmpty(At(0, 0)), kRibbonCut);
  EXPECT_EQ(FramesUntilEmpty(At(1, 0)), kRollStep);
  EXPECT_EQ(At(0, 1)->GetBlock(), nullptr);
  EXPECT_EQ(FramesUntilEmpty(At(1, 1)), kRollStep);
  EXPECT_TRUE(log.Contains("Ribbon_1x1: no effect RemoveRibbonCorner"));
  EXPECT_FALSE(log.Contains("Ribbon_1x1: no effect RemoveRibbonRolling"));
}
