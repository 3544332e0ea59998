#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;
using engine::WeakRef;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void Update() override { g_calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class ObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ObjectTest, LifecycleHooksRunInOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("r");
  EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
  g_calls.clear();
  go->SetActive(false);
  Engine::Step();
  go->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"r.OnDisable", "r.OnEnable"}));
  g_calls.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(go->IsDestroying());
  Engine::Step();  // still updates this frame, goes at its end
  EXPECT_EQ(g_calls, (Calls{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  Engine::Step();
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectTest, UpdateOrderThenCreationOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("first");
  go->AddComponent<Recorder>("second")->SetUpdateOrder(-1);
  go->AddComponent<Recorder>("third");
  Engine::Step();
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"second.Update", "first.Update", "third.Update", "second.LateUpdate",
                            "first.LateUpdate", "third.LateUpdate"}));
}

// A copy made ahead and woken later takes the place a copy made at its
// waking would: after what was made in between, its parts in their order.
TEST_F(ObjectTest, ACopyMadeAheadAndRenewedStepsAsOneMadeWhenItWakes) {
  GameObject* ahead = GameObject::Create("ahead");
  ahead->SetActive(false);
  ahead->AddComponent<Recorder>("ahead1");
  GameObject::Create("part", ahead)->AddComponent<Recorder>("ahead2");
  GameObject::Create("between")->AddComponent<Recorder>("between");
  engine::World::Get().RenewCreationOrder(*ahead);
  ahead->SetActive(true);
  Engine::Step();
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"between.Update", "ahead1.Update", "ahead2.Update", "between.LateUpdate",
                            "ahead1.LateUpdate", "ahead2.LateUpdate"}));
}

namespace {

// Runs a change of the world from inside its second Update.
class Actor : public Recorder {
 public:
  Actor(std::string tag, std::function<void()> act) : Recorder(std::move(tag)), act_(std::move(act)) {}
  void Update() override {
    Recorder::Update();
    if (++updates_ == 2) act_();
  }

 private:
  std::function<void()> act_;
  int updates_ = 0;
};

class Quiet : public Component {};  // no frame hooks of its own
// Starts, but has no frame hooks of its own; the class below it has both.
class QuietStarter : public Component {
  void Start() override { g_calls.push_back("quiet.Start"); }
};
class LoudStarter : public QuietStarter {
  void Update() override { g_calls.push_back("loud.Update"); }
  void LateUpdate() override { g_calls.push_back("loud.LateUpdate"); }
};

}  // namespace

TEST_F(ObjectTest, ChangesMadeDuringAnUpdateWalkFollowEachComponentsPlace) {
  // b, c, d and e stand after the actor (order 0) in the update order: a
  // change to one of them is seen in the same walk; f and g stand before it.
  GameObject* go = GameObject::Create("a");
  GameObject* off = GameObject::Create("off");
  GameObject* early = GameObject::Create("early");
  off->SetActive(false);
  Recorder* f = early->AddComponent<Recorder>("f");
  f->SetUpdateOrder(-5);
  Recorder* g = early->AddComponent<Recorder>("g");
  g->SetUpdateOrder(-4);
  Recorder* b = go->AddComponent<Recorder>("b");
  b->SetUpdateOrder(1);
  Recorder* c = go->AddComponent<Recorder>("c");
  c->SetUpdateOrder(2);
  off->AddComponent<Recorder>("e")->SetUpdateOrder(3);
  Recorder* d = go->AddComponent<Recorder>("d");
  d->SetUpdateOrder(4);
  go->AddComponent<Actor>("actor", [&] {
    c->SetEnabled(false);
    off->SetActive(true);   // e wakes now and starts next frame
    b->SetUpdateOrder(10);  // new places count from the next frame
    d->SetUpdateOrder(-10);
    f->SetEnabled(false);
    early->AddComponent<Recorder>("new");  // starts next frame
    GameObject::Destroy(g);
  });
  Engine::Step();
  g_calls.clear();
  Engine::Step();  // the actor acts
  EXPECT_EQ(g_calls, (Calls{"f.Update", "g.Update", "actor.Update", "c.OnDisable", "e.Awake", "e.OnEnable",
                            "f.OnDisable", "new.Awake", "new.OnEnable", "b.Update", "d.Update",
                            "actor.LateUpdate", "b.LateUpdate", "d.LateUpdate", "g.OnDisable", "g.OnDestroy"}));
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"new.Start", "e.Start", "d.Update", "actor.Update", "new.Update", "e.Update",
                            "b.Update", "d.LateUpdate", "actor.LateUpdate", "new.LateUpdate", "e.LateUpdate",
                            "b.LateUpdate"}));
}

