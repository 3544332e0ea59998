#include "services/AdNetworkManager.h"

#include <utility>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "services/AppEventManager.h"

void AdNetworkManager::SetNoAds() {
  NoAds = true;
  engine::Prefs::SetInt(KEY_NO_ADS, 1);
}

void AdNetworkManager::ShowInterstitalAd() {
  if (NoAds) return;
  shown.push_back("interstitial");
}

bool AdNetworkManager::ShowInterstitialAdOrRewardAd(AdAccessedBy adAccessedBy, bool force) {
  if (NoAds) return false;
  const double now = engine::Time::UnscaledTime();
  if (!force && GameClearedCountForAD < InterstitalGameClearCount && now - adCheckTime < InterstitialGamePlayTime)
    return false;
  GameClearedCountForAD = 0;
  adCheckTime = now;
  shown.push_back("interstitial");
  AppEventManager::Instance()->SendAppEventShowIntetstitialAD(adAccessedBy);
  return true;
}

void AdNetworkManager::ShowRewardAVIAd(std::function<void(bool)> closeHandler) {
  shown.push_back("reward");
  if (rewardEarned && closeHandler) closeHandler(true);
}

void AdNetworkManager::ResetForTests() {
  NoAds = false;
  GameClearedCountForAD = 0;
  InterstitalGameClearCount = 5;
  InterstitialGamePlayTime = 180;
  SelectedInterstitialCountryAD = false;
  shown.clear();
  rewardEarned = false;
  adCheckTime = 0;
}
