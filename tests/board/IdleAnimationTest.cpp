// The idle-animation director: the goal cycle and its timing, which objects
// of an entry play, the staggered gingermen, the goal panel's entries, and
// that none of it touches the gameplay random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/MapDataCollectBlock.h"
#include "board/pieces/AnimationBoardLine.h"
#include "board/pieces/AnimationBringdownEntry.h"
#include "board/pieces/AnimationBringdownExit.h"
#include "board/pieces/AnimationController.h"
#include "board/pieces/AnimationEvent.h"
#include "board/pieces/AnimationGingermanUnderTile.h"
#include "board/pieces/AnimationMilk.h"
#include "board/pieces/AnimationPennivaleExit.h"
#include "board/pieces/AnimationRailPortal.h"
#include "board/pieces/Crow.h"
#include "board/pieces/RescueFriend.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TweenAnimation.h"
#include "support/BoardFixture.h"
#include "ui/InGameHudView.h"
#include "ui/InGameUIOrientationVariable.h"

namespace {

using engine::Engine;
using Kind = AnimationController::IdleAnimationType;
using Rows = std::vector<std::string>;

// Seven crows among chips that make no match.
const Rows kCrowBoard{"O4 O4 O4 N1", "N2 O4 O4 O4", "O4 N3 N4 N5"};

class IdleAnimationTest : public BoardTest {
 protected:
  struct Play {
    int64_t frame;
    const AnimationObject* who;
  };

  AnimationController* Director() const { return AnimationController::Instance(); }

  // The obstacles and figures under the cell group that answer to the
  // director (chips have idle triggers of their own).
  std::vector<AnimationObject*> Watched() const {
    std::vector<AnimationObject*> out;
    for (AnimationObject* o : board->slotGroup.Get()->GetComponentsInChildren<AnimationObject>())
      if (dynamic_cast<Chip*>(o) == nullptr) out.push_back(o);
    return out;
  }

  // Steps `frames` frames and notes each idle trigger set in one, taking it
  // back so that the next one shows.
  // A trigger set outside a frame is seen before the first step.
  void StepWatching(int frames) {
    Look();
    for (int i = 0; i < frames; ++i) {
      Engine::Step();
      Look();
    }
  }
  void Look() {
    for (AnimationObject* o : Watched()) {
      engine::Animator* a = o->animator;
      if (a == nullptr || !a->IsTriggerSet(AnimationController::IdleAnimationName)) continue;
      plays.push_back({engine::Time::FrameCount(), o});
      a->ResetTrigger(AnimationController::IdleAnimationName);
    }
  }

  // The goal panel's keys, as a level with these goals lays them out.
  void StartDirector(const std::vector<CollectBlockType>& goals) {
    Director()->RegistGoalAnimation(goals);
    Director()->ProcessAnimation();
  }

  // The frames on which a cycle's first play fell: plays more than 1 s apart
  // start a new cycle.
  std::vector<int64_t> CycleStarts() const {
    std::vector<int64_t> out;
    for (const Play& p : plays)
      if (out.empty() || p.frame - out.back() > 50) out.push_back(p.frame);
    return out;
  }

  std::vector<Play> plays;
};

TEST_F(IdleAnimationTest, ACrowGoalAndAnotherCycleEveryTwentyTwoPointNineSeconds) {
  Build(kCrowBoard);
  ASSERT_EQ(MapDataCollectBlock::GetCollectBlockTypeFromString("O4"), CollectBlockType::Crow);
  StartDirector({CollectBlockType::Crow, CollectBlockType::NormalOrange});
  // A restarted level starts the cycle again; it does not run two.
  Director()->ProcessAnimation();
  StepWatching(3 * 1144 + 100);

  const std::vector<int64_t> starts = CycleStarts();
  ASSERT_EQ(starts.size(), 4u);
  // After the board has rested for more than 1 s, then the first crow's 0.1 s.
  EXPECT_GT(starts[0], 50 + 5);
  EXPECT_LT(starts[0], 50 + 5 + 3);
  // Crows 10.767 s (539 frames once rounded up to a frame), four 3 s
  // pauses, then 0.1 s.
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 539 + 4 * 150 + 5) << i;
  // Each cycle five distinct crows of the seven, 0.1 s apart.
  for (int64_t start : starts) {
    std::set<const AnimationObject*> crows;
    std::vector<int64_t> at;
    for (const Play& p : plays)
      if (p.frame >= start && p.frame < start + 50) crows.insert(p.who), at.push_back(p.frame - start);
    EXPECT_EQ(crows.size(), 5u);
    EXPECT_EQ(at, (std::vector<int64_t>{0, 5, 10, 15, 20}));
  }
}

