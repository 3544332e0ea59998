/*
 * Checks the three tables that turn spawn kinds into object names, the shortcuts that spawn by
 * colour, and the two components that sort or end particle effects. The table tests need no pools
 * and compare looked-up names with literals. The pool tests register an empty template under each
 * table name, so that the name of a spawned object tells which kind was looked up. The effect
 * tests set a component's fields first and then step the engine, because the components do their
 * work as frames run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/pieces/ParticleEffect.h"
#include "board/pieces/ParticleEffectIncChildren.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpawnPool.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SpawnPool;

namespace {

// The kind is a plain int so that one row type serves both the block and the effect enumeration;
// each loop casts it to its own enum at the lookup.
struct Named {
  int kind;
  const char* name;
};

// Literal names are tied to literal numbers here, so inserting or reordering an enumerator shifts
// the kinds behind it and fails the rows after that point. EveryOtherKindHasNoName covers the
// numbers in between.
TEST(SpawnStringTables, NamedKindsGiveTheirObjectNames) {
  // First and last of every family and every single named kind around the gaps.
  for (const Named& c : std::vector<Named>{{0, "EffSimpleR"},
                                           {5, "EffSimpleP"},
                                           {6, "EffBombR"},
                                           {11, "EffBombP"},
                                           {12, "EffHBombR"},
                                           {17, "EffHBombP"},
                                           {18, "EffVBombR"},
                                           {23, "EffVBombP"},
                                           {24, "EffRainbow"},
                                           {25, "EffRainbowUse"},
                                           {27, "BringDownObjectBag"},
                                           {28, "SimpleSimpleMixEffect"},
                                           {29, "HVBombMixEffect"},
                                           {32, "RainbowChipMixEffect"},
                                           {36, "RainbowVBombMixEffect"},
                                           {50, "EffBombMakeR"},
                                           {55, "EffBombMakeP"},
                                           {56, "EffHBombMakeR"},
                                           {59, "EffHBombMakeG"},
                                           {61, "EffHBombMakeP"},
                                           {62, "EffVBombMakeR"},
                                           {67, "EffVBombMakeP"},
                                           {69, "EffRainbowMake"},
                                           {71, "EffRainbowRainbowMixMake"}}) {
    EXPECT_EQ(SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(c.kind)), c.name) << "block " << c.kind;
  }
  for (const Named& c : std::vector<Named>{{0, "EffSimpleRemoveR"},
                                           {5, "EffSimpleRemoveP"},
                                           {6, "EffBombRemoveR"},
                                           {11, "EffBombRemoveP"},
                                           {12, "EffHBombRemoveR"},
                                           {17, "EffHBombRemoveP"},
                                           {18, "EffVBombRemoveR"},
                                           {23, "EffVBombRemoveP"},
                                           {24, "EffRainbowThrow"},
                                           {25, "EffBombBombMix"},
                                           {26, "EffHBombBombMix"},
                                           {27, "EffVBombBombMix"},
                                           {28, "EffHVBombMix"},
                                           {29, "EffRainbowRainbowMixRemove"},
                                           {37, "Eff_jam_yellow_attack"},
                                           {43, "Eff_jam_yellow_damage"},
                                           {80, "ScoreEffect"},
                                           {81, "Eff_bd_light"},
                                           {82, "Obstacle_bd_bag"},
                                           {83, "Eff_bd_taillight"},
                                           {84, "Eff_Collect_Obastacle"},
                                           {89, "Eff_Collect_Red"},
                                           {94, "Eff_Collect_Purple"},
                                           {95, "Eff_Collect_block_Red"},
                                           {100, "Eff_Collect_block_Purple"},
                                           {102, "CollectMakeSpecialRainbowBlock"},
                                           {103, "Eff_txt_5move"},
                                           {104, "Eff_txt_shuffle"},
                                           {105, "Eff_txt_mellith_party"},
                                           {106, "Eff_Jam_make"},
                                           {111, "Obstacle_chocolatejail_make"},
                                           {114, "Eff_gauge_item"},
                                           {132, "Eff_Success_Buy_Move"},
                                           {133, "Eff_Success_Buy_magic_hammer"},
                                           {135, "Eff_Success_Buy_candy_pack"},
                                           {137, "Eff_Success_Buy_H_Bomb"},
                                           {138, "Eff_Success_Buy_V_Bomb"},
                                           {139, "Eff_text_add_stuffs"},
                                           {140, "Eff_move_booster"},
                                           {142, "Eff_Rainbow_idle"}}) {
    EXPECT_EQ(SpawnStringEffect::Get(static_cast<SpawnStringEffectType>(c.kind)), c.name) << "effect " << c.kind;
  }
  // This table has no gaps, so a name's position in the list is its kind: "Eff_Crow_move" at index
  // 4 is kind 4. A new name must go in at the place of its enumerator.
  const std::vector<std::string> playing = {"Eff_board_light_04",
                                            "Eff_Boss_stick_appear",
                                            "Eff_Boss_stick",
                                            "Eff_witch_hit",
                                            "Eff_Crow_move",
                                            "Eff_Crow_attack",
                                            "Eff_Crow_remove",
                                            "Eff_MC_move",
                                            "Eff_MC_attack",
                                            "Eff_MC_remove",
                                            "Eff_MC_hit",
                                            "Eff_MC_magic",
                                            "Effect_Digging_Collect",
                                            "Effect_Digging_Collect_Treasure_G1",
                                            "Effect_Digging_Collect_Treasure_G2",
                                            "Effect_Digging_Collect_Treasure_G3",
                                            "Obstacle_Pocket_collect_02"};
  for (int kind = 0; kind < static_cast<int>(playing.size()); ++kind) {
    EXPECT_EQ(SpawnStringGamePlaying::Get(static_cast<SpawnStringGamePlayingType>(kind)), playing[kind]);
  }
  // The highest numbers used from each enumeration. Adding one gives the value counts 82, 170 and
  // 17 that the next test takes as upper bounds, so the two places have to change together.
  EXPECT_EQ(static_cast<int>(SpawnStringBlockType::NumberChocolate), 81);
  EXPECT_EQ(static_cast<int>(SpawnStringEffectType::PocketGoalInLeft), 169);
  EXPECT_EQ(static_cast<int>(SpawnStringGamePlayingType::PocketCollect), 16);
}

// Size, key range and sampled gaps work together: an entry added for a kind that should stay
// unnamed changes the size even if that kind is not among the samples below.
TEST(SpawnStringTables, EveryOtherKindHasNoName) {
  // Named-kind counts per table; every entry lies inside its enumeration.
  struct Table {
    // A reference, so the test reads the very table that the lookups use rather than a copy.
    const DictEnumKeyGenericVal<std::string>& dic;
    // The number of enumerators, an exclusive upper bound: with 82 values the keys run from 0 to
    // 81.
    int values;
    size_t named;
  };
  for (const Table& t :
       {Table{SpawnStringBlock::dicSpawnStringType, 82, 56}, Table{SpawnStringEffect::dicSpawnStringType, 170, 64},
        Table{SpawnStringGamePlaying::dicSpawnStringType, 17, 17}}) {
    // For blocks the 56 are 0 to 25 (26 kinds), 27 to 36 (10), 50 to 67 (18), and the single kinds
    // 69 and 71.
    EXPECT_EQ(t.dic.size(), t.named);
    for (const auto& [kind, name] : t.dic) {
      EXPECT_TRUE(kind >= 0 && kind < t.values) << kind;
      // An empty name is what a lookup gives for a missing kind, so an entry holding one would be
      // counted as named yet could not be told from a gap.
      EXPECT_FALSE(name.empty()) << kind;
    }
  }
  // The samples take edges of the gaps, such as 37 and 49 on either side of a long one, and then
  // -1 and 82, the first numbers outside the enumeration. These must give an empty name too, not
  // throw.
  for (int kind : {26, 37, 38, 42, 43, 44, 49, 68, 70, 72, 73, 74, 79, 80, 81, -1, 82}) {
    EXPECT_EQ(SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(kind)), "") << "block " << kind;
  }
  for (int kind : {30,  31,  32,  36,  38,  42,  44,  68,  79,  85,  88,  101, 107, 110, 112,
                   113, 115, 131, 134, 136, 141, 143, 149, 150, 164, 165, 169, -1,  170}) {
    EXPECT_EQ(SpawnStringEffect::Get(static_cast<SpawnStringEffectType>(kind)), "") << "effect " << kind;
  }
  // There are no gaps to sample in this table, so only 17, one past the last kind, is asked for.
  EXPECT_EQ(SpawnStringGamePlaying::Get(static_cast<SpawnStringGamePlayingType>(17)), "");
}

// Every named object has a template, so a spawn shows which name was asked for.
class SpawnStringPoolTest : public EngineTest {
 protected:
  // The base set-up runs first, then templates, then pools, and all of it before a test body
  // spawns anything. The spawn calls take no pool argument, so the pools have to exist by then.
  void SetUp() override {
    EngineTest::SetUp();
    // The loop goes over pointers because a braced list cannot hold references, and listing the
    // tables by value would copy them.
    for (const auto* dic : {&SpawnStringBlock::dicSpawnStringType, &SpawnStringEffect::dicSpawnStringType,
                            &SpawnStringGamePlaying::dicSpawnStringType}) {
      // The builder does nothing: the tests look only at the name and at the pool an object came
      // from, so no components are needed.
      for (const auto& [kind, name] : *dic) engine::Templates::Register(name, [](GameObject&) {});
    }
    GameObject* home = GameObject::Create("Pools");
    blocks = home->AddComponent<SpawnPool>("Blocks");
    effects = home->AddComponent<SpawnPool>("GameEffect");
    playing = home->AddComponent<SpawnPool>("GamePlaying");
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  // The name of what came out of `pool`, "" for nothing.
  static std::string NameFrom(const SpawnPool* pool, const GameObject* spawned) {
    // Nothing spawned maps to the same empty string that the tables give for an unnamed kind, so
    // one comparison covers both named and unnamed kinds.
    if (spawned == nullptr) return "";
    // The name alone would not show that the right pool was used. This is an EXPECT because a
    // gtest ASSERT returns without a value and cannot stand in a function that returns a string.
    EXPECT_TRUE(pool->IsSpawned(spawned)) << spawned->Name();
    return spawned->Name();
  }

  // Components of the "Pools" object, set in SetUp and not deleted by the fixture. gtest builds a
  // new fixture for each test, so they start as null each time.
  SpawnPool* blocks = nullptr;
  SpawnPool* effects = nullptr;
  SpawnPool* playing = nullptr;
};

// A shortcut is expected to spawn kind first + colour. The loop compares it with the table's own
// lookup, and the literal names after the loop make sure that both are not shifted alike.
TEST_F(SpawnStringPoolTest, ColourShortcutsStepThroughTheirFamily) {
  using Shortcut = std::function<GameObject*(int)>;
  struct Family {
    const char* what;
    Shortcut spawn;
    // The kind for colour 0; colours 1 to 5 follow it directly.
    int first;
  };
  // Families without names belong here as well: PlusMoveChip starts at 44, which has no name, so
  // the spawn must give nothing and both sides compare as empty.
  const std::vector<Family> blockFamilies = {{"SimpleChip", SpawnStringBlock::GetSpawnBlockObjectSimpleChip, 0},
                                             {"SimpleBomb", SpawnStringBlock::GetSpawnBlockObjectSimpleBomb, 6},
                                             {"HBomb", SpawnStringBlock::GetSpawnBlockObjectHBomb, 12},
                                             {"VBomb", SpawnStringBlock::GetSpawnBlockObjectVBomb, 18},
                                             {"PlusMoveChip", SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip, 44},
                                             {"BombMake", SpawnStringBlock::GetSpawnBlockObjectBombMake, 50},
                                             {"HBombMake", SpawnStringBlock::GetSpawnBlockObjectHBombMake, 56},
                                             {"VBombMake", SpawnStringBlock::GetSpawnBlockObjectVBombMake, 62}};
  const std::vector<Family> effectFamilies = {
      {"SimpleChipCrush", SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush, 0},
      {"SimpleBombCrush", SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush, 6},
      {"HBombCrush", SpawnStringEffect::GetSpawnEffectObjectHBombCrush, 12},
      {"VBombCrush", SpawnStringEffect::GetSpawnEffectObjectVBombCrush, 18},
      {"JamShoot", SpawnStringEffect::GetSpawnEffectObjectJamShoot, 32},
      {"JamSpread", SpawnStringEffect::GetSpawnEffectObjectJamSpread, 38},
      {"SmallCandyHVMixMake", SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixMake, 44},
      {"SmallCandyHVMixRemove", SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixRemove, 50},
      {"SmallCandyHVMixLine", SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixLine, 56},
      {"SmallCandyBombMixMake", SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixMake, 62},
      {"SmallCandyBombMixRemove", SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove, 68},
      {"SmallCandyBombMixLine", SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixLine, 74}};
  for (int color = 0; color < 6; ++color) {
    for (const Family& f : blockFamilies) {
      EXPECT_EQ(NameFrom(blocks, f.spawn(color)),
                SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(f.first + color)))
          << f.what << " " << color;
    }
    for (const Family& f : effectFamilies) {
      EXPECT_EQ(NameFrom(effects, f.spawn(color)),
                SpawnStringEffect::Get(static_cast<SpawnStringEffectType>(f.first + color)))
          << f.what << " " << color;
    }
    // One effect whatever the colour.
    EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(color)), "EffRainbowThrow");
    EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(color)), "EffHBombBombMix");
    EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(color)), "EffVBombBombMix");
    EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(color)), "EffHVBombMix");
  }
  // HBombMake starts at 56, so colour 3 is kind 59. In the same way VBombCrush gives 18 + 5 = 23
  // and JamShoot gives 32 + 5 = 37.
  EXPECT_EQ(NameFrom(blocks, SpawnStringBlock::GetSpawnBlockObjectHBombMake(3)), "EffHBombMakeG");
  EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectVBombCrush(5)), "EffVBombRemoveP");
  EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectJamShoot(5)), "Eff_jam_yellow_attack");
  // 32 + 2 = 34 lies in the JamShoot family but has no name, so a valid colour can still spawn
  // nothing.
  EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectJamShoot(2)), "");
  EXPECT_EQ(NameFrom(blocks, SpawnStringBlock::GetSpawnBlockObjectBringDown()), "BringDownObjectBag");
  EXPECT_EQ(NameFrom(effects, SpawnStringEffect::GetSpawnEffectObjectBringDownSwallow()), "Obstacle_bd_bag");
  EXPECT_EQ(NameFrom(playing, SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::CrowMove)),
            "Eff_Crow_move");

  // A colour outside 0..5 never lands on the neighbouring family.
  for (int color : {-1, 6}) {
    // Plain addition would reach named kinds on both sides: 6 - 1 = 5 is "EffSimpleP" and 6 + 6 =
    // 12 is "EffHBombR". A null result therefore shows that the colour itself is checked, not just
    // the name.
    EXPECT_EQ(SpawnStringBlock::GetSpawnBlockObjectSimpleBomb(color), nullptr) << color;
    // The neighbours are named here too: 12 - 1 = 11 is "EffBombRemoveP" and 12 + 6 = 18 is
    // "EffVBombRemoveR".
    EXPECT_EQ(SpawnStringEffect::GetSpawnEffectObjectHBombCrush(color), nullptr) << color;
  }
}

// Uses no fixture, since SpawnStringPoolTest would create the pools whose absence this test
// depends on.
TEST(SpawnStringSkipped, UnnamedKindsSpawnNothingWithoutAskingAPool) {
  engine::Engine::Reset();  // no pools at all: asking one would throw
  EXPECT_EQ(SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandy), nullptr);
  EXPECT_EQ(SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip(0), nullptr);
  EXPECT_EQ(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RemoveYarn), nullptr);
  EXPECT_EQ(SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(0), nullptr);
  // The counter-check: a named kind does go to its pool and throws without one. Only because of
  // this do the null results above prove that an empty name is caught before a pool is asked for.
  EXPECT_THROW(SpawnStringBlock::GetSpawnBlockObjectSimpleChip(0), std::out_of_range);
}

using ParticleEffectTest = EngineTest;

// Builds the object directly rather than through a pool or template. The caller must not step the
// engine until this returns, because the effect picks up its particle system and settings in its
// first frame.
GameObject* MakeEffect(double duration, double lifetime, bool kill, ParticleEffect** effectOut = nullptr) {
  GameObject* go = GameObject::Create("EffBombRemoveR");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->duration = duration;
  ps->startLifetime = static_cast<float>(lifetime);
  auto* effect = go->AddComponent<ParticleEffect>();
  effect->killAfterLifetime = kill;
  effect->sortingLayer = "Effect";
  effect->sortingOrder = 7;
  // Optional, for a test that wants to look at the component; the caller does not own it.
  if (effectOut != nullptr) *effectOut = effect;
  return go;
}

// Two objects differ only in the kill flag, so the one that survives shows that the flag, and not
// the end of the particles, decides about destruction.
TEST_F(ParticleEffectTest, DestroysItsObjectOnceTheParticlesHaveLivedOut) {
  ParticleEffect* effect = nullptr;
  // The weak reference turns false once the object is destroyed, which makes it usable as the stop
  // condition. The raw effect pointer is read only before that point.
  engine::WeakRef<GameObject> go = MakeEffect(1.0, 0.5, true, &effect);
  engine::WeakRef<GameObject> kept = MakeEffect(1.0, 0.5, false);

  engine::Engine::Step();  // first frame: Start
  // Taken after the first step, so the measured span starts with the frame in which the effect
  // started: 1.0 s of duration plus 0.5 s of lifetime ends at 1.5 s.
  const double started = engine::Time::TimeSinceStart();
  ASSERT_NE(effect->ps, nullptr);
  EXPECT_EQ(effect->ps->SortingLayerName(), "Effect");
  EXPECT_EQ(effect->ps->SortingOrder(), 7);

  // The limit of 500 frames keeps a missing destruction from looping forever; the check for a
  // positive count then fails the test.
  const int frames = engine::Engine::StepUntil([&] { return !go; }, 500);
  ASSERT_GT(frames, 0);
  // The frame that destroyed it began 1.5 s after the first one.
  EXPECT_NEAR(engine::Time::TimeSinceStart() - started, 1.5, engine::Time::FixedStep() + 1e-9);
  // Together with the check above, this leaves a window of 1.5 s to one step later: up to a frame
  // late is accepted, early is not. The 1e-9 absorbs rounding in the summed frame times.
  EXPECT_GE(engine::Time::TimeSinceStart() - started, 1.5 - 1e-9);

  engine::Engine::StepFrames(200);
  // An ASSERT, because the next line goes through the reference. That line also shows that sorting
  // is applied without the kill flag.
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetComponent<ParticleEffect>()->ps->SortingLayerName(), "Effect");
}

// The component has to cope with an object that has no particle system: its pointer stays null,
// and the object is not destroyed, however long it runs.
TEST_F(ParticleEffectTest, WithoutAParticleSystemNothingHappens) {
  GameObject* go = GameObject::Create("Plain");
  auto* effect = go->AddComponent<ParticleEffect>();
  engine::WeakRef<GameObject> ref = go;
  engine::Engine::StepFrames(400);  // well past any default lifetime
  EXPECT_TRUE(ref);
  EXPECT_EQ(effect->ps, nullptr);
}

TEST_F(ParticleEffectTest, IncChildrenSortsEverySystemBelowTheObject) {
  GameObject* root = GameObject::Create("Eff_Rainbow_idle");
  GameObject* hidden = GameObject::Create("Sparks", root);
  GameObject* deep = GameObject::Create("Glow", hidden);
  // Switched off before the first step, so the test also covers systems that are inactive
  // themselves ("Sparks") or through their parent ("Glow").
  hidden->SetActive(false);
  std::vector<engine::ParticleSystem*> systems = {root->AddComponent<engine::ParticleSystem>(),
                                                  hidden->AddComponent<engine::ParticleSystem>(),
                                                  deep->AddComponent<engine::ParticleSystem>()};
  auto* sorter = root->AddComponent<ParticleEffectIncChildren>();
  // Set before the step below, in which the values are handed to the systems; the negative order
  // shows that the sign is kept.
  sorter->sortingLayer = "UI";
  sorter->sortingOrder = -3;
  engine::Engine::Step();
  for (const engine::ParticleSystem* p : systems) {
    EXPECT_EQ(p->SortingLayerName(), "UI");
    EXPECT_EQ(p->SortingOrder(), -3);
  }
  engine::Engine::StepFrames(400);
  // The count of 1 is "Sparks" alone, since "Glow" hangs below it and is not a direct child of the
  // root.
  EXPECT_EQ(root->ChildCount(), 1u);  // nothing is destroyed
}

}  // namespace
