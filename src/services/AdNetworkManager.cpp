/*
 * Decides when adverts may show and brings their results back to the game. A rewarded showing
 * stores the caller's handler, raises the loading veil and starts a watchdog; it ends when Update
 * polls an answer from the adapter or when the watchdog runs out. Answers that arrive while
 * videoPending_ is false are dropped, so one showing pays at most once. Interstitials wait for
 * enough cleared games or elapsed time, and NoAds stops them and new banners but not rewarded
 * videos.
 */
#include "services/AdNetworkManager.h"

#include <utility>

#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "foundation/LocalizingStringManager.h"
#include "platform/AdNetworkSdk.h"
#include "services/AdNetworkAdapter.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

void SendAttribution(const char* adType) {
  if (AdNetworkManager::hooks.sendAttributionAdEvent) AdNetworkManager::hooks.sendAttributionAdEvent(adType);
}

void ShowVeil() {
  if (UIManager* ui = UIManager::Live()) ui->ShowLoading();
}

void HideVeil() {
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
}

}  // namespace

void AdNetworkManager::Awake() { AdNetworkInit(); }

void AdNetworkManager::AdNetworkInit() {
  if (isInit) return;
  isInit = true;
  adCheckTime = engine::Time::UnscaledTime();
  // The saved preference can switch adverts off but does not undo a NoAds already set.
  NoAds = NoAds || engine::Prefs::GetInt(KEY_NO_ADS, 0) != 0;
  // The adapter gets a function and not a value, so it reads NoAds when the SDK comes up and
  // respects a change made since this call.
  adNetwork = std::make_unique<AdNetworkAdapter>(AdNetworkData::FromSettings(), platform::AdNetworkSdk::Make(), this,
                                                 [] { return NoAds; });
  adNetwork->Init();
}

void AdNetworkManager::Update() {
  if (isInit && adNetwork) HandleShowResult(adNetwork->UpdateCheckState());
}

void AdNetworkManager::OnDestroy() {
  if (adNetwork) adNetwork->DestroyBanner();
}

bool AdNetworkManager::Ready(const char* operation) const {
  if (isInit && adNetwork) return true;
  engine::Log::Info(std::string("adverts: not initialised, ") + operation + " ignored");
  return false;
}

// The handler is called only for an earned reward, with true; a closing or a time-out drops it
// without a call.
void AdNetworkManager::ShowRewardAVIAd(std::function<void(bool)> closeHandler) {
  if (!Ready("ShowRewardAVIAd")) return;
  // The newest caller takes the reward of the showing under way, if any.
  eventAdClose = std::move(closeHandler);
  if (adNetwork->IsRewardedVideoReady()) {
    ShowVeil();
    videoPending_ = true;
    // A watchdog left from an earlier showing would otherwise end this one too soon.
    watchdog_.Stop();
    watchdog_ = StartRoutine(VeilWatchdog());
    adNetwork->ShowRewardedVideo();
    return;
  }
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, texts->GetLangValue("POPUP_UI_NOTICE_TITLE"),
                                            texts->GetLangValue("POPUP_AVI_AD_DISABLED"));
  // Asks for a video now, so that a later try may find one ready.
  adNetwork->RequestRewardedVideo();
}

engine::Routine AdNetworkManager::VeilWatchdog() {
  co_await engine::WaitUnscaledSeconds{kVeilTimeoutSeconds};
  // Cleared so that EndShowing does not stop the very routine it is called from.
  watchdog_ = engine::RoutineHandle{};
  if (!videoPending_) co_return;
  engine::Log::Warning("adverts: the rewarded video did not answer in time; the veil lifts, nothing is paid");
  EndShowing();
}

void AdNetworkManager::EndShowing() {
  videoPending_ = false;
  eventAdClose = nullptr;
  watchdog_.Stop();
  HideVeil();
}