TEST_F(IdleAnimationTest, GoalsWithoutAnIdleKindOnlyPauseAndTheCycleGoesOn) {
  Build(kCrowBoard);
  StartDirector({CollectBlockType::NormalRed, CollectBlockType::NormalOrange});
  // Three cycles of four 3 s pauses and 0.1 s: no crow moves.
  StepWatching(50 + 3 * 605);
  EXPECT_TRUE(plays.empty());
  // The cycle walks the queue as it stands: a crow entry added now plays
  // when the fourth cycle's pauses are over.
  Director()->RegistGoalAnimation({CollectBlockType::Crow});
  StepWatching(605 + 20);
  ASSERT_FALSE(plays.empty());
  EXPECT_NEAR(static_cast<double>(plays.front().frame), 51 + 3 * 605 + 600 + 5, 2.0);
}

TEST_F(IdleAnimationTest, AnEntryPlaysDistinctObjectsAsManyAsItAsksOrAll) {
  struct Case {
    const char* name;
    int numOfAniObj;
    size_t played;  // of the three rescue friends
  };
  const Case cases[] = {
      {"more asked than there are", 5, 3},
      {"fewer asked", 2, 2},
      {"all", -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plays.clear();
    Build({"O5 N1 O5", "N2 O5 N3"});
    Settle();
    ASSERT_EQ(board->slotGroup.Get()->GetComponentsInChildren<RescueFriend>().size(), 3u);
    Director()->RegistAnimation(Kind::RescueFriend, AnimationController::QueueType::Goal, 1, 0, c.numOfAniObj);
    Director()->PlayAnimation(Director()->animationQueueGoal.back());
    StepWatching(100);
    std::map<const AnimationObject*, int> times;
    for (const Play& p : plays) times[p.who] += 1;
    EXPECT_EQ(times.size(), c.played);
    for (const auto& [who, n] : times) EXPECT_EQ(n, 1);
  }
}

TEST_F(IdleAnimationTest, NothingStartsWhileTheResultShowsButTheCycleKeepsItsTime) {
  Build(kCrowBoard);
  StartDirector({CollectBlockType::Crow});
  StepWatching(100);
  const std::vector<int64_t> first = CycleStarts();
  ASSERT_EQ(first.size(), 1u);
  // One cycle: crows 539 frames, two pauses, 0.1 s.
  constexpr int kCycle = 539 + 2 * 150 + 5;

  game->isGameResult = true;
  plays.clear();
  StepWatching(2 * kCycle);
  EXPECT_TRUE(plays.empty());

  game->isGameResult = false;
  StepWatching(kCycle);
  const std::vector<int64_t> later = CycleStarts();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0], first[0] + 3 * kCycle);
}