TEST_F(ObjectTest, OnlyComponentsWithFrameHooksOfTheirOwnStayInTheWalks) {
  engine::World& world = engine::World::Get();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Quiet>();
  go->AddComponent<Recorder>("r");
  EXPECT_EQ(world.ListedCount(0), 2u);  // both wait to start
  Engine::Step();
  EXPECT_EQ(world.ListedCount(0), 0u);
  EXPECT_EQ(world.ListedCount(1), 1u);
  EXPECT_EQ(world.ListedCount(2), 1u);
  go->SetActive(false);
  EXPECT_EQ(world.ListedCount(1), 0u);
  go->SetActive(true);
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"r.Update", "r.LateUpdate"}));
  GameObject::Destroy(go);
  Engine::Step();
  EXPECT_EQ(world.ListedCount(1) + world.ListedCount(2), 0u);
}

// The walks remember a class met without a hook of its own; that must
// hold for its later components alone, not for a class made from it.
TEST_F(ObjectTest, AClassMetWithoutFrameHooksStaysOutOfTheWalksButItsSubclassesDoNot) {
  engine::World& world = engine::World::Get();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<QuietStarter>();
  Engine::StepFrames(2);
  g_calls.clear();
  go->AddComponent<QuietStarter>();
  go->AddComponent<LoudStarter>();
  go->AddComponent<QuietStarter>();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"quiet.Start", "quiet.Start", "quiet.Start", "loud.Update", "loud.LateUpdate"}));
  EXPECT_EQ(world.ListedCount(1), 1u);
  EXPECT_EQ(world.ListedCount(2), 1u);
  go->SetActive(false);
  go->SetActive(true);
  g_calls.clear();
  Engine::Step();
  EXPECT_EQ(g_calls, (Calls{"loud.Update", "loud.LateUpdate"}));
}

TEST_F(ObjectTest, ManyNewOrdersAtOnceGiveTheSamePlacesAsFew) {
  // Twenty components given orders after they were made (a board being
  // built): the walk goes by order, then creation.
  GameObject* go = GameObject::Create("a");
  Calls expected;
  for (int i = 0; i < 20; ++i) go->AddComponent<Recorder>("r" + std::to_string(i))->SetUpdateOrder((i * 7) % 5);
  for (int order = 0; order < 5; ++order)
    for (int i = 0; i < 20; ++i)
      if ((i * 7) % 5 == order) expected.push_back("r" + std::to_string(i) + ".Update");
  Engine::Step();
  g_calls.clear();
  Engine::Step();
  g_calls.resize(20);  // the updates; the late updates follow in the same order
  EXPECT_EQ(g_calls, expected);
}

