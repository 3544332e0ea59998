#pragma once
// The advert SDK's local stand-in. It starts at once (unless held) and
// loads every advert at once (unless a load is scripted). With panels on
// (the game in a window) an interstitial or rewarded video shows as a
// full-screen panel drawn in code over everything: a countdown and a close
// button; the banner is a strip at the bottom. Closing a rewarded video before its countdown ends pays nothing;
// after it, the reward comes, then the close. Without panels a showing is
// closed at once, unpaid. A test scripts the next showings and loads of a
// kind instead, each answered from inside the call that asked, and reads
// what was shown. The script, the log and the switches are class-wide, so a
// test sets them up before the game makes its SDK.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "platform/AdNetworkSdk.h"

namespace platform {

enum class AdFormat : int { Interstitial = 0, Rewarded = 1 };

// How one showing answers.
enum class AdShow : int {
  Reward = 0,       // the reward, then the close
  CloseEarly = 1,   // the close only
  FailToShow = 2,   // the display fails
  RewardTwice = 3,  // the reward and the close, and a second reward a frame later
  NeverAnswer = 4,  // nothing, ever
};

// How one load answers.
enum class AdLoad : int { Loaded = 0, Fail = 1, NeverAnswer = 2 };

class LocalAdNetworkSdk : public AdNetworkSdk {
 public:
  // The panel's countdowns, in unscaled seconds.
  static constexpr double kRewardedSeconds = 5;
  static constexpr double kInterstitialSeconds = 3;
  // Over the scene veil and the modal veil; the banner under both.
  static constexpr int kPanelSortingOrder = 2000;
  static constexpr int kBannerSortingOrder = 900;

  LocalAdNetworkSdk();
  ~LocalAdNetworkSdk() override;

  void SetSdkKey(const std::string& key) override;
  void Initialize(std::function<void()> initialised) override;
  void CreateBanner(const std::string& unit, Position position) override;
  void SetBannerBackgroundColor(const std::string& unit, unsigned rgba) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void CreateMRect(const std::string& unit, Position position) override;
  void ShowMRect(const std::string& unit) override;
  void HideMRect(const std::string& unit) override;
  void SetInterstitialCallbacks(InterstitialCallbacks callbacks) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override;
  void SetRewardedCallbacks(RewardedCallbacks callbacks) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) override;
  void ShowRewarded(const std::string& unit) override;

  // Unscripted showings open the panel (else they close at once, unpaid).
  static void ShowPanels(bool on);
  static bool PanelOpen();

  // --- for tests and the panel ---
  // The next showing (or load) of the kind answers so; several queue up.
  static void ScriptShow(AdFormat format, AdShow answer);
  static void ScriptLoad(AdFormat format, AdLoad answer);
  // While held, Initialize does not answer; AnswerInitialize answers it.
  static void HoldInitialize(bool hold);
  static void AnswerInitialize();
  // A reward callback that no showing asked for.
  static void RewardUnasked();
  // "interstitial", "reward", "banner_create", "banner_show", "banner_hide",
  // "banner_destroy", "mrect_show", "mrect_hide", in the order asked.
  static const std::vector<std::string>& Shown();
  static void ClearShown();
  // The frames (engine::Time::FrameCount) at which loads of the kind were asked for.
  static const std::vector<int64_t>& LoadFrames(AdFormat format);
  // The live stand-in, or nullptr.
  static LocalAdNetworkSdk* Current();
  // The panel's close, as its button does.
  void ClosePanel();

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"LocalAdNetworkSdk", &ResetClassState};

 private:
  struct Showing;
  void Show(AdFormat format);
  void Load(AdFormat format);
  void Answer(AdFormat format, AdShow answer);
  void OpenPanel(AdFormat format);

  bool initialised_ = false;
  bool ready_[2] = {false, false};
  InterstitialCallbacks interstitial_;
  RewardedCallbacks rewarded_;
  std::function<void()> initialisedCallback_;
};

}  // namespace platform