TEST_F(IdleAnimationTest, GingermenOfAnEntryWaveOneAfterAnotherTwiceEach) {
  // Six figures under the tiles.
  const Rows rows{"N1:RB21 N2 N3:RB21 N4", "N2:RB21 N3 N4:RB21 N5", "N3:RB21 N4 N5:RB21 N6"};
  BuildLevel({BoardRow(rows)}, GoalTarget::RescueGingerMan, [](MapData& level) {
    level.collectBlocks[0] = MapDataCollectBlock{"RB", 6};
  });
  std::vector<AnimationGingermanUnderTile*> figures =
      board->slotGroup.Get()->GetComponentsInChildren<AnimationGingermanUnderTile>();
  ASSERT_EQ(figures.size(), 6u);
  for (AnimationGingermanUnderTile* f : figures) f->gameObject()->AddComponent<engine::Animator>()->AddState("Rest");
  Settle();

  Director()->RegistGoalAnimation({CollectBlockType::RescueGingerMan});
  const AnimationController::Entry entry = Director()->animationQueueGoal.front();
  EXPECT_EQ(entry.first, Kind::GingermanUnderTile);
  EXPECT_FLOAT_EQ(entry.second->time, 4.0f);
  const int64_t start = engine::Time::FrameCount();
  Director()->PlayAnimation(entry);
  StepWatching(100);

  std::vector<int64_t> at;
  std::map<const AnimationObject*, int> times;
  for (const Play& p : plays) at.push_back(p.frame - start), times[p.who] += 1;
  // 0.1 .. 0.5 s, then 0.7 .. 1.5 s: each start waits 0.1 s times the entry's count.
  EXPECT_EQ(at, (std::vector<int64_t>{5, 10, 15, 20, 25, 35, 45, 55, 65, 75}));
  EXPECT_EQ(times.size(), 5u);
  for (const auto& [who, n] : times) EXPECT_EQ(n, 2);

  // For all at once, a figure lying turned stays still.
  plays.clear();
  engine::Animator* turned = figures[0]->animator;
  turned->AddState("Rotation_90");
  turned->Play("Rotation_90");
  Director()->RegistAnimation(Kind::GingermanUnderTile, AnimationController::QueueType::Goal, 1, 0, -1);
  Director()->PlayAnimation(Director()->animationQueueGoal.back());
  StepWatching(1);
  EXPECT_EQ(plays.size(), 5u);
  for (const Play& p : plays) EXPECT_NE(p.who, figures[0]);
}

TEST_F(IdleAnimationTest, TheGoalPanelRegistersItsGoalsInItsOrder) {
  InGameHudView::Build(*hud);
  Build({"N1 N2 N3"});
  hud->Reset(0, 20, {100, 200, 300},
             {MapDataCollectBlock{"N1", 5}, MapDataCollectBlock{"O4", 3}, MapDataCollectBlock{"RB", 2}}, 7);
  std::vector<Kind> kinds;
  std::vector<int> objects;
  for (const auto& [kind, prop] : Director()->animationQueueGoal)
    kinds.push_back(kind), objects.push_back(prop->numOfAniObj);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Pause, Kind::Pause, Kind::Crow, Kind::Pause, Kind::Pause,
                                      Kind::GingermanUnderTile, Kind::Pause, Kind::Pause}));
  EXPECT_EQ(objects, (std::vector<int>{-1, -1, 5, -1, -1, 5, -1, -1}));
  EXPECT_FLOAT_EQ(Director()->animationQueueGoal[0].second->time, 3.0f);
  EXPECT_FLOAT_EQ(Director()->animationQueueGoal[2].second->time, 10.767f);
}

TEST_F(IdleAnimationTest, TheDirectorNeverDrawsFromTheGameplaySource) {
  auto run = [this](bool director) {
    Engine::Reset();
    SetUp();
    plays.clear();
    Build(kCrowBoard);
    if (director) StartDirector({CollectBlockType::Crow});
    StepWatching(1500);
    return std::pair{engine::Random::Gameplay().NextUInt(), plays.size()};
  };
  const auto [without, none] = run(false);
  const auto [with, played] = run(true);
  EXPECT_EQ(none, 0u);
  EXPECT_GE(played, 10u);
  EXPECT_EQ(with, without);
}