namespace {

class Part : public Component {};
class Marked {
 public:
  virtual ~Marked() = default;
  int mark = 7;
};
// Forty classes, every second a Part and every third Marked, more than the
// lookup keeps answers for, so answers are pushed out and asked again.
template <int N>
class Piece : public std::conditional_t<N % 2 == 0, Part, Component> {};
template <int N>
class MarkedPiece : public Piece<N>, public Marked {};
template <int N>
using PieceOf = std::conditional_t<N % 3 == 0, MarkedPiece<N>, Piece<N>>;

template <int... N>
void AddPieces(GameObject* go, std::integer_sequence<int, N...>) {
  (go->AddComponent<PieceOf<N>>(), ...);
}

template <class T>
T* FirstByCast(const GameObject* go) {
  for (const auto& c : go->Components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace

TEST_F(ObjectTest, ComponentLookupsAnswerAsACastDoesInComponentOrder) {
  GameObject* all = GameObject::Create("all");
  AddPieces(all, std::make_integer_sequence<int, 40>{});
  const std::vector<GameObject*> singles = {GameObject::Create("a"), GameObject::Create("b"),
                                            GameObject::Create("c")};
  AddPieces(singles[0], std::integer_sequence<int, 1, 3>{});  // plain, then Marked
  AddPieces(singles[1], std::integer_sequence<int, 2, 6>{});  // a Part, then a Marked Part
  AddPieces(singles[2], std::integer_sequence<int, 5, 7>{});  // neither
  for (int round = 0; round < 3; ++round) {
    for (GameObject* go : {all, singles[0], singles[1], singles[2]}) {
      EXPECT_EQ(go->GetComponent<Part>(), FirstByCast<Part>(go));
      EXPECT_EQ(go->GetComponent<Marked>(), FirstByCast<Marked>(go));
      EXPECT_EQ(go->GetComponent<Piece<6>>(), FirstByCast<Piece<6>>(go));
      EXPECT_EQ(go->GetComponents<Part>().size(), go->GetComponentsInChildren<Part>().size());
    }
  }
  EXPECT_EQ(all->GetComponents<Part>().size(), 20u);
  EXPECT_EQ(all->GetComponents<Marked>().size(), 14u);
  ASSERT_NE(singles[0]->GetComponent<Marked>(), nullptr);
  EXPECT_EQ(singles[0]->GetComponent<Marked>()->mark, 7);
  EXPECT_EQ(singles[2]->GetComponent<Part>(), nullptr);
  EXPECT_EQ(singles[2]->GetComponent<Marked>(), nullptr);
}

TEST_F(ObjectTest, WeakRefSeesDestructionAtEndOfFrameWithChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  WeakRef<GameObject> p(parent), c(child);
  GameObject::Destroy(parent);
  EXPECT_TRUE(p);
  Engine::Step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(g_calls.back(), "c.OnDestroy");
}

TEST_F(ObjectTest, AHandleToAGoneObjectStaysEmptyWhenItsPlaceIsTakenAgain) {
  GameObject* first = GameObject::Create("first");
  WeakRef<GameObject> gone(first);
  const WeakRef<GameObject> copy = gone;
  EXPECT_TRUE(gone.Names(first));
  EXPECT_TRUE(WeakRef<GameObject>().Names(nullptr));
  GameObject::DestroyImmediate(first);
  EXPECT_EQ(gone.Get(), nullptr);
  // The next objects take the freed place in the liveness table.
  std::vector<WeakRef<GameObject>> next;
  for (int i = 0; i < 4; ++i) next.emplace_back(GameObject::Create("next" + std::to_string(i)));
  EXPECT_EQ(gone.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  for (const auto& n : next) EXPECT_NE(n.Get(), nullptr);
  // Nor does it name a new object that may sit where the gone one was.
  for (const auto& n : next) EXPECT_FALSE(gone.Names(n.Get()));
  // A handle kept across the engine reset reads as gone too.
  engine::Engine::Reset();
  for (const auto& n : next) EXPECT_EQ(n.Get(), nullptr);
  EXPECT_EQ(WeakRef<GameObject>().Get(), nullptr);
}

// A life token's block is used again once its object and every handle on it
// are gone: a handle kept on a gone object stays expired while new objects
// take the freed blocks, and theirs live until they go.
TEST_F(ObjectTest, LifeTokensStayExpiredWhileNewObjectsTakeTheirPlaces) {
  std::vector<GameObject*> first;
  for (int i = 0; i < 8; ++i) first.push_back(GameObject::Create("first" + std::to_string(i)));
  const std::weak_ptr<void> kept = first[3]->LifeToken();
  const std::weak_ptr<void> ofPart = first[5]->AddComponent<Recorder>("r")->LifeToken();
  for (GameObject* go : first) GameObject::Destroy(go);
  Engine::Step();
  EXPECT_TRUE(kept.expired());
  EXPECT_TRUE(ofPart.expired());
  std::vector<std::pair<GameObject*, std::weak_ptr<void>>> next;
  for (int i = 0; i < 16; ++i) {
    GameObject* go = GameObject::Create("next" + std::to_string(i));
    next.emplace_back(go, go->LifeToken());
  }
  EXPECT_TRUE(kept.expired());
  EXPECT_TRUE(ofPart.expired());
  for (const auto& [go, token] : next) EXPECT_FALSE(token.expired()) << go->Name();
  GameObject::DestroyImmediate(next[0].first);
  EXPECT_TRUE(next[0].second.expired());
  for (size_t i = 1; i < next.size(); ++i) EXPECT_FALSE(next[i].second.expired());
}

TEST_F(ObjectTest, DelayedDestroyWaitsScaledTime) {
  GameObject* go = GameObject::Create("a");
  WeakRef<GameObject> ref(go);
  GameObject::Destroy(go, 0.1);
  Engine::StepFrames(4);
  EXPECT_TRUE(ref);
  Engine::Step();  // t = 0.1
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, TransformsComposeThroughParents) {
  GameObject* parent = GameObject::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("c", parent);
  child->SetLocalPosition({1, 0, 0});
  const Vec3 w = child->Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  child->SetPosition({0, 0, 0});
  const Vec3 back = child->Position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // Reparenting keeps the world placement.
  GameObject* other = GameObject::Create("o");
  other->SetLocalPosition({-5, 3, 0});
  child->SetParent(other);
  EXPECT_NEAR(child->Position().x, 0, 1e-4);
  EXPECT_NEAR(child->Position().y, 0, 1e-4);
  EXPECT_NEAR(child->LocalPosition().x, 5, 1e-4);
  EXPECT_NEAR(child->LossyScale().x, 2, 1e-5);
  EXPECT_NEAR(child->EulerAngles().z, 90, 1e-4);
}

TEST_F(ObjectTest, AWorldPositionFollowsEveryMoveAbove) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* leaf = GameObject::Create("leaf", mid);
  leaf->SetLocalPosition({1, 2, 0});
  const auto fresh = [&] { return mid->TransformPoint(leaf->LocalPosition()); };
  const std::vector<std::function<void()>> moves = {
      [&] { top->SetLocalPosition({5, -3, 0}); },
      [&] { mid->SetLocalEulerAngles({0, 0, 30}); },
      [&] { top->SetLocalScale({2, 0.5f, 1}); },
      [&] { mid->SetPosition({-4, 4, 0}); },
      [&] { top->SetEulerAngles({0, 0, -45}); },
      [&] { leaf->SetPosition({0.25f, 7, 0}); },
      [&] { mid->SetParent(nullptr); },
      [&] { mid->SetParent(top, false); },
  };
  for (size_t i = 0; i < moves.size(); ++i) {
    (void)leaf->Position();  // kept from here
    moves[i]();
    EXPECT_EQ(leaf->Position(), fresh()) << "after move " << i;
  }
}

namespace {

// Counts its updates; asleep, it leaves the walk until something wakes it.
class Sleeper : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  void Sleep(bool asleep) { SetAsleep(asleep); }
  void SleepUntilMoved(GameObject* watched) {
    SetAsleep(true);
    watched->WakeOnMove(this);
  }
  bool IsAsleep() const { return Asleep(); }
};

}  // namespace

TEST_F(ObjectTest, ASleeperWakesOnceAtTheFirstMoveOfItsObjectOrAnyAbove) {
  struct Case {
    const char* name;
    std::function<void(GameObject* top, GameObject* mid, GameObject* leaf)> move;
  };
  const std::vector<Case> cases{
      {"its own place", [](GameObject*, GameObject*, GameObject* leaf) { leaf->SetLocalPosition({1, 0, 0}); }},
      {"its own scale", [](GameObject*, GameObject*, GameObject* leaf) { leaf->SetLocalScale({2, 2, 1}); }},
      {"a parent's place", [](GameObject*, GameObject* mid, GameObject*) { mid->SetPosition({0, 3, 0}); }},
      {"the top's turn", [](GameObject* top, GameObject*, GameObject*) { top->SetLocalEulerAngles({0, 0, 90}); }},
      {"a new parent", [](GameObject* top, GameObject*, GameObject* leaf) { leaf->SetParent(top); }},
      {"a parent's new parent", [](GameObject*, GameObject* mid, GameObject*) { mid->SetParent(nullptr); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* sleeper = leaf->AddComponent<Sleeper>();
    Engine::Step();
    // Asleep before anything had its world place worked out.
    sleeper->SleepUntilMoved(leaf);
    Engine::StepFrames(2);
    EXPECT_EQ(sleeper->updates, 1);
    k.move(top, mid, leaf);
    EXPECT_FALSE(sleeper->IsAsleep());
    Engine::Step();
    EXPECT_EQ(sleeper->updates, 2);
    // Once only: asleep again without asking, the same move leaves it asleep.
    sleeper->Sleep(true);
    k.move(top, mid, leaf);
    leaf->SetLocalPosition({7, 7, 0});
    EXPECT_TRUE(sleeper->IsAsleep());
  }
}

TEST_F(ObjectTest, AMoveSkipsASleeperThatIsGoneOrAwakeAgain) {
  GameObject* leaf = GameObject::Create("leaf");
  auto* gone = leaf->AddComponent<Sleeper>();
  auto* woken = leaf->AddComponent<Sleeper>();
  Engine::Step();
  gone->SleepUntilMoved(leaf);
  woken->SleepUntilMoved(leaf);
  GameObject::DestroyImmediate(gone);
  woken->Sleep(false);  // woken another way first
  Engine::Step();
  EXPECT_EQ(woken->updates, 2);
  leaf->SetLocalPosition({4, 0, 0});  // the gone one is not touched
  EXPECT_FALSE(woken->IsAsleep());
  // Asked again: the next move wakes it, and the one after finds nothing to wake.
  woken->SleepUntilMoved(leaf);
  leaf->SetLocalPosition({5, 0, 0});
  EXPECT_FALSE(woken->IsAsleep());
  woken->Sleep(true);
  leaf->SetLocalPosition({6, 0, 0});
  EXPECT_TRUE(woken->IsAsleep());
}

TEST_F(ObjectTest, FindChildByNameAndPathAndSiblingOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* button = GameObject::Create("Button", panel);
  GameObject* second = GameObject::Create("Second", root);
  EXPECT_EQ(root->FindChild("Panel"), panel);
  EXPECT_EQ(root->FindChild("Panel/Button"), button);
  EXPECT_EQ(root->FindChild("Button"), nullptr);
  EXPECT_EQ(root->FindChild("Panel/Nope"), nullptr);
  second->SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), second);
  EXPECT_EQ(panel->SiblingIndex(), 1);
  EXPECT_TRUE(button->IsChildOf(root));
  root->SetParent(button);  // a cycle is refused
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(ObjectTest, ScenesLoadAdditivelyAndTheFirstStays) {
  engine::SceneManager::Register("First", [](engine::Scene&) { GameObject::Create("f"); });
  engine::SceneManager::Register("Game", [](engine::Scene&) {
    GameObject::Create("g")->AddComponent<Recorder>("g");
  });
  engine::SceneManager::Load("First");
  engine::SceneLoad load = engine::SceneManager::LoadAdditive("Game");
  EXPECT_FALSE(load.IsDone());
  Engine::Step();
  ASSERT_TRUE(load.IsDone());
  ASSERT_NE(load.GetScene(), nullptr);
  EXPECT_NE(load.GetScene()->FindRoot("g"), nullptr);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<Recorder>(), load.GetScene()->FindRoot("g")->GetComponent<Recorder>());
  EXPECT_FALSE(engine::SceneManager::Unload("First"));
  EXPECT_TRUE(engine::SceneManager::Unload("Game"));
  Engine::Step();
  EXPECT_EQ(engine::SceneManager::GetScene("Game"), nullptr);
  EXPECT_EQ(g_calls.back(), "g.OnDestroy");
  EXPECT_NE(engine::SceneManager::GetScene("First"), nullptr);
  tests::ExpectErrorLog logged("no scene registered under the name Nope");
  engine::SceneLoad missing = engine::SceneManager::LoadAdditive("Nope");
  Engine::Step();
  EXPECT_TRUE(missing.IsDone());
  EXPECT_TRUE(missing.Failed());
}

TEST_F(ObjectTest, ARoutineCanAwaitASceneLoad) {
  engine::SceneManager::Register("Lobby", [](engine::Scene&) { GameObject::Create("lobby"); });
  int64_t loadedAt = -1;
  auto flow = [&]() -> engine::Routine {
    co_await engine::SceneManager::LoadAdditive("Lobby");
    loadedAt = engine::Time::FrameCount();
  };
  engine::Scheduler::Shared().Start(flow());
  Engine::StepFrames(3);
  EXPECT_EQ(loadedAt, 1);  // built at the start of frame 1, before the routines of that frame
  EXPECT_NE(engine::SceneManager::GetScene("Lobby"), nullptr);
}
