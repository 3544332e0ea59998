#pragma once
// The one place the game asks for adverts. No advert network is linked on
// this platform: an advert that would be shown is recorded in `shown`, and a
// rewarded video reports its reward at once when `rewardEarned` is set.
#include <functional>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "services/AppEventVocabulary.h"
#include "engine/ResetRegistry.h"

class AdNetworkManager : public MonoSingleton<AdNetworkManager> {
 public:
  inline static bool NoAds = false;
  inline static int GameClearedCountForAD = 0;
  inline static int InterstitalGameClearCount = 5;
  inline static int InterstitialGamePlayTime = 180;  // seconds
  inline static bool SelectedInterstitialCountryAD = false;
  static constexpr const char* KEY_NO_ADS = "NoAds";
  // "interstitial", "reward", "banner_create", "banner_show", "banner_hide",
  // "banner_destroy", "mrect_show" or "mrect_hide", in order.
  inline static std::vector<std::string> shown;
  inline static bool rewardEarned = false;

  void ShowBanner() { shown.push_back("banner_show"); }
  void HideBanner() { shown.push_back("banner_hide"); }
  // Creates (and shows) the banner, unless adverts were bought off.
  void InitBanner() {
    if (!NoAds) shown.push_back("banner_create");
  }
  void DestoryBanner() { shown.push_back("banner_destroy"); }
  // The medium rectangle under a result popup.
  void ShowMRect() { shown.push_back("mrect_show"); }
  void HideMRect() { shown.push_back("mrect_hide"); }
  // Adverts are bought off for good.
  void SetNoAds();
  void ShowInterstitalAd();
  // The paced interstitial: true when one was started.
  bool ShowInterstitialAdOrRewardAd(AdAccessedBy adAccessedBy, bool force);
  // The handler is called only when the reward is earned.
  void ShowRewardAVIAd(std::function<void(bool)> closeHandler);

  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"AdNetworkManager", &ResetForTests};

 private:
  inline static double adCheckTime = 0;
};
