/*
 * Checks the two singleton helpers, the key comparers and the dictionary keyed by enums.
 * MonoSingleton gets the closest look: its instance is a component, so it can be replaced,
 * destroyed with its object or lost in an engine reset, and Instance must then search for a live
 * one or make a new holder. The plain Singleton has no such life cycle and keeps one object with
 * its state.
 */
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/ByteKeyComparer.h"
#include "foundation/DictEnumKeyGenericVal.h"
#include "foundation/IntKeyComparer.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;

namespace {

class Manager : public MonoSingleton<Manager> {};

class Counter : public Singleton<Counter> {
 public:
  int value = 0;
};

// The values have gaps and go below zero, so a dictionary that used positions instead of the
// integers themselves would fail.
enum class Colour : int { Red = 0, Blue = 5, Minus = -3 };

}  // namespace

using MonoSingletonTest = EngineTest;

TEST_F(MonoSingletonTest, FirstUseMakesOneNamelessHolderThatSurvivesScenes) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  engine::Scene& persistent = SceneManager::Persistent();
  ASSERT_EQ(persistent.RootCount(), 1u);
  EXPECT_EQ(persistent.Root(0), first->gameObject());
  EXPECT_EQ(first->gameObject()->Name(), "");
  EXPECT_EQ(SceneManager::FirstScene(), nullptr);  // no other scene came into being for it

  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(persistent.RootCount(), 1u);
}

TEST_F(MonoSingletonTest, LaterComponentReplacesAndDestroyedOneFallsBackToSearchThenNew) {
  Manager* first = Manager::Instance();
  GameObject* other = GameObject::Create("other");
  Manager* second = other->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), second);  // the last made wins; the first stays alive
  EXPECT_FALSE(first->IsDestroying());

  // The registered one goes: the live one in the loaded scenes is found.
  GameObject::Destroy(other);
  // Destroy takes effect during the step, so Instance is asked only afterwards.
  Engine::Step();
  EXPECT_EQ(Manager::Instance(), first);

  // An inactive one is not found by the search; with none left a new holder is made.
  GameObject* sleeping = GameObject::Create("sleeping");
  // Switched off before the component is added, so that the component is never on an active
  // object.
  sleeping->SetActive(false);
  sleeping->AddComponent<Manager>();
  GameObject* last = GameObject::Create("last");
  last->AddComponent<Manager>();
  // With first and last both gone, only the sleeping one is left, and the search has to pass over
  // it.
  GameObject::Destroy(first->gameObject());
  GameObject::Destroy(last);
  Engine::Step();
  Manager* fresh = Manager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->gameObject(), sleeping);
  EXPECT_EQ(fresh->gameObject()->GetScene(), &SceneManager::Persistent());
  // The holder of first was destroyed, so the new one is the only root here.
  EXPECT_EQ(SceneManager::Persistent().RootCount(), 1u);
  EXPECT_EQ(Manager::Instance(), fresh);
}

TEST_F(MonoSingletonTest, EngineResetLeavesNoInstanceBehind) {
  Manager* first = Manager::Instance();
  // The name marks the old holder. Comparing pointers would prove little, as a new object may be
  // given the freed address.
  first->gameObject()->SetName("old");
  Engine::Reset();
  Manager* again = Manager::Instance();
  EXPECT_EQ(again->gameObject()->Name(), "");
  EXPECT_EQ(SceneManager::Persistent().RootCount(), 1u);
}

TEST(SingletonTest, InstanceIsMadeOnceAndKept) {
  Counter& a = Counter::Instance();
  a.value = 41;
  EXPECT_EQ(&Counter::Instance(), &a);
  EXPECT_EQ(Counter::Instance().value, 41);
}

TEST(KeyComparerTest, IntAndByteComparersHashAsTheValueAndServeAsMapFunctors) {
  const IntKeyComparer& ints = IntKeyComparer::Instance();
  EXPECT_TRUE(ints.Equals(-7, -7));
  EXPECT_FALSE(ints.Equals(1, 2));
  EXPECT_EQ(ints.GetHashCode(-7), -7);
  const ByteKeyComparer& bytes = ByteKeyComparer::Instance();
  EXPECT_TRUE(bytes.Equals(0xFF, 0xFF));
  EXPECT_EQ(bytes.GetHashCode(200), 200);

  // The comparer is passed twice because it serves the map both as the hash and as the equality
  // test.
  std::unordered_map<uint8_t, int, ByteKeyComparer, ByteKeyComparer> byByte;
  byByte[3] = 1;
  EXPECT_EQ(byByte.at(3), 1);
}

TEST(DictEnumKeyGenericValTest, EnumKeysAreTheirIntegersAndMissingKeysThrow) {
  DictEnumKeyGenericVal<std::string> names;
  names.Add(Colour::Red, "red");
  names.Add(Colour::Blue, "blue");
  names.Add(Colour::Minus, "minus");
  EXPECT_EQ(names.Get(Colour::Blue), "blue");
  EXPECT_EQ(names.Get(5), "blue");  // the same key as an integer
  EXPECT_EQ(names.Get(Colour::Minus), "minus");
  EXPECT_TRUE(names.ContainsKey(Colour::Red));
  // 1 lies between Red at 0 and Blue at 5 but belongs to no entry.
  EXPECT_THROW(names.Get(1), std::out_of_range);
  EXPECT_THROW(names.Add(Colour::Red, "again"), std::invalid_argument);
  // Set overwrites an existing key, where Add has just refused to.
  names.Set(Colour::Red, "rouge");
  std::string found;
  EXPECT_TRUE(names.TryGetValue(Colour::Red, found));
  EXPECT_EQ(found, "rouge");
  // Reports a missing key by its result, where Get would throw.
  EXPECT_FALSE(names.TryGetValue(2, found));
}
