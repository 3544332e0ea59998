#pragma once
// The advert stand-in as the tests drive it: what it was asked to show, and
// how the next showings answer.
#include <fstream>
#include <string>
#include <vector>

#include "foundation/GameSettingsFile.h"
#include "platform/LocalAdNetworkSdk.h"
#include "services/AdNetworkManager.h"

namespace adtest {

// The advert settings of a test's own settings file: every kind on.
inline constexpr const char* kSettingsFields =
    R"("AdSdkKey": "test-key", "AdInterstitialUnitId": "test-interstitial", "AdRewardedUnitId": "test-rewarded", )"
    R"("AdBannerUnitId": "test-banner", "AdMRectUnitId": "test-mrect")";

// A settings file of the advert settings alone, at `path`, read from now on.
inline void UseAdvertSettings(const std::string& path) {
  std::ofstream(path) << "{" << kSettingsFields << "}";
  GameSettingsFile::SetPath(path);
}

// What the game asked the advert SDK to show, in order.
inline const std::vector<std::string>& Shown() { return platform::LocalAdNetworkSdk::Shown(); }
inline void ClearShown() { platform::LocalAdNetworkSdk::ClearShown(); }

// The advert manager made (its SDK starts and loads at once), with the log emptied.
inline AdNetworkManager* Ready() {
  AdNetworkManager* ads = AdNetworkManager::Instance();
  ClearShown();
  return ads;
}

// The next rewarded video answers with a reward, or is closed early.
inline void NextVideo(bool rewarded) {
  platform::LocalAdNetworkSdk::ScriptShow(platform::AdFormat::Rewarded,
                                          rewarded ? platform::AdShow::Reward : platform::AdShow::CloseEarly);
}

}  // namespace adtest
