/*
 * Takes an advert SDK through loading, showing and reloading. Init comes first; when the SDK
 * reports back, the callbacks are set and the first adverts requested. From then on a failure or
 * closing schedules a delayed retry, and a successful load resets the count behind that delay.
 * Rewarded callbacks only raise flags, which UpdateCheckState takes down, so the owner learns the
 * outcome from its own polling and not inside an SDK callback.
 */
#include "services/AdNetworkAdapter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "foundation/GameSettingsFile.h"

namespace {

void SayOff(const std::string& value, const char* what) {
  if (value.empty()) engine::Log::Info(std::string("adverts: no ") + what + " in the settings, switched off");
}

}  // namespace

AdNetworkData AdNetworkData::FromSettings() {
  AdNetworkData data;
  data.SDKKey = GameSettingsFile::GetString(kSettingSDKKey);
  data.InterstitialAdUnitId = GameSettingsFile::GetString(kSettingInterstitial);
  data.RewardedAdUnitId = GameSettingsFile::GetString(kSettingRewarded);
  data.BannerAdUnitId = GameSettingsFile::GetString(kSettingBanner);
  data.MRectAdUnitId = GameSettingsFile::GetString(kSettingMRect);
  return data;
}

AdNetworkAdapter::AdNetworkAdapter(AdNetworkData data, std::unique_ptr<platform::AdNetworkSdk> sdk,
                                   engine::Component* host, std::function<bool()> noAds)
    : data_(std::move(data)), sdk_(std::move(sdk)), host_(host), noAds_(std::move(noAds)) {}

AdNetworkAdapter::~AdNetworkAdapter() {
  // The retries run on the host, which may outlive this adapter, and they use its members, so they
  // must end here.
  for (engine::RoutineHandle& retry : retry_) retry.Stop();
}

void AdNetworkAdapter::Init() {
  // Without a key the SDK is not started and isSdkInitialized_ stays false, which turns away every
  // later operation.
  if (data_.SDKKey.empty()) {
    SayOff(data_.SDKKey, "advert SDK key");
    return;
  }
  SayOff(data_.InterstitialAdUnitId, "interstitial unit id");
  SayOff(data_.RewardedAdUnitId, "rewarded video unit id");
  SayOff(data_.BannerAdUnitId, "banner unit id");
  SayOff(data_.MRectAdUnitId, "medium rectangle unit id");
  sdk_->SetSdkKey(data_.SDKKey);
  sdk_->Initialize([this] { OnSdkInitialized(); });
}

void AdNetworkAdapter::OnSdkInitialized() {
  // Set first, because CreateBanner and the two requests below check it and would otherwise do
  // nothing.
  isSdkInitialized_ = true;
  if (!data_.MRectAdUnitId.empty())
    sdk_->CreateMRect(data_.MRectAdUnitId, platform::AdNetworkSdk::Position::Centered);
  // An empty noAds function counts as adverts being allowed.
  if (!(noAds_ && noAds_())) CreateBanner();

  platform::AdNetworkSdk::InterstitialCallbacks interstitial;
  interstitial.loaded = [this] { Loaded(kInterstitial); };
  interstitial.loadFailed = [this](int) {
    readyInterstitalClosed = true;
    RetryLater(kInterstitial);
  };
  interstitial.displayFailed = [this](int) { RetryLater(kInterstitial); };
  // An ordinary closing takes the same path as a failure: the load had reset the count to 0, so
  // the next request goes out after 2 seconds.
  interstitial.hidden = [this] { RetryLater(kInterstitial); };
  sdk_->SetInterstitialCallbacks(std::move(interstitial));
  RequestInterstitial();

  platform::AdNetworkSdk::RewardedCallbacks rewarded;
  rewarded.loaded = [this] { Loaded(kRewarded); };
  rewarded.loadFailed = [this](int) { RetryLater(kRewarded); };
  rewarded.displayFailed = [this](int) {
    readyRewardedVideoClosed = true;
    RetryLater(kRewarded);
  };
  rewarded.displayed = [] {};
  rewarded.clicked = [] {};
  rewarded.hidden = [this] {
    readyRewardedVideoClosed = true;
    RetryLater(kRewarded);
  };
  rewarded.rewardReceived = [this](const std::string&, int) {
    // Raised together with the reward, so the next poll reports Rewarded without waiting for the
    // advert to close. If hidden comes after that poll, a separate Closed follows.
    readyRewardedVideoClosed = true;
    readyRewardedVideoReward = true;
  };
  sdk_->SetRewardedCallbacks(std::move(rewarded));
  RequestRewardedVideo();
}

// Logs only when the SDK is not up. An empty unit id is turned away silently, since Init has
// already reported it.
bool AdNetworkAdapter::Usable(const std::string& unit, const char* operation) const {
  if (!isSdkInitialized_) {
    engine::Log::Info(std::string("adverts: the network is not started, ") + operation + " ignored");
    return false;
  }
  return !unit.empty();
}

