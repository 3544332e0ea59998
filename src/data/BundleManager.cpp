/*
 * Works out the address bundles come from and answers questions about loaded bundles. Nearly every
 * operation is gated on the manifest: without one the load routines return at once, no bundle
 * counts as loaded and variant names stay unchanged. With one, loading walks the dependencies
 * depth first before it reaches the bundle itself, and both load routines end in a log line
 * without adding to the bundle map.
 */
#include "data/BundleManager.h"

#include <algorithm>

#include "data/AssetBundlesUtility.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"

namespace {

// Trailing slashes are dropped because the fixed paths appended to the host begin with one.
std::string Host(const std::string& key) {
  std::string host = GameSettingsFile::GetString(key);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

// Gives the list stored in the entry as it stands, without following it further; an unknown bundle
// has no dependencies. The load routines reach deeper levels by calling themselves.
std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundleName) const {
  const auto it = entries.find(bundleName);
  return it != entries.end() ? it->second.dependencies : std::vector<std::string>{};
}

BundleManager::BundleManager() {
  // The order must match URLList, whose value LoadManifest uses as the index.
  strURLList = {Host("AssetServerDevURL") + kDevPath, Host("AssetServerReleaseURL") + kReleasePath};
}

void BundleManager::Awake() {
  if (instance.Get() != nullptr && instance.Get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void BundleManager::OnDisable() {
  if (manifest) bundles.clear();
}

engine::Routine BundleManager::LoadManifest() {
  const std::string platformFolder = AssetBundles::Utility::GetPlatformName();
  if (platformFolder.empty()) co_return;
  const URLList choice = NetworkManager::Instance()->ConnectURL;
  std::string base = strURLList[static_cast<size_t>(choice)];
  // Only the release choice can be overridden by the server's option. A host that is not empty
  // replaces the whole base, fixed path included, and the platform folder is appended directly, so
  // it has to bring its own path and closing slash.
  if (choice == URLList::Release) {
    std::string host;
    ServerDataTable::Instance()->SetOptionValue("RESOURCE_HOST_M", host);
    if (!host.empty()) base = host;
  }
  pathToBundles = base + platformFolder + "/";
  // Bundles and variants belong to the previous address, so both are emptied once the new one is
  // set.
  bundles.clear();
  bundleVariants.clear();
  engine::Log::Info("bundles: this build reads no bundle manifest; loading stays off");
}

bool BundleManager::IsBundleLoaded(const std::string& bundleName) const {
  return manifest && bundles.contains(bundleName);
}

engine::Routine BundleManager::LoadBundle(std::string bundleName) {
  if (IsBundleLoaded(bundleName)) co_return;
  co_await LoadBundleCoroutine(bundleName);
}

// The name is taken by value because the routine can be suspended past the life of the caller's
// string.
engine::Routine BundleManager::LoadBundleCoroutine(std::string bundleName) {
  if (!manifest || IsBundleLoaded(bundleName)) co_return;
  for (const std::string& dependency : manifest->GetAllDependencies(bundleName)) {
    co_await LoadBundleCoroutine(dependency);
    // Counts each dependency finished at every depth, including those that were already loaded.
    if (uiDownloadEpsiode != nullptr) ++uiDownloadEpsiode->currentDownloadBundleIndex;
  }
  // As a failed download: nothing is added, nothing is retried.
  engine::Log::Info("bundles: no bundle download in this build (\"" + RemapVariantName(bundleName) + "\")");
}

void BundleManager::OnlyDownloadBundle(const std::string& bundleName) {
  StartRoutine(OnlyDownloadBundleCoroutine(bundleName));
}

engine::Routine BundleManager::OnlyDownloadBundleCoroutine(std::string bundleName) {
  if (!manifest) co_return;
  for (const std::string& dependency : manifest->GetAllDependencies(bundleName))
    co_await OnlyDownloadBundleCoroutine(dependency);
  engine::Log::Info("bundles: no bundle download in this build (\"" + RemapVariantName(bundleName) + "\")");
}

std::optional<std::string> BundleManager::GetAssetFromBundle(const std::string& bundleName,
                                                             const std::string& assetName) const {
  if (!IsBundleLoaded(bundleName)) return std::nullopt;
  // The check above guarantees the entry, so at() cannot throw here.
  const AssetBundle& bundle = bundles.at(bundleName);
  const auto it = bundle.assets.find(assetName);
  if (it == bundle.assets.end()) return std::nullopt;
  return it->second;
}

void BundleManager::RegisterVariant(const std::string& bundleName, const std::string& variantName) {
  bundleVariants.try_emplace(bundleName, variantName);
}

std::string BundleManager::RemapVariantName(const std::string& assetBundleName) const {
  // Everything from the first dot is cut off; a name without a dot is kept whole. With "sd"
  // registered for "ui", "ui.hd" becomes "ui.sd" if the manifest lists that name, and otherwise
  // stays "ui.hd".
  const std::string base = assetBundleName.substr(0, assetBundleName.find('.'));
  const auto variant = bundleVariants.find(base);
  if (variant == bundleVariants.end() || !manifest) return assetBundleName;
  const std::string mapped = base + "." + variant->second;
  const auto& listed = manifest->variantBundles;
  return std::find(listed.begin(), listed.end(), mapped) != listed.end() ? mapped : assetBundleName;
}

void BundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
  if (!IsBundleLoaded(assetBundleName)) return;
  for (const std::string& dependency : manifest->GetAllDependencies(assetBundleName)) bundles.erase(dependency);
}