TEST_F(IdleAnimationTest, TheBuildGivesItsDecorationsTheirIdleParts) {
  struct Case {
    const char* name;
    Rows rows;
    GoalTarget target;
    size_t portals, entries, exits;
  };
  const Case cases[] = {
      {"a rail loop with one jump", {"R:RAIL2003 R:RAIL0000 R:RAIL1001"}, GoalTarget::Score, 2, 0, 0},
      {"bring-down markers", {"R:BDS R:BDS:DR", "R:BDE R:BDE:DU"}, GoalTarget::BringDown, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows, c.target);
    const engine::GameObject* group = board->slotGroup.Get();
    EXPECT_EQ(group->GetComponentsInChildren<AnimationRailPortal>().size(), c.portals);
    EXPECT_EQ(group->GetComponentsInChildren<AnimationBringdownEntry>().size(), c.entries);
    EXPECT_EQ(group->GetComponentsInChildren<AnimationBringdownExit>().size(), c.exits);
  }
  // A road's exit gate, but not its entry gate.
  PacketGameMapData first = BoardRow({"E E E E E"});
  first.road = "00:40";
  PacketGameMapData second = BoardRow({"E E E"});
  second.road = "00:20";
  BuildLevel({first, second}, GoalTarget::Pennivale);
  ASSERT_NE(board->objPennivaleGateExit.Get(), nullptr);
  EXPECT_NE(board->objPennivaleGateExit.Get()->GetComponent<AnimationPennivaleExit>(), nullptr);
  EXPECT_EQ(board->objPennivaleGateEnter.Get()->GetComponent<AnimationPennivaleExit>(), nullptr);
}

TEST_F(IdleAnimationTest, DecorationsPlayWhatTheyCarry) {
  auto withParticles = [](engine::GameObject* parent) {
    auto* ps = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    ps->gameObject()->SetParent(parent, false);
    return ps;
  };
  engine::GameObject* line = engine::GameObject::Create("Line");
  line->AddComponent<AnimationBoardLine>();
  engine::ParticleSystem* lineSparks = withParticles(line);
  engine::GameObject* portal = engine::GameObject::Create("Portal");
  auto* portalIdle = portal->AddComponent<AnimationRailPortal>();
  engine::ParticleSystem* portalSparks = withParticles(portal);
  engine::GameObject* milk = engine::GameObject::Create("Milk");
  auto* milkIdle = milk->AddComponent<AnimationMilk>();
  milkIdle->milk = milk;
  engine::ParticleSystem* splash = withParticles(milk);
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  auto* markerIdle = marker->AddComponent<AnimationBringdownEntry>();
  auto* bounce = marker->AddComponent<engine::TweenAnimation>();
  bounce->autoPlay = false;
  engine::GameObject* gate = engine::GameObject::Create("Gate");
  gate->AddComponent<engine::Animator>()->AddState("Rest");
  auto* gateIdle = gate->AddComponent<AnimationPennivaleExit>();
  Engine::Step();

  // The board line's kind loops, so it keeps its sparkle; the others rest.
  EXPECT_TRUE(lineSparks->IsPlaying());
  EXPECT_TRUE(portalSparks->IsStopped());
  EXPECT_TRUE(splash->IsStopped());
  EXPECT_FALSE(splash->loop);
  EXPECT_FALSE(splash->playOnAwake);

  const auto prop = std::make_shared<AnimationProperty>();
  portalIdle->PlayIdleAnimation(Kind::RailPortal, prop);
  milkIdle->PlayIdleAnimation(Kind::MIlk, prop);
  markerIdle->PlayIdleAnimation(Kind::BringdownEntryExit, prop);
  gateIdle->PlayIdleAnimation(Kind::PennivaleExit, prop);
  EXPECT_TRUE(portalSparks->IsPlaying());
  EXPECT_TRUE(splash->IsPlaying());
  EXPECT_TRUE(bounce->IsPlaying());
  EXPECT_TRUE(gateIdle->animator->IsTriggerSet(AnimationController::IdleAnimationName));

  AnimationEvent* event = gate->AddComponent<AnimationEvent>();
  event->OnAnimate();  // nothing set: nothing happens
  int called = 0;
  event->onAnimateEvent = [&called] { ++called; };
  event->OnAnimate();
  EXPECT_EQ(called, 1);
}

}  // namespace
