#pragma once
// The app-lifetime UI root in the persistent scene. It owns what every
// screen shares: the coin layer (its own camera, the coin display with the
// add-coin button and two offer tags), the modal loading veil, the coin
// flight from a popup to the coin display, the app's pause, resume and quit
// handling, the booster-cancel event, the UI input switch and a few shared
// sprites. Its views are built in code when it wakes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/UiEvent.h"
#include "foundation/MonoSingleton.h"
#include "foundation/MarketVersionChecker.h"
#include "ui/UIModalLoading.h"

class UIManager : public MonoSingleton<UIManager> {
 public:
  using Action = std::function<void()>;
  using EventCancelBooster = engine::UiEvent<>;

  // Templates of the coin flight (engine::Templates).
  static constexpr const char* kCoinBurst = "UIManager/CoinBurst";
  static constexpr const char* kCoinFly = "UIManager/CoinFly";
  static constexpr const char* kCoinArrive = "UIManager/CoinArrive";
  // The coin camera's depth over and under the popup camera (10).
  static constexpr float kCoinDepthOverPopups = 13;
  static constexpr float kCoinDepthUnderPopups = 1;
  static constexpr double kCoinBurstSeconds = 0.817;
  static constexpr double kCoinIntervalSeconds = 0.2;
  static constexpr double kCoinTailSeconds = 1.0;
  static constexpr double kCoinArriveSeconds = 0.5;
  // Where coins land, in the target button's space.
  static constexpr engine::Vec3 kCoinTarget{-90, 4, 0};
  // The coin display: at the top of the lobby with its tags below it; in
  // play above the HUD's booster bar (from the bottom) with its tags above
  // it, where it covers none of the HUD's labels nor the popups that show
  // coins (the continue popup and its bundle offer stand above it).
  static constexpr float kCoinBarY = -70;
  static constexpr float kCoinBarInGameY = 190;
  static constexpr engine::Vec2 kCoinTagBelow{120, -44};
  static constexpr engine::Vec2 kCoinTagAbove{120, 44};
  static constexpr const char* kEventSystemHolder = "UIManager";
  // How long the add-coin button waits for the store to start.
  static constexpr double kStoreWaitSeconds = 15;

  inline static bool HasEnteredFreeCoinShop = false;
  inline static bool holdOnUpdateCoin = false;
  inline static bool remoteNotificationOpened = false;

  engine::WeakRef<UIModalLoading> modalLoading;
  engine::WeakRef<engine::Camera> CoinCurrencyCamera;
  engine::WeakRef<engine::Button> ButtonAddCoin;
  std::string spriteBGMaskPortrait;
  bool IsModalLoading = false;
  EventCancelBooster eventCancelBooster;
  // Reward item icons by server item index - 1.
  std::vector<std::string> SpriteRewardItemType;
  std::string FontDefault;
  std::string sprLock = "icon/lock";
  engine::WeakRef<engine::GameObject> ObjFreeShopCoinAlarm;
  engine::WeakRef<engine::GameObject> ObjDoubleShopCoinAlarm;
  bool IsAppPause = false;
  bool IsInit = false;
  std::string coinBurstTemplate = kCoinBurst;
  std::string coinFlyTemplate = kCoinFly;
  std::string coinArriveTemplate = kCoinArrive;
  engine::WeakRef<MarketVersionChecker> VersionChecker;
  bool refreshLobby = false;
  bool shakeSelectedBooster = false;
  engine::DateTime appPauseLastTime;
  // DisableEventSystem holds the input lock.
  bool currentEventSystem = false;

  // The UI root when one exists; never makes one (the level's end and the
  // table sync ask it only when it is there).
  static UIManager* Live() { return live_.Get(); }

  // The store's page of this app.
  static std::string StoreURL();
  // Coins that fly for a gain: 1 below 10, else a tenth of it, at most 10.
  static int CoinFlightCount(int getCoin);
  // How long a flight of `coins` coins lasts, in seconds.
  static double CoinFlightSeconds(int coins);

  void Awake() override;
  void Start() override;
  // The back key, on Android only.
  void Update() override;
  // What the back key does now (the release of Escape on Android).
  void OnBackKey();

  void ShowLoading();
  void HideLoading();
  // Also lays the display out for the scene on show.
  void SetCoinCurrencyMenuLayer(bool isPopupOverLayer);
  void HideCoinCurrentMenuLayer();
  void HideDailyFreeCoinTag();
  // The coin counter's add button: the coin shop (or the double-coin shop),
  // after the store has started and, in a level, the starter pack for a late
  // player who never paid. The button stays off until that chain ends.
  void OnPopupShopCoin(engine::Button* addButton);
  // Opens the coin shop of the moment from the add button.
  void StarterPackCloseEventAfterShopCoinButtonPress();
  // Lets the add button go again.
  void OffPopupShopCoin();
  // Shows or hides the double-coin tag (hiding the free-coin tag).
  void ShowDoubleShopCoinAlarm(bool show);
  // Flies coins from `offset` under `parentTransform` to the coin display;
  // input stays off until the flight ends, then `callBack` runs.
  void ShowGetCoinEffect(engine::GameObject* parentTransform, engine::Vec2 offset, Action callBack, int getCoin);
  void DisableEventSystem();
  void EnableEventSystem();
  void CancelBooster();
  // Puts an armed booster down when a level runs on an idle board: the
  // options and exit buttons do so before their popup opens.
  static void CancelBoosterOnIdleBoard();

  std::string GetServerRewardItemTypeSprite(int itemIndex) const;
  std::string GetLockSprite() const { return sprLock; }
  std::string GetLocalizeFont() const { return FontDefault; }
  static int getSDKInt();
  static bool IsNotchScreen() { return false; }
  static std::string GetLocalPushDesc(int index);

  // The engine's app notices.
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  // The coin layer's root (the coin camera's parent).
  engine::GameObject* CoinLayerRoot() const;
  // Flights under way.
  int CoinFlightsRunning() const { return flightsRunning_; }

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"UIManager", &ResetClassState};

 private:
  void BuildViews();
  void BuildCoinLayer();
  engine::Routine StartUp();
  engine::Routine WaitStoreInit();
  engine::Routine CoinFlight(engine::WeakRef<engine::GameObject> parent, engine::Vec2 offset, Action callBack,
                             int getCoin);
  engine::Routine OneCoin(engine::WeakRef<engine::GameObject> parent, engine::Vec2 offset);

  inline static engine::WeakRef<UIManager> live_;
  int flightCount_ = 0;
  int flightsRunning_ = 0;
};
