/*
 * Checks how BundleManager resolves bundle names, addresses, variants and dependencies, in a setup
 * where loads finish without fetching anything. Tests create a manager with Make, fill its public
 * manifest and bundle map by hand, and run its load routines through RunToEnd. RunToEnd starts
 * them on the singleton, so a manager has to exist first. The platform, server choice and option
 * table behind the address are shared state, set outside the manager before a load reads them.
 */
#include <string>

#include "data/AssetBundlesUtility.h"
#include "data/BundleManager.h"
#include "data/ServerDataTable.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

using AssetBundles::Utility;
using engine::Engine;
using engine::GameObject;

namespace {

class View : public BundleDownloadView {
 public:
  void SetProgress(float value) override { last = value; }
  float last = -1;
};

BundleManager* Make(const char* name = "bundles") {
  return GameObject::Create(name)->AddComponent<BundleManager>();
}

void RunToEnd(engine::Routine routine) {
  // No engine step runs between the start and the check, so a routine that suspended even once
  // would still count as running and fail here.
  engine::RoutineHandle handle = BundleManager::Instance()->StartRoutine(std::move(routine));
  EXPECT_FALSE(handle.IsRunning());  // every load ends at once
}

}  // namespace

using BundleManagerTest = EngineTest;

// A platform without a name of its own gives an empty prefix, so the folder starts with the
// underscore.
TEST(AssetBundlesUtilityTest, PlatformFolderNames) {
  struct Case {
    Utility::Platform platform;
    const char* folder;
  };
  const Case cases[] = {
      {Utility::Platform::Android, "Android_V_5_5"}, {Utility::Platform::iOS, "iOS_V_5_5"},
      {Utility::Platform::Windows, "Windows_V_5_5"}, {Utility::Platform::OSX, "OSX_V_5_5"},
      {Utility::Platform::WebGL, "WebGL_V_5_5"},     {Utility::Platform::Other, "_V_5_5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::GetPlatformName(c.platform), c.folder);
}

TEST_F(BundleManagerTest, FirstOneStaysAcrossScenesAndALaterOneGoes) {
  BundleManager* first = Make("first");
  EXPECT_EQ(BundleManager::Instance(), first);
  EXPECT_EQ(first->gameObject()->GetScene(), &engine::SceneManager::Persistent());
  GameObject* later = GameObject::Create("later");
  later->AddComponent<BundleManager>();
  EXPECT_TRUE(later->IsDestroying());
  // The later object is only marked for destruction until this step. Checking the singleton
  // afterwards shows that the duplicate's teardown does not clear or replace the first instance.
  Engine::Step();
  EXPECT_EQ(BundleManager::Instance(), first);
}

TEST_F(BundleManagerTest, WithoutAManifestEveryLoadEndsAtOnceWithoutEffect) {
  BundleManager* bundles = Make();
  bundles->bundles["episode2"] = AssetBundle{{{"Icon", "IconEpisode2"}}};  // held, but unusable without a manifest
  EXPECT_FALSE(bundles->isReady());
  EXPECT_FALSE(bundles->IsBundleLoaded("episode2"));
  EXPECT_EQ(bundles->GetAssetFromBundle("episode2", "Icon"), std::nullopt);
  RunToEnd(bundles->LoadBundle("episode2"));
  bundles->OnlyDownloadBundle("episode2");
  RunToEnd(bundles->LoadManifest());
  EXPECT_FALSE(bundles->isReady());
  // The entry placed by hand is gone as well: attempts that end without a manifest leave no old
  // bundle behind.
  EXPECT_TRUE(bundles->bundles.empty());
}

TEST_F(BundleManagerTest, BaseAddressFollowsTheServerChoiceAndTheReleaseHostOption) {
  Utility::platform = Utility::Platform::Android;
  const std::string dev = GameSettingsFile::GetString("AssetServerDevURL");
  const std::string release = GameSettingsFile::GetString("AssetServerReleaseURL");
  struct Case {
    URLList choice;
    const char* option;  // "RESOURCE_HOST_M", nullptr for none
    std::string expected;
  };
  const Case cases[] = {
      {URLList::Dev, nullptr, dev + "/Publish/Pennivale/AssetBundles/Android_V_5_5/"},
      {URLList::Dev, "https://cdn.example/m/", dev + "/Publish/Pennivale/AssetBundles/Android_V_5_5/"},
      {URLList::Release, nullptr, release + "/Builds/pennivale_m/Android_V_5_5/"},
      {URLList::Release, "", release + "/Builds/pennivale_m/Android_V_5_5/"},
      {URLList::Release, "https://cdn.example/m/", "https://cdn.example/m/Android_V_5_5/"},
  };
  BundleManager* bundles = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    NetworkManager::Instance()->ConnectURL = c.choice;
    auto& options = ServerDataTable::Instance()->m_dicTableOption;
    // The table is shared between cases. Without the erase, the third case, which sets no option,
    // would inherit the address of the second and miss the release host.
    options.erase("RESOURCE_HOST_M");
    if (c.option != nullptr) options["RESOURCE_HOST_M"] = c.option;
    // Registered anew before each load, so the empty map checked below shows that LoadManifest
    // clears variants even when no manifest arrives.
    bundles->RegisterVariant("episode2", "hd");
    RunToEnd(bundles->LoadManifest());
    EXPECT_EQ(bundles->GetBundleUrl(), c.expected);
    EXPECT_TRUE(bundles->bundleVariants.empty());
    EXPECT_FALSE(bundles->isReady());
  }
}

TEST_F(BundleManagerTest, AManifestsDependenciesAreWalkedButNothingIsFetched) {
  BundleManager* bundles = Make();
  // The manifest is set directly, without LoadManifest. "shared" can be reached by two paths, and
  // a walk that skipped repeats would count 2 instead of 3.
  bundles->manifest = BundleManifest{{{"episode2", {{"common", "shared"}, "h2"}}, {"common", {{"shared"}, "h1"}}}, {}};
  View view;
  bundles->uiDownloadEpsiode = &view;
  nettest::LogCatcher log;
  RunToEnd(bundles->LoadBundle("episode2"));
  // One step per dependency walked: shared under common, then common and shared under episode2.
  EXPECT_EQ(view.currentDownloadBundleIndex, 3);
  EXPECT_TRUE(bundles->bundles.empty());
  EXPECT_TRUE(log.Contains("\"episode2\""));
}

// A remapped name is the part before the dot plus the registered variant, accepted only if the
// manifest lists the result. "episode2.sd" is cut to "episode2", joined with "hd" and found as
// "episode2.hd". A name with no registered variant, or whose joined form is not listed, comes back
// unchanged.
TEST_F(BundleManagerTest, VariantsMapOnlyToBundlesTheManifestLists) {
  BundleManager* bundles = Make();
  bundles->RegisterVariant("episode2", "hd");
  bundles->RegisterVariant("episode2", "sd");  // the first one stays
  EXPECT_EQ(bundles->bundleVariants.at("episode2"), "hd");
  EXPECT_EQ(bundles->RemapVariantName("episode2"), "episode2");  // no manifest
  bundles->manifest = BundleManifest{{}, {"episode2.hd", "episode3.sd"}};
  bundles->RegisterVariant("episode3", "hd");
  EXPECT_EQ(bundles->RemapVariantName("episode2"), "episode2.hd");
  EXPECT_EQ(bundles->RemapVariantName("episode2.sd"), "episode2.hd");
  EXPECT_EQ(bundles->RemapVariantName("episode3"), "episode3");  // episode3.hd is not listed
  EXPECT_EQ(bundles->RemapVariantName("episode4"), "episode4");
}

TEST_F(BundleManagerTest, UnloadingABundleDropsWhatItDependsOn) {
  BundleManager* bundles = Make();
  // The manifest supplies the dependency list and also makes the checks below meaningful: without
  // one, IsBundleLoaded answers false even for a bundle that is held.
  bundles->manifest = BundleManifest{{{"episode2", {{"common"}, "h2"}}}, {}};
  bundles->bundles["episode2"] = AssetBundle{{{"Icon", "IconEpisode2"}}};
  bundles->bundles["common"] = AssetBundle{};
  bundles->bundles["other"] = AssetBundle{};
  EXPECT_EQ(bundles->GetAssetFromBundle("episode2", "Icon"), std::optional<std::string>("IconEpisode2"));
  // Only the dependencies of the named bundle leave the map; the named bundle itself stays held,
  // as does "other", which it does not depend on.
  bundles->UnloadAssetBundle("episode2");
  EXPECT_TRUE(bundles->IsBundleLoaded("episode2"));
  EXPECT_FALSE(bundles->IsBundleLoaded("common"));
  EXPECT_TRUE(bundles->IsBundleLoaded("other"));

  // Deactivating the object empties the map at once, without an engine step, including the bundles
  // the unload left in place.
  bundles->gameObject()->SetActive(false);
  EXPECT_TRUE(bundles->bundles.empty());
}
