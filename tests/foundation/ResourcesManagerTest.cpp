/*
 * Checks the cache that ResourcesManager keeps of resources, looked up by type and name. Register
 * supplies a template, CreatePrefabResource turns it into a cached entry, and FindResource shows
 * what is cached without creating anything. The tests cover names that share a hash, repeated
 * requests, names that are not found, paths that climb out of the resource folder, and entries
 * that wrap a given object.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/ResourcesManager.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

using engine::GameObject;
using engine::Templates;

namespace {

// The 32-bit text hash a hash-keyed cache would use (h * 31 + c); the
// names below collide under it.
constexpr int32_t TextHash(std::string_view text) {
  // Unsigned, so long names wrap around; signed overflow would be undefined and could not be
  // evaluated at compile time.
  uint32_t h = 0;
  for (char c : text) h = h * 31u + static_cast<unsigned char>(c);
  return static_cast<int32_t>(h);
}
// Both give 2112: 65 * 31 + 97 for Aa and 66 * 31 + 66 for BB. The longer pair below collides
// because it holds these two blocks in swapped order after the same prefix.
static_assert(TextHash("Aa") == TextHash("BB"));
static_assert(TextHash("IconAaBB") == TextHash("IconBBAa"));

void Register(const std::string& name) {
  Templates::Register(name, [](GameObject& go) { GameObject::Create("part", &go); });
}

}  // namespace

using ResourcesManagerTest = EngineTest;

TEST_F(ResourcesManagerTest, NamesWithOneHashKeepTemplatesOfTheirOwn) {
  ResourcesManager* cache = ResourcesManager::Instance();
  for (const auto& [first, second] : {std::pair{"Aa", "BB"}, std::pair{"IconAaBB", "IconBBAa"}}) {
    Register(first);
    Register(second);
    PrefabResource* a = cache->CreatePrefabResource(first, "Event");
    // The first name is already cached at this point, so a cache that went by the hash alone would
    // hand back its entry here.
    PrefabResource* b = cache->CreatePrefabResource(second, "Event");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Name(), second);
    // The copy's name shows that the entry also leads to its own template, not just that the two
    // entries differ.
    GameObject* copy = b->ResourceGameObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), second);
    EXPECT_EQ(cache->FindResource(eResourceType::Prefab, first), a);
    EXPECT_EQ(cache->FindResource(eResourceType::Prefab, second), b);
  }
}

TEST_F(ResourcesManagerTest, SecondAskReturnsTheCachedEntryWithoutLookingAgain) {
  Register("IconHalloween");
  ResourcesManager* cache = ResourcesManager::Instance();
  PrefabResource* first = cache->CreatePrefabResource("IconHalloween", "Event");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Type(), eResourceType::Prefab);
  EXPECT_EQ(first->Assetpath(), "Event");

  // A second look-up would find nothing now.
  Templates::Unregister("IconHalloween");
  EXPECT_EQ(cache->CreatePrefabResource("IconHalloween", "Event"), first);
  // The path differs but the entry is the same, as type and name alone decide which one is meant.
  EXPECT_EQ(cache->CreateResource(eResourceType::Prefab, "IconHalloween", "Other"), first);
  EXPECT_EQ(first->ResourceGameObject(), nullptr);  // the template went: no copy
}

TEST_F(ResourcesManagerTest, MissingOrEmptyNameAnswersNothingAndCachesNothing) {
  nettest::LogCatcher log;
  ResourcesManager* cache = ResourcesManager::Instance();
  EXPECT_EQ(cache->CreatePrefabResource("IconPartyTime", "Event"), nullptr);
  // The log gives folder and name together, so a missing template can be traced to the request.
  EXPECT_TRUE(log.Contains("Event/IconPartyTime"));
  EXPECT_EQ(cache->FindResource(eResourceType::Prefab, "IconPartyTime"), nullptr);

  EXPECT_EQ(cache->CreatePrefabResource("", "Event"), nullptr);
  EXPECT_EQ(cache->FindResource(eResourceType::Prefab, ""), nullptr);

  // A miss is not remembered: the template registered later loads.
  Register("IconPartyTime");
  PrefabResource* later = cache->CreatePrefabResource("IconPartyTime", "Event");
  ASSERT_NE(later, nullptr);
  EXPECT_NE(later->ResourceGameObject(), nullptr);
}

TEST_F(ResourcesManagerTest, PathLeavingThePackedResourcesResolvesToNothing) {
  struct Case {
    const char* path;
    const char* name;
  };
  // These climb out at once, climb out after entering a folder, start from the root, or hide the
  // climb in the name instead of the path.
  const Case cases[] = {
      {"../Event", "IconHalloween"}, {"Event/../..", "IconHalloween"}, {"/etc", "IconHalloween"},
      {"/", "IconHalloween"},        {"Event", "../../IconHalloween"},
  };
  ResourcesManager* cache = ResourcesManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.name);
    Register(c.name);  // the template exists: only the path refuses it
    nettest::LogCatcher log;
    EXPECT_EQ(cache->CreatePrefabResource(c.name, c.path), nullptr);
    EXPECT_TRUE(log.Contains("refused"));
    // A refusal leaves no entry behind, which is why IconHalloween can still be loaded from a
    // proper folder after the loop.
    EXPECT_EQ(cache->FindResource(eResourceType::Prefab, c.name), nullptr);
  }
  // A folder inside, or none, is fine.
  EXPECT_NE(cache->CreatePrefabResource("IconHalloween", "Event/Icons"), nullptr);
  Register("Loose");
  EXPECT_NE(cache->CreatePrefabResource("Loose", ""), nullptr);
}

TEST_F(ResourcesManagerTest, WrappedObjectIsCachedAndAFirstEntryStays) {
  ResourcesManager* cache = ResourcesManager::Instance();
  AbstractResource* wrapped = cache->CreateResource(eResourceType::Prefab, "Banner", "Lobby", "BannerTemplate");
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->ResourceData(), std::optional<std::string>("BannerTemplate"));
  EXPECT_EQ(cache->CreateResource(eResourceType::Prefab, "Banner", "Lobby", "Other"), wrapped);
  EXPECT_EQ(wrapped->ResourceData(), std::optional<std::string>("BannerTemplate"));
  // No template called Banner is registered in this test, so only the cached entry can answer.
  EXPECT_EQ(cache->CreatePrefabResource("Banner", "Lobby"), wrapped);
  // Max yields nothing even though Banner is cached as a Prefab.
  EXPECT_EQ(cache->CreateResource(eResourceType::Max, "Banner", "Lobby"), nullptr);
}
