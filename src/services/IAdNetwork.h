#pragma once
// An advert network as the advert manager drives it, and what one poll of it
// reports about the last rewarded video.
#include <cstdint>

enum class AdNetworkState : int32_t {
  None = 0,
  Closed = 1,  // closed (or failed to show) without a reward
  Failed = 2,  // no adapter reports it
  Rewarded = 3,
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  // Starts the network; it then prepares every advert kind by itself.
  virtual void Init() = 0;
  // (Re)creates the banner and shows it.
  virtual void CreateBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void ShowMRect() = 0;
  virtual void HideMRect() = 0;
  virtual void RequestInterstitial() = 0;
  // Shows the loaded interstitial; with none loaded, loads one instead.
  virtual void ShowInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void RequestRewardedVideo() = 0;
  // Shows the loaded rewarded video; nothing when none is loaded.
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  // What happened to the last rewarded video since the last poll (then forgotten).
  virtual AdNetworkState UpdateCheckState() = 0;
};
