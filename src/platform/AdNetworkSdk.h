#pragma once
// The advert mediation SDK, by the roles the game uses of it: start-up, a
// banner, a medium rectangle, interstitials and rewarded videos, each
// addressed by its unit id, and the callbacks that tell how a load or a
// showing went. Callbacks come on the main thread, possibly from inside the
// call that caused them. No such SDK is linked on this machine: Make gives
// the local stand-in (LocalAdNetworkSdk).
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdNetworkSdk {
 public:
  enum class Position : int { BottomCenter = 0, Centered = 1 };

  struct InterstitialCallbacks {
    std::function<void()> loaded;
    std::function<void(int errorCode)> loadFailed;
    std::function<void(int errorCode)> displayFailed;
    std::function<void()> hidden;
  };
  struct RewardedCallbacks {
    std::function<void()> loaded;
    std::function<void(int errorCode)> loadFailed;
    std::function<void(int errorCode)> displayFailed;
    std::function<void()> displayed;
    std::function<void()> clicked;
    std::function<void()> hidden;
    std::function<void(const std::string& label, int amount)> rewardReceived;
  };

  virtual ~AdNetworkSdk() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  // `initialised` runs once the SDK is up.
  virtual void Initialize(std::function<void()> initialised) = 0;

  virtual void CreateBanner(const std::string& unit, Position position) = 0;
  // 0xRRGGBBAA.
  virtual void SetBannerBackgroundColor(const std::string& unit, unsigned rgba) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  virtual void CreateMRect(const std::string& unit, Position position) = 0;
  virtual void ShowMRect(const std::string& unit) = 0;
  virtual void HideMRect(const std::string& unit) = 0;

  virtual void SetInterstitialCallbacks(InterstitialCallbacks callbacks) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void SetRewardedCallbacks(RewardedCallbacks callbacks) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;

  // The SDK this machine has.
  static std::unique_ptr<AdNetworkSdk> Make();
};

}  // namespace platform
