#pragma once
// The one place the game asks for adverts: rewarded videos behind the modal
// veil, paced interstitials, the banner and the medium rectangle. It drives
// one advert network (IAdNetwork) and learns how a rewarded video ended by
// polling it once a frame; the caller's handler runs only for a reward
// earned by the showing it started, once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "services/AppEventVocabulary.h"
#include "services/IAdNetwork.h"

class AdNetworkManager : public MonoSingleton<AdNetworkManager> {
 public:
  static constexpr const char* KEY_NO_ADS = "NoAds";
  // A rewarded video that never answers lifts the veil after this many
  // unscaled seconds and pays nothing.
  static constexpr double kVeilTimeoutSeconds = 60;

  struct Hooks {
    // The attribution reporter's advert event ("Rewarded", "Interstitial").
    // Unset: not reported.
    std::function<void(const std::string& adType)> sendAttributionAdEvent;

    std::vector<HookState> States() const { return {HOOK_STATE(sendAttributionAdEvent)}; }
  };
  inline static Hooks hooks;

  // Bought off by the player; mirrors the preference "NoAds".
  inline static bool NoAds = false;
  // Levels cleared since the last interstitial.
  inline static int GameClearedCountForAD = 0;
  // Non-payers from level 100 on in one of the listed countries see an
  // interstitial after every cleared level.
  inline static bool SelectedInterstitialCountryAD = false;

  // The network, made when the manager is: until its SDK is up, asks for
  // adverts do nothing and say so.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void AdNetworkInit();
  // The handler is called with true when the reward is earned; never with false.
  void ShowRewardAVIAd(std::function<void(bool)> closeHandler);
  // The paced interstitial: true when one was started.
  bool ShowInterstitialAdOrRewardAd(AdAccessedBy adAccessedBy, bool force);
  // Unpaced; leaves the pacing counters alone.
  void ShowInterstitalAd();
  // After a purchase: the pacing starts again.
  void ResetAdTime();
  // Adverts are bought off for good.
  void SetNoAds();
  void InitBanner() { CreateBanner(); }
  // Creates (and shows) the banner, unless adverts were bought off.
  void CreateBanner();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  // The medium rectangle under a result popup; bought-off adverts keep it.
  void ShowMRect();
  void HideMRect();
  float GetBannerHeight() const { return 120.0f; }
  bool IsSegmentationRewardReady() const { return false; }
  void ShowSegmentationRewardVideo(const std::function<void(bool)>&) {}
  // The reaction to one poll of the network.
  void HandleShowResult(AdNetworkState result);

  bool isInit = false;
  // A rewarded video was shown and has not ended yet.
  bool IsVideoPending() const { return videoPending_; }
  IAdNetwork* Network() const { return adNetwork.get(); }

  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"AdNetworkManager", &ResetForTests};

 private:
  // Whether the network may be asked; says why not.
  bool Ready(const char* operation) const;
  void EndShowing();
  engine::Routine VeilWatchdog();

  std::unique_ptr<IAdNetwork> adNetwork;
  std::function<void(bool)> eventAdClose;
  bool videoPending_ = false;
  engine::RoutineHandle watchdog_;
  double adCheckTime = 0;
};