void AdNetworkAdapter::CreateBanner() {
  if (!isSdkInitialized_ || data_.BannerAdUnitId.empty()) return;
  // Removes the banner of an earlier call, so that repeated calls do not stack banners.
  sdk_->DestroyBanner(data_.BannerAdUnitId);
  sdk_->CreateBanner(data_.BannerAdUnitId, platform::AdNetworkSdk::Position::BottomCenter);
  sdk_->SetBannerBackgroundColor(data_.BannerAdUnitId, 0x000000ffu);
  sdk_->ShowBanner(data_.BannerAdUnitId);
}

void AdNetworkAdapter::ShowBanner() {
  if (Usable(data_.BannerAdUnitId, "ShowBanner")) sdk_->ShowBanner(data_.BannerAdUnitId);
}
void AdNetworkAdapter::HideBanner() {
  if (Usable(data_.BannerAdUnitId, "HideBanner")) sdk_->HideBanner(data_.BannerAdUnitId);
}
void AdNetworkAdapter::DestroyBanner() {
  if (Usable(data_.BannerAdUnitId, "DestroyBanner")) sdk_->DestroyBanner(data_.BannerAdUnitId);
}
void AdNetworkAdapter::ShowMRect() {
  if (Usable(data_.MRectAdUnitId, "ShowMRect")) sdk_->ShowMRect(data_.MRectAdUnitId);
}
void AdNetworkAdapter::HideMRect() {
  if (Usable(data_.MRectAdUnitId, "HideMRect")) sdk_->HideMRect(data_.MRectAdUnitId);
}

void AdNetworkAdapter::RequestInterstitial() {
  if (Usable(data_.InterstitialAdUnitId, "RequestInterstitial")) sdk_->LoadInterstitial(data_.InterstitialAdUnitId);
}
bool AdNetworkAdapter::IsInterstitialReady() {
  return isSdkInitialized_ && !data_.InterstitialAdUnitId.empty() &&
         sdk_->IsInterstitialReady(data_.InterstitialAdUnitId);
}
void AdNetworkAdapter::ShowInterstitial() {
  if (!Usable(data_.InterstitialAdUnitId, "ShowInterstitial")) return;
  // An advert that is not ready is only requested; it does not show by itself once loaded.
  if (IsInterstitialReady())
    sdk_->ShowInterstitial(data_.InterstitialAdUnitId);
  else
    RequestInterstitial();
}

void AdNetworkAdapter::RequestRewardedVideo() {
  if (Usable(data_.RewardedAdUnitId, "RequestRewardedVideo")) sdk_->LoadRewarded(data_.RewardedAdUnitId);
}
bool AdNetworkAdapter::IsRewardedVideoReady() {
  return isSdkInitialized_ && !data_.RewardedAdUnitId.empty() && sdk_->IsRewardedReady(data_.RewardedAdUnitId);
}
void AdNetworkAdapter::ShowRewardedVideo() {
  if (IsRewardedVideoReady()) sdk_->ShowRewarded(data_.RewardedAdUnitId);
}

AdNetworkState AdNetworkAdapter::UpdateCheckState() {
  // Both flags are taken down in one poll, so a reward is reported once and cannot count for a
  // later showing. The reload is requested at once; a retry still waiting does nothing if a video
  // is ready by then.
  if (readyRewardedVideoClosed) {
    readyRewardedVideoClosed = false;
    const bool rewarded = std::exchange(readyRewardedVideoReward, false);
    RequestRewardedVideo();
    return rewarded ? AdNetworkState::Rewarded : AdNetworkState::Closed;
  }
  // A failed interstitial load is left to its delayed retry: loading again
  // at once as well would retry every frame while there is no network.
  readyInterstitalClosed = false;
  return AdNetworkState::None;
}

double AdNetworkAdapter::RetryDelaySeconds(int attempt) {
  // Attempt 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64; 0 or less counts as 1.
  return std::ldexp(1.0, std::clamp(attempt, 1, kRetryCapPower));
}

void AdNetworkAdapter::RetryLater(Kind kind) {
  int32_t& attempt = kind == kInterstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
  attempt += 1;
  // One retry per kind waits at a time: the newest failure sets its delay.
  retry_[kind].Stop();
  // If the host is gone, the failure is counted but no retry waits.
  if (engine::Component* host = host_.Get()) retry_[kind] = host->StartRoutine(Retry(kind, RetryDelaySeconds(attempt)));
}

// A load ends the run of failures, so the next one starts again at 2 seconds, and the waiting
// retry is dropped as needless.
void AdNetworkAdapter::Loaded(Kind kind) {
  (kind == kInterstitial ? interstitialRetryAttempt : rewardedRetryAttempt) = 0;
  retry_[kind].Stop();
}

engine::Routine AdNetworkAdapter::Retry(Kind kind, double seconds) {
  co_await engine::WaitSeconds{seconds};
  // Done waiting: a failure of the load below starts the next retry anew.
  retry_[kind] = engine::RoutineHandle{};
  if (kind == kInterstitial) {
    if (!IsInterstitialReady()) RequestInterstitial();
  } else if (!IsRewardedVideoReady()) {
    RequestRewardedVideo();
  }
}
