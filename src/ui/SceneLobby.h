#pragma once
// The lobby: every level as a long list of rows of five balls, scrolled so
// that the row of the player's current level is the first shown. Each show
// starts the lobby music, shows the coin layer, opens at most one automatic
// offer, asks the game server for customer-service reward notices and hands
// each one out after the previous one was closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Image.h"
#include "engine/RecyclingScrollList.h"
#include "engine/RectTransform.h"
#include "engine/ResetRegistry.h"
#include "engine/ScrollRect.h"
#include "net/PackageDataUserCSRewardData.h"
#include "ui/PopupType.h"
#include "ui/SceneClass.h"
#include "ui/UILevelBall.h"

namespace engine {
class Scene;
}

class SceneLobby : public SceneClass {
 public:
  static constexpr const char* kName = "Lobby";
  static constexpr const char* KEY_LAST_FACEBOOK_ON_CLICK = "LastFaceBookOnClick";
  // The setting that holds the studio's social page address.
  static constexpr const char* kSocialPageSetting = "SocialPageURL";
  // Room under the list for the banner advert.
  static constexpr float kBannerRoom = 164;
  static constexpr float kRowHeight = 190;

  engine::ScrollRect* LevelBallScrollRect = nullptr;
  engine::RectTransform* RTLevelBallScrollPanel = nullptr;
  engine::RectTransform* RectTrLevelList = nullptr;  // a row: its height is the scroll step
  engine::RecyclingScrollList* scrollView = nullptr;
  engine::RectTransform* iconTargetRect = nullptr;
  engine::Image* initBg = nullptr;
  engine::GameObject* BtnFacebook = nullptr;
  engine::GameObject* ObjNoAdsButton = nullptr;
  int cellCnt = 5;

  // True until the first show of the run has run its second step.
  inline static bool firstLobby = true;

  // Seams for the offers of later subsystems: the daily spin and starter
  // pack open nothing until those exist (the kind asked for is logged).
  inline static std::function<void(PopupType)> openOfferPopup;
  inline static std::function<bool()> starterPackPurchasable;
  inline static std::function<bool()> periodPackOpened;
  // The event popups' controller queues its popup at each show (none yet).
  inline static std::function<void()> queueEventPopup;

  // Registers the scene "Lobby" that builds the lobby view.
  static void Register();
  static void Build(engine::Scene& scene);

  void Start() override;
  void OnEnable() override;
  engine::Routine OnSceneShow() override;
  void OnSceneHideEnd() override;

  // Row count of the list for the level limit.
  int RowCount() const;
  // The ball on show for `level`, or nullptr when its row is not in view.
  UILevelBall* BallOf(int level) const;
  // Puts the row of the current level at the top of the list.
  void ScrollToCurrentLevel();
  // The offer the show opens: the daily spin on the run's first lobby of a
  // new day, else the starter pack when its conditions hold; else none.
  static PopupType AutomaticOfferPopup();
  // The social page button shows when it was last visited on an earlier day.
  void SetFacrBookIcon();
  void SetLevelBallScrollView(bool fullScreen);

  void RefreshCrossPromotionIcon() {}
  void CompletedQXCrossProtmotion() {}
  void OnPressVantrelPromotion() {}
  void OnPressDailySpin();
  void OnClickFaceBookUrl();
  void OnPressNoAds() {}
  void OnPressQXCP() {}

  // The day test of the lobby: `then` lies on an earlier local calendar day
  // than `now`.
  static bool IsDifferentDay(const engine::DateTime& then, const engine::DateTime& now);

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SceneLobby", &ResetClassState};

 private:
  void RequestNotices();
  engine::Routine HandOutNotices(std::vector<PackageDataUserCSRewardData> notices);
  void OpenOffer(PopupType type);
};
