/*
 * Exercises object templates and the spawn pool that reuses the objects built from them. A
 * template factory fills a new object; the pool hands it out, takes it back at once or after a
 * delay, and keeps it inactive under its own object until the next spawn. Components made by the
 * factories append to one shared call log, so the tests can compare the order of hooks and
 * updates. Pools can also be found by name while they live. Delays are counted in frames of 0.02
 * s.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pools.h"
#include "engine/Scene.h"
#include "engine/SpawnPool.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::IPoolable;
using engine::Pools;
using engine::SpawnPool;
using engine::Templates;
using engine::Vec3;
using engine::WeakRef;

namespace {

// The components below are mostly created inside template factories, so they report to this
// global. Tests clear it midway to compare only what the next calls add.
std::vector<std::string> g_calls;
using Calls = std::vector<std::string>;

// Logs its hooks under a tag. Awake also logs the child count, which tells whether the factory had
// finished adding children when the object woke.
class Piece : public Component, public IPoolable {
 public:
  explicit Piece(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake(children=" + std::to_string(gameObject()->ChildCount()) + ")"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnSpawned() override { g_calls.push_back(tag_ + ".OnSpawned"); }
  void OnDespawned() override { g_calls.push_back(tag_ + ".OnDespawned"); }

 private:
  std::string tag_;
};

// Never ends by itself, so the count stops only when the routine is stopped. The int must outlive
// the routine.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*frames;
  }
}

// Gives a test a pool named Blocks on the object home, and two templates. Warnings go to logged
// through a sink that captures this fixture, so TearDown has to replace the sink before the
// fixture goes away.
class PoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    MakePool();
  }
  // Engine::Reset forgets templates too, so cases that reset call this again.
  void MakePool() {
    // A chip: a poolable component on the root and one on a child.
    Templates::Register("Chip", [](GameObject& root) {
      root.AddComponent<Piece>("chip");
      GameObject::Create("Shadow", &root)->AddComponent<Piece>("shadow");
    });
    Templates::Register("Spark", [](GameObject& root) { root.AddComponent<Piece>("spark"); });
    home = GameObject::Create("Pools");
    pool = home->AddComponent<SpawnPool>("Blocks");
  }
  void TearDown() override {
    engine::Log::SetSink({});
    engine::Log::SetLevel(engine::LogLevel::Off);
    EngineTest::TearDown();
  }

  GameObject* home = nullptr;
  SpawnPool* pool = nullptr;
  std::vector<std::string> logged;
};

}  // namespace

TEST_F(PoolTest, TemplatesBuildWholeObjectBeforeWaking) {
  GameObject* parent = GameObject::Create("Board");
  GameObject* chip = Templates::Instantiate("Chip", parent);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->Name(), "Chip");
  EXPECT_EQ(chip->Parent(), parent);
  EXPECT_TRUE(chip->ActiveInHierarchy());
  // The root's Awake already sees the child the factory added after it.
  EXPECT_EQ(g_calls, (Calls{"chip.Awake(children=1)", "chip.OnEnable", "shadow.Awake(children=0)", "shadow.OnEnable"}));

  EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
  EXPECT_EQ(logged.size(), 1u);
  Templates::Unregister("Spark");
  EXPECT_FALSE(Templates::IsRegistered("Spark"));
  EXPECT_TRUE(Templates::IsRegistered("Chip"));
}

TEST_F(PoolTest, RespawnReusesTheObjectWithoutWakingItAgain) {
  GameObject* chip = pool->Spawn("Chip");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->Parent(), home);
  EXPECT_EQ(chip->LocalPosition(), Vec3{});
  EXPECT_TRUE(pool->IsSpawned(chip));
  // Hooks of the pooled object itself only, after activation.
  EXPECT_EQ(g_calls, (Calls{"chip.Awake(children=1)", "chip.OnEnable", "shadow.Awake(children=0)", "shadow.OnEnable",
                            "chip.OnSpawned"}));
  chip->SetLocalPosition({4, 4, 0});
  g_calls.clear();

  EXPECT_TRUE(pool->Despawn(chip));
  // OnDespawned runs while the object is still active; OnDisable follows, for the child too.
  EXPECT_EQ(g_calls, (Calls{"chip.OnDespawned", "chip.OnDisable", "shadow.OnDisable"}));
  EXPECT_FALSE(chip->ActiveSelf());
  EXPECT_EQ(chip->Parent(), home);
  EXPECT_FALSE(pool->IsSpawned(chip));
  EXPECT_EQ(pool->DespawnedCount("Chip"), 1);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  g_calls.clear();

  GameObject* board = GameObject::Create("Board");
  board->SetLocalPosition({10, 0, 0});
  // The position is in world space: under a board at x 10, world x 12 is a local x of 2.
  GameObject* again = pool->Spawn("Chip", Vec3{12, 3, 0}, board);
  EXPECT_EQ(again, chip);
  EXPECT_EQ(again->Parent(), board);
  EXPECT_EQ(again->Position(), (Vec3{12, 3, 0}));
  EXPECT_EQ(g_calls, (Calls{"chip.OnEnable", "shadow.OnEnable", "chip.OnSpawned"}));
  EXPECT_EQ(pool->DespawnedCount("Chip"), 0);

  // A different template never takes the idle chip.
  pool->Despawn(chip);
  GameObject* spark = pool->Spawn("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(spark, chip);
  EXPECT_EQ(spark->Name(), "Spark");
  EXPECT_EQ(pool->DespawnedCount("Chip"), 1);
}

TEST_F(PoolTest, DespawnStopsTheObjectsRoutines) {
  int frames = 0;
  GameObject* chip = pool->Spawn("Chip");
  chip->GetComponent<Piece>()->StartRoutine(CountFrames(&frames));
  chip->FindChild("Shadow")->StartRoutine(CountFrames(&frames));
  Engine::StepFrames(2);
  EXPECT_EQ(frames, 4);
  pool->Despawn(chip);
  Engine::StepFrames(2);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(pool->Spawn("Chip"), chip);
  Engine::StepFrames(2);
  EXPECT_EQ(frames, 4);  // a respawn does not bring them back
}

TEST_F(PoolTest, DelayedDespawnRunsInTheFrameItIsDue) {
  struct Case {
    double delay;
    double timeScale;
    int dueFrame;  // 0: at once
  };
  // 0.1 s is 5 frames of 0.02 s; at half time scale a frame counts 0.01 s, so it takes 10. Zero
  // and negative delays despawn inside the call.
  for (const Case& c : {Case{0.1, 1, 5}, Case{0.1, 0.5, 10}, Case{0, 1, 0}, Case{-1, 1, 0}}) {
    SCOPED_TRACE(c.delay);
    Engine::Reset();
    MakePool();
    engine::Time::SetTimeScale(c.timeScale);
    GameObject* chip = pool->Spawn("Chip");
    EXPECT_TRUE(pool->Despawn(chip, c.delay));
    int frame = 0;
    // The limit of 50 frames turns a despawn that never comes into a failed check instead of an
    // endless loop.
    while (pool->IsSpawned(chip) && frame < 50) {
      Engine::Step();
      ++frame;
    }
    EXPECT_EQ(frame, c.dueFrame);
  }
}

TEST_F(PoolTest, LaterSpawnOrDespawnCancelsADelayedDespawn) {
  GameObject* chip = pool->Spawn("Chip");
  pool->Despawn(chip, 0.1);
  Engine::StepFrames(2);
  // Taken back and handed out again before the delay ends: the old request must not fire.
  ASSERT_TRUE(pool->Despawn(chip));
  ASSERT_EQ(pool->Spawn("Chip"), chip);
  // Three frames were left of the old delay, so ten would show it firing.
  Engine::StepFrames(10);
  EXPECT_TRUE(pool->IsSpawned(chip));

  // A newer delay replaces an older one.
  pool->Despawn(chip, 0.1);
  pool->Despawn(chip, 0.2);
  // The first delay would have ended at frame 5; the second ends at frame 10.
  Engine::StepFrames(5);
  EXPECT_TRUE(pool->IsSpawned(chip));
  Engine::StepFrames(5);
  EXPECT_FALSE(pool->IsSpawned(chip));

  // DespawnAll cancels too.
  ASSERT_EQ(pool->Spawn("Chip"), chip);
  pool->Despawn(chip, 0.1);
  pool->DespawnAll();
  ASSERT_EQ(pool->Spawn("Chip"), chip);
  Engine::StepFrames(10);
  EXPECT_TRUE(pool->IsSpawned(chip));
}

TEST_F(PoolTest, DespawnRefusesWhatItDidNotHandOut) {
  // A second pool, so that an object can be properly spawned and still be foreign to the first.
  SpawnPool* other = GameObject::Create("Other")->AddComponent<SpawnPool>("GameEffect");
  GameObject* foreign = other->Spawn("Spark");
  GameObject* plain = GameObject::Create("Plain");
  GameObject* chip = pool->Spawn("Chip");
  pool->Despawn(chip);
  // Cleared so that the five refusals below can be counted, one message apiece.
  logged.clear();
  EXPECT_FALSE(pool->Despawn(foreign));
  EXPECT_FALSE(pool->Despawn(plain));
  EXPECT_FALSE(pool->Despawn(nullptr));
  EXPECT_FALSE(pool->Despawn(chip));       // already back
  EXPECT_FALSE(pool->Despawn(chip, 0.5));  // likewise with a delay
  EXPECT_EQ(logged.size(), 5u);
  EXPECT_TRUE(other->IsSpawned(foreign));
  EXPECT_TRUE(foreign->ActiveSelf());
  EXPECT_TRUE(plain->ActiveSelf());

  EXPECT_EQ(pool->Spawn("Nope"), nullptr);
  EXPECT_FALSE(logged.empty());
  EXPECT_EQ(pool->SpawnedCount(), 0);
}

TEST_F(PoolTest, DespawnAllTakesEverythingBackInCreationOrder) {
  GameObject* board = GameObject::Create("Board");
  GameObject* a = pool->Spawn("Spark", board);
  GameObject* b = pool->Spawn("Chip");
  // Since c sits under b, it has to be moved out to home as well, or it would stay inside an idle
  // chip.
  GameObject* c = pool->Spawn("Spark", b);  // under another pooled object
  pool->Despawn(a);
  // The spawn takes a back from the idle ones and makes it the latest spawned, though it is still
  // the first created.
  EXPECT_EQ(pool->Spawn("Spark", board), a);
  EXPECT_EQ(pool->SpawnedCount(), 3);
  g_calls.clear();
  pool->DespawnAll();
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(pool->DespawnedCount("Spark"), 2);
  EXPECT_EQ(pool->DespawnedCount("Chip"), 1);
  for (GameObject* g : {a, b, c}) {
    EXPECT_EQ(g->Parent(), home);
    EXPECT_FALSE(g->ActiveSelf());
  }
  EXPECT_EQ(board->ChildCount(), 0u);
  const Calls despawned = [] {
    Calls out;
    for (const auto& s : g_calls)
      if (s.ends_with("OnDespawned")) out.push_back(s);
    return out;
  }();
  // The order is a, b, c. By latest spawn it would have been b, c, a, that is chip, spark, spark.
  EXPECT_EQ(despawned, (Calls{"spark.OnDespawned", "chip.OnDespawned", "spark.OnDespawned"}));
}

TEST_F(PoolTest, PreloadMakesIdleInstancesThatSpawnHandsOut) {
  EXPECT_EQ(pool->Preload("Chip", 3), 3);
  EXPECT_TRUE(g_calls.empty());  // nothing wakes while it waits
  EXPECT_EQ(pool->DespawnedCount("Chip"), 3);
  EXPECT_EQ(home->ChildCount(), 3u);
  // The count is how many should be idle, not how many to add: three are waiting, two are asked
  // for, none is made.
  EXPECT_EQ(pool->Preload("Chip", 2), 0);
  const std::vector<GameObject*> made{home->Child(0), home->Child(1), home->Child(2)};
  for (GameObject* g : made) EXPECT_FALSE(g->ActiveSelf());

  // Handed out oldest first, without making more.
  for (GameObject* expected : made) EXPECT_EQ(pool->Spawn("Chip"), expected);
  EXPECT_EQ(g_calls.front(), "chip.Awake(children=1)");
  GameObject* fourth = pool->Spawn("Chip");
  EXPECT_EQ(home->ChildCount(), 4u);
  EXPECT_TRUE(pool->IsSpawned(fourth));
  EXPECT_EQ(pool->Preload("Nope", 1), 0);
}

namespace {

// Logs its updates, so the shared log shows the order in which objects step within a frame.
class Ticker : public Component {
 public:
  explicit Ticker(std::string tag) : tag_(std::move(tag)) {}
  void Update() override { g_calls.push_back(tag_ + ".Update"); }

 private:
  std::string tag_;
};

}  // namespace

// A copy made ahead of need steps as one made by the spawn that hands it
// out, after what was made in between; a preloaded copy keeps its place.
TEST_F(PoolTest, ACopyMadeAheadStepsAsOneMadeByTheSpawnThatHandsItOut) {
  Templates::Register("Ahead", [](GameObject& root) {
    root.AddComponent<Ticker>("ahead");
    GameObject::Create("Part", &root)->AddComponent<Ticker>("ahead.part");
  });
  Templates::Register("Early", [](GameObject& root) { root.AddComponent<Ticker>("early"); });
  ASSERT_TRUE(pool->PrepareAhead("Ahead"));
  EXPECT_FALSE(pool->PrepareAhead("Nope"));
  ASSERT_EQ(pool->Preload("Early", 1), 1);
  EXPECT_EQ(pool->DespawnedCount("Ahead"), 1);
  GameObject* made = home->Child(0);
  // Created after the copy made ahead but before the spawn that hands it out. That spawn moves the
  // copy, with its part, behind this object; the preloaded one stays in front although it is
  // spawned last.
  GameObject::Create("between")->AddComponent<Ticker>("between");
  GameObject* ahead = pool->Spawn("Ahead");
  EXPECT_EQ(ahead, made);  // the copy made ahead, not a new one
  pool->Spawn("Early");
  Engine::Step();
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"early.Update", "between.Update", "ahead.Update", "ahead.part.Update"}));
  // Handed out again, it keeps the place it took.
  pool->Despawn(ahead);
  // Created while ahead is idle and still steps after it, so a respawn does not move the copy
  // again.
  GameObject::Create("later")->AddComponent<Ticker>("later");
  pool->Spawn("Ahead");
  Engine::Step();
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"early.Update", "between.Update", "ahead.Update", "ahead.part.Update", "later.Update"}));
}

TEST_F(PoolTest, PoolsRegisterByNameWhileTheyLive) {
  EXPECT_TRUE(Pools::Has("Blocks"));
  EXPECT_EQ(&Pools::Get("Blocks"), pool);
  EXPECT_EQ(Pools::Find("GameEffect"), nullptr);
  // Find answers an unknown name with null, Get with an exception that carries the name.
  try {
    Pools::Get("GameEffect");
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("GameEffect"), std::string::npos);
  }

  // A pool wakes (and registers) with its object.
  GameObject* sleeping = GameObject::Create("Later");
  sleeping->SetActive(false);
  // Two pools now share a name, but this one sits on an inactive object and has not registered.
  // Once it wakes, it takes the name over from the first.
  SpawnPool* later = sleeping->AddComponent<SpawnPool>("Blocks");
  EXPECT_EQ(Pools::Find("Blocks"), pool);
  sleeping->SetActive(true);
  EXPECT_EQ(Pools::Find("Blocks"), later);
  // The replaced pool going away leaves the newer registration alone.
  GameObject::Destroy(home);
  Engine::Step();
  EXPECT_EQ(Pools::Find("Blocks"), later);
  GameObject::Destroy(sleeping);
  Engine::Step();
  EXPECT_FALSE(Pools::Has("Blocks"));

  engine::SceneManager::Register("First", [](engine::Scene&) {});
  // The pool created by the scene's builder belongs to that scene, so unloading the scene removes
  // it, and its name is gone after the next step.
  engine::SceneManager::Register("Game", [](engine::Scene&) {
    GameObject::Create("Effects")->AddComponent<SpawnPool>("GameEffect");
  });
  engine::SceneManager::Load("First");
  engine::SceneManager::Load("Game");
  EXPECT_TRUE(Pools::Has("GameEffect"));
  EXPECT_EQ(Pools::Get("GameEffect").gameObject()->GetScene()->Name(), "Game");
  engine::SceneManager::Unload("Game");
  Engine::Step();
  EXPECT_FALSE(Pools::Has("GameEffect"));
}

TEST_F(PoolTest, ObjectsDestroyedElsewhereAreForgotten) {
  GameObject* board = GameObject::Create("Board");
  GameObject* onBoard = pool->Spawn("Chip", board);
  // Leaves a delayed request pending for an object that is destroyed with its board before the
  // delay ends.
  pool->Despawn(onBoard, 0.1);
  GameObject* idle = pool->Spawn("Chip");
  pool->Despawn(idle);
  pool->Spawn("Spark", board);
  // Weak references can be asked whether their object still exists; the raw pointers dangle after
  // the step.
  WeakRef<GameObject> gone(onBoard);
  WeakRef<GameObject> idleRef(idle);

  GameObject::Destroy(board);
  GameObject::Destroy(idle);  // an idle object destroyed by hand
  Engine::Step();
  ASSERT_FALSE(gone);
  ASSERT_FALSE(idleRef);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(pool->DespawnedCount("Chip"), 0);
  Engine::StepFrames(10);  // the delayed despawn finds nothing
  pool->DespawnAll();
  // Neither destroyed chip may be handed out, so the pool builds a new one.
  GameObject* fresh = pool->Spawn("Chip");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(pool->IsSpawned(fresh));

  // Objects out of a pool outlive it; destroying them later is still safe.
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // Its parent is outside home, so destroying the pool's object does not take this one along.
  GameObject* orphan = pool->Spawn("Spark", elsewhere);
  GameObject::Destroy(home);
  Engine::Step();
  EXPECT_FALSE(Pools::Has("Blocks"));
  EXPECT_TRUE(orphan->ActiveInHierarchy());
  WeakRef<GameObject> orphanRef(orphan);
  GameObject::Destroy(elsewhere);
  Engine::Step();
  EXPECT_FALSE(orphanRef);
}
