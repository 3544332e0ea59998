#pragma once
// Reads the app's published version from its store page and raises the
// update banner when the store has a newer one. Made at run time by the UI
// root, which keeps it; the check runs once, never in the level editor.
// A page that cannot be had changes nothing and says nothing; one whose
// markup no longer matches changes nothing and is logged. The page is read
// on the net worker, never in a frame.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "foundation/HookState.h"

class MarketVersionChecker : public engine::Component {
 public:
  enum class VersionState : int { None = 0, OldVersion = 1, EqualMarketVersion = 2 };

  // The store's app details page ends in "/store/apps/details?id="; its host
  // is a setting. The bundle identifier is appended.
  static constexpr const char* kStoreUrlSetting = "StoreAppDetailsURL";
  static constexpr const char* AndroidRegex =
      "Current Version</div><span[^>]*?><div><span[^>]*?>(.*?)</span></div>";

  inline static std::string appBundleId;
  inline static std::string currentVersion;

  std::string storeVersion;
  bool storeVersionReady = false;
  VersionState CurrentVersionState = VersionState::None;

  // What the checker needs from above. Unset: not the editor, no download
  // (the check finds nothing), no banner.
  struct Hooks {
    // The current scene kind is MapTool.
    std::function<bool()> isEditorScene;
    // A text download of a web page: the text, or nothing when it failed.
    std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)> downloadText;
    // BannerManager.Open(BannerUpdate).
    std::function<void()> openUpdateBanner;

    std::vector<HookState> States() const {
      return {HOOK_STATE(isEditorScene), HOOK_STATE(downloadText), HOOK_STATE(openUpdateBanner)};
    }
  };
  static Hooks hooks;

  // The store page address from the settings; "" when unset.
  static std::string AndroidUrl();

  // Takes the bundle identifier and the app version, then starts the check
  // unless the level editor is on.
  void Initialize();
  // The store's version once read, else nothing.
  std::optional<std::string> GetStoreVersion() const;
  // A version learnt elsewhere: kept as read, then compared.
  void versionReady(const std::string& version);
  // CurrentVersionState from currentVersion and storeVersion; opens the
  // banner when the store's is newer.
  void UpdateVersionState();

  // A store page is read up to this size; the rest is not looked at.
  static constexpr size_t kMaxPageBytes = size_t{4} << 20;

  // The published version on a store page: the pattern's group with every
  // blank taken out; nothing when the pattern does not match. One pass over
  // the page's first kMaxPageBytes, whatever the page holds.
  static std::optional<std::string> FindStoreVersion(const std::string& page);

  static void ResetClassState();

 private:
  engine::Routine CheckStore();
};
