#pragma once
// The lobby: every level as a long list of rows of five balls, scrolled so
// that the row of the player's current level is the first shown. Each show
// starts the lobby music, shows the coin layer, opens at most one automatic
// offer, asks the game server for customer-service reward notices and hands
// each one out after the previous one was closed. A notice is paid once: it
// is marked granted in the grant's own store write, and its read goes again
// at each show until the server answers it. Beside the list: the
// settings button, the once-a-day social page coin, the daily spin, the
// cross-promotion button (hidden until its client holds an icon) and the
// no-ads button (hidden).
// The episode list (items of 20 levels that open into their balls) is built
// but nothing opens it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Image.h"
#include "engine/RecyclingScrollList.h"
#include "engine/RectTransform.h"
#include "engine/ResetRegistry.h"
#include "engine/ScrollRect.h"
#include "foundation/HookState.h"
#include "net/PackageDataUserCSRewardData.h"
#include "ui/PopupType.h"
#include "ui/SceneClass.h"
#include "ui/UILevelBall.h"

namespace engine {
class Scene;
}

// The lobby's side of an event controller (event windows, event icons,
// event popups). The events fill the makers; until then the lobby has none.
class LobbyEventController {
 public:
  virtual ~LobbyEventController() = default;
  virtual void Tick() {}
};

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
  // The cross-promotion button is this icon's parent.
  engine::Image* ImageVantrelCrossPromotionButtonIcon = nullptr;
  // The cross-promotion banner among the episode items.
  engine::GameObject* QXCPBannerListItem = nullptr;
  // The first episode item; later ones are made by `makeEpisodeItem`.
  engine::GameObject* BaseEpisodeListItem = nullptr;
  int cellCnt = 5;
  // Episode items of the episode list, in order.
  std::vector<engine::GameObject*> listObj;

  // The event controllers: the window one made when the root first starts,
  // the icon one at its first show, the popup one anew at every show.
  std::unique_ptr<LobbyEventController> _controllerFirstLobby;
  std::unique_ptr<LobbyEventController> _controllerLobbyIcon;
  std::unique_ptr<LobbyEventController> _controllerAlertPopup;
  static constexpr double kEventIconTick = 0.1;  // seconds
  // A notice grants 1 to this many of an item the profile rewards; any
  // other notice is refused (logged) and still reported read.
  static constexpr int32_t kMaxNoticeCount = 9999;
  // Notices handed out, and reads sent again, at most at one show.
  static constexpr size_t kMaxNoticesAShow = 20;

  // True until the first show of the run has run its second step.
  inline static bool firstLobby = true;

  // What later subsystems add to the lobby (unset until then): the timed
  // events' controllers, the store's word on the starter pack, the period
  // packs' own popup, and the image-based cross-promotion client (off).
  struct Hooks {
    std::function<std::unique_ptr<LobbyEventController>()> makeControllerFirstLobby;
    std::function<std::unique_ptr<LobbyEventController>(engine::RectTransform* iconTarget)> makeControllerLobbyIcon;
    std::function<std::unique_ptr<LobbyEventController>()> makeControllerAlertPopup;
    std::function<bool()> starterPackPurchasable;
    std::function<bool()> periodPackOpened;
    std::function<bool()> qxCrossPromotionEnabled;

    std::vector<HookState> States() const {
      return {HOOK_STATE(makeControllerFirstLobby), HOOK_STATE(makeControllerLobbyIcon),
              HOOK_STATE(makeControllerAlertPopup), HOOK_STATE(starterPackPurchasable),
              HOOK_STATE(periodPackOpened),         HOOK_STATE(qxCrossPromotionEnabled)};
    }
  };
  inline static Hooks hooks;

  // Registers the scene "Lobby" that builds the lobby view.
  static void Register();
  static void Build(engine::Scene& scene);

  void Start() override;
  void OnEnable() override;
  engine::Routine OnSceneShow() override;
  void OnSceneHideEnd() override;

  // Row count of the list for the level limit; the last row takes the
  // levels past the last full one.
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

  // Shows the cross-promotion button when it is switched on and the list
  // client holds a small icon; hides it otherwise.
  void RefreshCrossPromotionIcon();
  // Puts the cross-promotion banner at the episode of the current level.
  void CompletedQXCrossProtmotion();
  void OnPressVantrelPromotion();
  void OnPressDailySpin();
  void OnClickFaceBookUrl();
  void OnPressNoAds() {}
  void OnPressQXCP() {}
  void OnPurchaseSuccessNoAds(const std::string& productId);
  void OnPurchaseFailedNoAds(const std::string& reason);

  // The episode list: one item per 20 levels. Nothing opens it.
  void LoadLevelBallList();
  void OnPressEpisodeListItem(engine::GameObject* item);
  // Makes a later episode item under the list content.
  std::function<engine::GameObject*(engine::GameObject* parent)> makeEpisodeItem;

  // The day test of the lobby: `then` lies on an earlier local calendar day
  // than `now`.
  static bool IsDifferentDay(const engine::DateTime& then, const engine::DateTime& now);

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SceneLobby", &ResetClassState};

 private:
  void RequestNotices();
  // Tells the server the notice is read, once a show; the read stays due
  // until the server answers it.
  void SendRead(int32_t nid);
  // The same for a notice not granted now (granted before, or refused),
  // keeping its read due.
  void ReadAgain(int32_t nid);
  engine::Routine HandOutNotices(std::vector<PackageDataUserCSRewardData> notices);
  void OpenOffer(PopupType type);
  engine::Routine TickEventIcons();
  std::set<int32_t> readsSent_;
};
