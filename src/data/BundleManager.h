#pragma once
// The asset-bundle loader, dormant in this build: nothing starts
// LoadManifest, and this build has no bundle reader and no bundle download,
// so it never gets a manifest and every loading operation ends at once
// without effect. What it keeps (the server address, the loaded bundles and
// their variants) and its walk over a manifest's dependencies are here for
// the episode download view.
//
// The first BundleManager made is the instance and survives scene changes;
// any later one destroys its own object.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"

// A view told of a bundle load's progress (the episode download view).
class BundleDownloadView {
 public:
  virtual ~BundleDownloadView() = default;
  int32_t currentDownloadBundleIndex = 0;
  // 0 to 1.
  virtual void SetProgress(float value) = 0;
};

// Names, dependencies, content hashes and variants of all bundles.
struct BundleManifest {
  struct Entry {
    std::vector<std::string> dependencies;  // in load order
    std::string hash;
  };
  std::map<std::string, Entry> entries;
  // Every bundle name that carries a variant ("name.variant").
  std::vector<std::string> variantBundles;

  std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
};

// A loaded bundle: the templates it holds, by asset name.
struct AssetBundle {
  std::map<std::string, std::string> assets;
};

class BundleManager : public engine::Component {
 public:
  static constexpr const char* LocalManifestFileName = "Manifest_V_5_5.dat";
  static constexpr const char* kDevPath = "/Publish/Pennivale/AssetBundles/";
  static constexpr const char* kReleasePath = "/Builds/pennivale_m/";

  // By NetworkManager's server choice (URLList): the settings' asset hosts
  // with the two fixed paths.
  std::array<std::string, 2> strURLList;
  std::string pathToBundles;
  std::map<std::string, AssetBundle> bundles;
  std::map<std::string, std::string> bundleVariants;
  std::optional<BundleManifest> manifest;
  // Set and cleared by the view itself.
  BundleDownloadView* uiDownloadEpsiode = nullptr;

  static BundleManager* Instance() { return instance.Get(); }

  BundleManager();

  void Awake() override;
  void OnDisable() override;

  bool isReady() const { return manifest.has_value(); }
  const std::optional<BundleManifest>& Manifest() const { return manifest; }
  const std::string& GetBundleUrl() const { return pathToBundles; }

  // Finds the base address; the manifest itself is never read in this build.
  engine::Routine LoadManifest();

  bool IsBundleLoaded(const std::string& bundleName) const;
  engine::Routine LoadBundle(std::string bundleName);
  engine::Routine LoadBundleCoroutine(std::string bundleName);
  void OnlyDownloadBundle(const std::string& bundleName);
  // The template name of an asset of a loaded bundle.
  std::optional<std::string> GetAssetFromBundle(const std::string& bundleName, const std::string& assetName) const;

  // A bundle that has a variant keeps it.
  void RegisterVariant(const std::string& bundleName, const std::string& variantName);
  std::string RemapVariantName(const std::string& assetBundleName) const;
  // Unloads what a loaded bundle depends on; the bundle itself stays.
  void UnloadAssetBundle(const std::string& assetBundleName);

 private:
  inline static engine::WeakRef<BundleManager> instance;
  inline static const engine::ClassStateReset classStateReset{"BundleManager", [] { instance.Reset(); }};

  engine::Routine OnlyDownloadBundleCoroutine(std::string bundleName);
};