void AdNetworkManager::HandleShowResult(AdNetworkState result) {
  if (result != AdNetworkState::Closed && result != AdNetworkState::Rewarded) return;
  if (!videoPending_) {
    // A late answer (after the time-out), a second reward, or one no showing asked for.
    engine::Log::Info("adverts: a rewarded video answer with no showing under way is ignored");
    return;
  }
  if (result == AdNetworkState::Closed) {
    EndShowing();
    return;
  }
  SendAttribution("Rewarded");
  // Taken out before EndShowing clears it and called last, so the handler finds the veil down and
  // can start a new showing whose state is not wiped afterwards.
  std::function<void(bool)> handler = std::exchange(eventAdClose, nullptr);
  EndShowing();
  if (handler) handler(true);
}

bool AdNetworkManager::ShowInterstitialAdOrRewardAd(AdAccessedBy adAccessedBy, bool force) {
  if (NoAds) return false;
  if (!Ready("ShowInterstitialAdOrRewardAd")) return false;
  ServerDataTable* options = ServerDataTable::Instance();
  // For a player at level 100 or above who has not paid, in a selected country, one cleared game
  // is enough. The lowered count is written to the shared table, not just used for this call.
  if (const PlayerDataManager* profile = PlayerDataManager::Existing();
      profile != nullptr && profile->CurrentLevelNo >= 100 && profile->PayCount == 0 && SelectedInterstitialCountryAD)
    options->InterstitalGameClearCount = 1;
  const double now = engine::Time::UnscaledTime();
  // Either condition is enough. If 3 games or 180 seconds are asked, 3 games after 10 seconds
  // pass, 1 game after 200 seconds passes, and 1 game after 10 seconds does not; `force` skips
  // both.
  if (!force && GameClearedCountForAD < options->InterstitalGameClearCount &&
      now - adCheckTime < static_cast<double>(options->InterstitialGamePlayTime))
    return false;
  // Both counts restart even if the adapter has no advert ready and only requests one, so true
  // means that the advert was asked for, not that it was seen.
  GameClearedCountForAD = 0;
  adCheckTime = now;
  AppEventManager::Instance()->SendAppEventShowIntetstitialAD(adAccessedBy);
  adNetwork->ShowInterstitial();
  return true;
}

// Applies neither the game count nor the time limit, and sends the attribution event only when an
// advert is ready to show.
void AdNetworkManager::ShowInterstitalAd() {
  if (NoAds || !Ready("ShowInterstitalAd")) return;
  if (adNetwork->IsInterstitialReady()) {
    SendAttribution("Interstitial");
    adNetwork->ShowInterstitial();
  } else {
    adNetwork->RequestInterstitial();
  }
}

void AdNetworkManager::ResetAdTime() {
  adCheckTime = engine::Time::UnscaledTime();
  GameClearedCountForAD = 0;
}

// Takes effect at once and is saved for later runs. A banner already up stays until HideBanner or
// DestoryBanner is called.
void AdNetworkManager::SetNoAds() {
  NoAds = true;
  engine::Prefs::SetInt(KEY_NO_ADS, 1);
}

void AdNetworkManager::CreateBanner() {
  if (!NoAds && Ready("CreateBanner")) adNetwork->CreateBanner();
}
void AdNetworkManager::ShowBanner() {
  if (!NoAds && Ready("ShowBanner")) adNetwork->ShowBanner();
}
void AdNetworkManager::HideBanner() {
  // Does not test NoAds, so a banner that was up when adverts were switched off can still be
  // hidden.
  if (Ready("HideBanner")) adNetwork->HideBanner();
}
void AdNetworkManager::DestoryBanner() {
  if (Ready("DestoryBanner")) adNetwork->DestroyBanner();
}
void AdNetworkManager::ShowMRect() {
  if (Ready("ShowMRect")) adNetwork->ShowMRect();
}
void AdNetworkManager::HideMRect() {
  if (Ready("HideMRect")) adNetwork->HideMRect();
}

void AdNetworkManager::ResetForTests() {
  hooks = Hooks{};
  // The saved preference is left alone, so a later AdNetworkInit can set this again.
  NoAds = false;
  GameClearedCountForAD = 0;
  SelectedInterstitialCountryAD = false;
}
