#pragma once
// The one advert network adapter: drives the advert SDK seam for the four
// advert kinds, prepares them once the SDK is up, reloads after failures
// and closings with a growing delay, and turns the SDK's callbacks into
// flags that the advert manager polls once a frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/AdNetworkSdk.h"
#include "services/IAdNetwork.h"

// The SDK key and the unit id of each kind, from the settings file. An empty
// one switches its kind off (the key: every kind).
struct AdNetworkData {
  static constexpr const char* kSettingSDKKey = "AdSdkKey";
  static constexpr const char* kSettingInterstitial = "AdInterstitialUnitId";
  static constexpr const char* kSettingRewarded = "AdRewardedUnitId";
  static constexpr const char* kSettingBanner = "AdBannerUnitId";
  static constexpr const char* kSettingMRect = "AdMRectUnitId";

  std::string SDKKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string MRectAdUnitId;

  static AdNetworkData FromSettings();
};

class AdNetworkAdapter : public IAdNetwork {
 public:
  // Retry delays grow 2, 4, 8 ... seconds up to 2^kRetryCapPower.
  static constexpr int kRetryCapPower = 6;

  // Retries run as routines on `host`; `noAds` tells whether the banner may come.
  AdNetworkAdapter(AdNetworkData data, std::unique_ptr<platform::AdNetworkSdk> sdk, engine::Component* host,
                   std::function<bool()> noAds);
  ~AdNetworkAdapter() override;

  void Init() override;
  void CreateBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void ShowMRect() override;
  void HideMRect() override;
  void RequestInterstitial() override;
  void ShowInterstitial() override;
  bool IsInterstitialReady() override;
  void RequestRewardedVideo() override;
  void ShowRewardedVideo() override;
  bool IsRewardedVideoReady() override;
  AdNetworkState UpdateCheckState() override;

  bool IsSdkInitialized() const { return isSdkInitialized_; }
  // The delay before the next retry of a kind after `attempt` failures in a row.
  static double RetryDelaySeconds(int attempt);

  int32_t rewardedRetryAttempt = 0;
  int32_t interstitialRetryAttempt = 0;
  bool readyRewardedVideoClosed = false;
  bool readyRewardedVideoReward = false;
  bool readyInterstitalClosed = false;

 private:
  enum Kind : int { kInterstitial = 0, kRewarded = 1 };
  void OnSdkInitialized();
  // Whether an operation on a unit may go to the SDK; says why not.
  bool Usable(const std::string& unit, const char* operation) const;
  void RetryLater(Kind kind);
  void Loaded(Kind kind);
  engine::Routine Retry(Kind kind, double seconds);

  AdNetworkData data_;
  std::unique_ptr<platform::AdNetworkSdk> sdk_;
  engine::WeakRef<engine::Component> host_;
  std::function<bool()> noAds_;
  bool isSdkInitialized_ = false;
  engine::RoutineHandle retry_[2];
};
