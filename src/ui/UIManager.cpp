/*
 * Holds the interface parts that outlast a single view: the loading veil, the coin display with
 * its own camera, the coin flights, the back key, and the work due at start, pause and quit. Awake
 * builds the views, and Start runs the delayed start-up routine. The add-coin button is disabled
 * while its chain of popups runs, and OffPopupShopCoin enables it again at the end. Coin flights
 * raise the coin layer over the popups, lock input, and release holdOnUpdateCoin when coins land
 * or the flight ends.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/GameMain.h"
#include "data/DateTimeText.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerItemIndex.h"
#include "data/ServerDataTable.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/IRVManager.h"
#include "foundation/LocalPush.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "foundation/ZorbleGameSettings.h"
#include "net/NetRequestResume.h"
#include "platform/MobileAnalyticsSdk.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/Popup.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIOverlayEffectManager.h"
#include "ui/UpdateCoin.h"
#include "ui/ViewBuild.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kGold{1, 0.82f, 0.25f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Makes a text that fills its parent: the anchors span it fully and the size adds nothing. It
// takes no raycasts, so a tap reaches the button behind it.
engine::Text* Label(GameObject* parent, const std::string& value, int size) {
  GameObject* go = GameObject::Create("Text", parent);
  RectTransform* rect = RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->raycastTarget = false;
  return text;
}

std::string Word(const char* key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// The coin flight's pictures: a golden burst, a coin, a sparkle where it lands.
void BuildCoinBurst(GameObject& root) {
  RectTransform::Of(&root)->SetSizeDelta({220, 220});
  ViewBuild::Picture(&root, "fx/glow", Color{1, 0.85f, 0.3f, 0.8f});
  // The coins stand at x -40, 0 and 40, with the middle one raised by 30.
  for (int i = 0; i < 3; ++i) ViewBuild::Picture(ViewBuild::Box("Coin", &root, {-40.0f + 40.0f * i, (i % 2) * 30.0f}, {70, 70}), "icon/coin");
}
void BuildCoinFly(GameObject& root) {
  RectTransform::Of(&root)->SetSizeDelta({60, 60});
  ViewBuild::Picture(&root, "icon/coin");
}
void BuildCoinArrive(GameObject& root) {
  RectTransform::Of(&root)->SetSizeDelta({110, 110});
  ViewBuild::Picture(&root, "fx/spark", kGold);
}

// Template names outlive one manager, so a manager built later leaves the existing registration
// alone.
void RegisterTemplate(const char* name, void (*build)(GameObject&)) {
  if (!engine::Templates::IsRegistered(name)) engine::Templates::Register(name, build);
}

}  // namespace

std::string UIManager::StoreURL() { return MarketVersionChecker::AndroidUrl() + ZorbleGameSettings::BundleName(); }

// One picture for each ten coins, between 1 and 10: 5 coins give 1, 45 give 4 and 250 give 10.
int UIManager::CoinFlightCount(int getCoin) { return getCoin < 10 ? 1 : std::min(getCoin / 10, 10); }

// Adds up the waits of CoinFlight in their order, so a change to the waits there has to be made
// here too.
double UIManager::CoinFlightSeconds(int coins) {
  return kCoinBurstSeconds + kCoinIntervalSeconds * coins + kCoinTailSeconds;
}

void UIManager::ResetClassState() {
  HasEnteredFreeCoinShop = false;
  holdOnUpdateCoin = false;
  remoteNotificationOpened = false;
  live_.Reset();
}

void UIManager::Awake() {
  live_ = this;
  // Reward icons by server item index (1 coin, 7 hammer, 8 candy pack,
  // 16 shuffle, 17 and 18 line bombs, 19 extra moves, 20 and 21 pre-game bombs).
  SpriteRewardItemType.assign(static_cast<size_t>(ServerItemIndex::Max) - 1, "icon/gift");
  // The table has no entry for index 0, so item n is found at n - 1. Items not set below keep the
  // gift icon.
  auto set = [this](ServerItemIndex index, const char* sprite) {
    SpriteRewardItemType[static_cast<size_t>(index) - 1] = sprite;
  };
  set(ServerItemIndex::Coin, "icon/coin");
  set(ServerItemIndex::BoosterHammer, "icon/hammer");
  set(ServerItemIndex::BoosterCandyPack, "goal/bomb");
  set(ServerItemIndex::BoosterShuffle, "icon/shuffle");
  set(ServerItemIndex::BoosterHBomb, "goal/hbomb");
  set(ServerItemIndex::BoosterVBomb, "goal/vbomb");
  set(ServerItemIndex::PreBoosterPlusMove, "icon/move");
  set(ServerItemIndex::PreBoosterHBomb, "goal/hbomb");
  set(ServerItemIndex::PreBoosterSimpleBomb, "goal/bomb");
  BuildViews();
}

void UIManager::BuildViews() {
  RegisterTemplate(kCoinBurst, &BuildCoinBurst);
  RegisterTemplate(kCoinFly, &BuildCoinFly);
  RegisterTemplate(kCoinArrive, &BuildCoinArrive);
  modalLoading = UIModalLoading::Build(gameObject());
  BuildCoinLayer();
  UIOverlayEffectManager::Build(gameObject());
}

// Builds the coin display once and leaves it hidden; SetCoinCurrencyMenuLayer shows it and places
// it for the scene.
void UIManager::BuildCoinLayer() {
  // Far from every scene, so the coin camera sees only its own canvas.
  GameObject* root = GameObject::Create("CoinCurrencyMenu", gameObject());
  root->SetLocalPosition({0, 40000, 0});
  GameObject* cam = GameObject::Create("CoinCurrencyCamera", root);
  cam->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  // Nothing is cleared, so what the cameras before this one have drawn stays visible around the
  // coins.
  camera->clearFlags = engine::CameraClearFlags::Nothing;
  camera->depth = kCoinDepthUnderPopups;
  CoinCurrencyCamera = camera;

  GameObject* canvasObject = GameObject::Create("CoinCanvas", root);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvasObject->AddComponent<engine::CanvasScaler>();
  RectTransform::Of(canvasObject);

  // The coin display at the top: the first button under the root, where coins land.
  GameObject* display = ViewBuild::Box("ButtonAddCoin", canvasObject, {0, kCoinBarY}, {300, 84});
  RectTransform::Of(display)->SetAnchors({0.5f, 1}, {0.5f, 1});
  ViewBuild::Picture(display, "ui/bar", kWhite, true);
  auto* button = display->AddComponent<engine::Button>();
  const engine::WeakRef<UIManager> self(this);
  // Passes the button stored at the time of the tap, and does nothing when the manager has gone.
  button->onClick.AddListener([self] {
    if (UIManager* live = self.Get()) live->OnPopupShopCoin(live->ButtonAddCoin.Get());
  });
  ButtonAddCoin = button;
  ViewBuild::Picture(ViewBuild::Box("IconCoin", display, {kCoinTarget.x, kCoinTarget.y}, {72, 72}), "icon/coin");
  GameObject* count = ViewBuild::Box("TextCoin", display, {10, 0}, {150, 70});
  engine::Text* countText = Label(count, "0", 40);
  countText->gameObject()->AddComponent<UpdateCoin>();
  ViewBuild::Picture(ViewBuild::Box("IconPlus", display, {115, 0}, {56, 56}), "icon/plus");

  GameObject* freeTag = ViewBuild::Box("ObjFreeShopCoinAlarm", display, {-kCoinTagBelow.x, kCoinTagBelow.y}, {110, 44});
  ViewBuild::Picture(freeTag, "ui/button/red");
  Label(freeTag, "<b>" + Word("COIN_TAG_FREE") + "</b>", 24);
  // Both tags start hidden; StartUp decides which of them to show.
  freeTag->SetActive(false);
  ObjFreeShopCoinAlarm = freeTag;
  GameObject* doubleTag = ViewBuild::Box("ObjDoubleShopCoinAlarm", display, kCoinTagBelow, {110, 44});
  ViewBuild::Picture(doubleTag, "ui/button/purple");
  Label(doubleTag, "<b>" + Word("COIN_TAG_DOUBLE") + "</b>", 24);
  doubleTag->SetActive(false);
  ObjDoubleShopCoinAlarm = doubleTag;

  root->SetActive(false);
}

// Finds the layer through its camera, so the camera must remain a direct child of the layer's
// root. Returns null before the layer is built or once the camera is gone.
GameObject* UIManager::CoinLayerRoot() const {
  engine::Camera* camera = CoinCurrencyCamera.Get();
  return camera != nullptr ? camera->gameObject()->Parent() : nullptr;
}

void UIManager::Start() { StartRoutine(StartUp()); }

void UIManager::Update() {
  // Android delivers the back button as the Escape key; acting on its release gives one call for
  // each press.
  if (engine::Application::IsAndroid() && engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackKey();
}

// Offers the key to the topmost taker: the loading veil swallows it, then an open popup gets it,
// then a scene change blocks it, and only after these does the scene itself react.
void UIManager::OnBackKey() {
  if (IsModalLoading) return;
  PopupManager* popups = PopupManager::Instance();
  if (popups->CurrentPopupType != PopupType::PopupNone) {
    if (Popup* current = popups->CurrentPopupObject()) {
      // A popup that disables the back key still uses it up, so the press does not reach the scene
      // behind.
      if (!current->DisableBackKey) current->OnEventClose();
      return;
    }
  }
  if (SceneControlManager::IsLoadingScene) return;
  switch (SceneControlManager::CurrentSceneType) {
    case SceneType::Lobby:
      popups->Open(PopupType::PopupAppQuitCrossPromotion, true);
      break;
    case SceneType::Game:
      // During bonus time, or once the game is out of play, the key does nothing.
      if (GameMain* game = GameMain::main; game != nullptr && !game->isBonusTime && !game->outOfGame)
        game->OnPressButtonExit();
      break;
    default:
      break;
  }
}

engine::Routine UIManager::StartUp() {
  // Pause and quit handling does nothing until this is set, so it comes before the first wait.
  IsInit = true;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  if (GameObject* tag = ObjDoubleShopCoinAlarm.Get()) tag->SetActive(profile->EnabledDoubleShopCoin);
  // The free-coin tag is considered only when the double offer is off.
  if (!profile->EnabledDoubleShopCoin) {
    const engine::DateTime now = engine::Clock::Now();
    const std::optional<engine::DateTime> last =
        DateTimeText::Parse(engine::Prefs::GetString("LastDailyFreeCoin"), engine::DateTimeKind::Local);
    // A missing or unreadable date counts as yesterday, so the tag can be shown to a player who
    // has never taken the free coins.
    const engine::DateTime lastFree = last.value_or(now.AddDays(-1));
    // Compares calendar days and not elapsed hours: coins taken at 23:50 are due again at 00:10.
    const bool otherDay = lastFree.Date().Ticks() != now.Date().Ticks();
    if (GameObject* tag = ObjFreeShopCoinAlarm.Get()) tag->SetActive(otherDay && !HasEnteredFreeCoinShop);
  }
  co_await engine::WaitSeconds{1.0};

  LocalPush::Init_Notification();
  // Notices scheduled while the app was closed are removed now that the player is here.
  LocalPush::DeleteAllNotification();

  GameObject* checkerObject = GameObject::Create("MarketVersionChecker", gameObject());
  MarketVersionChecker* checker = checkerObject->AddComponent<MarketVersionChecker>();
  VersionChecker = checker;
  checker->Initialize();

  platform::MobileAnalyticsSdk::CheckAndFixDependencies([](platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::Available)
      platform::MobileAnalyticsSdk::CreateDefaultApp();
    else
      engine::Log::Debug("analytics: could not resolve all dependencies: " +
                         platform::MobileAnalyticsSdk::StatusName(status));
  });
}

// --- modal veil

void UIManager::ShowLoading() {
  // The veil is a switch and not a counter: after two calls to ShowLoading, a single HideLoading
  // removes it.
  if (IsModalLoading) return;
  IsModalLoading = true;
  if (UIModalLoading* veil = modalLoading.Get()) veil->FadeIn(nullptr);
}

void UIManager::HideLoading() {
  if (!IsModalLoading) return;
  IsModalLoading = false;
  if (UIModalLoading* veil = modalLoading.Get()) veil->FadeOut(nullptr);
}

// --- coin layer

void UIManager::SetCoinCurrencyMenuLayer(bool isPopupOverLayer) {
  // A test play from the level editor shows no coins.
  if (SceneControlManager::OldSceneType == SceneType::MapTool) return;
  GameObject* root = CoinLayerRoot();
  if (root == nullptr) return;
  if (!root->ActiveSelf()) root->SetActive(true);
  // The camera's depth decides whether the coins are drawn above or below the popups; CoinFlight
  // raises it and lowers it again at its end.
  CoinCurrencyCamera->depth = isPopupOverLayer ? kCoinDepthOverPopups : kCoinDepthUnderPopups;
  const bool inGame = SceneControlManager::CurrentSceneType == SceneType::Game;
  if (engine::Button* display = ButtonAddCoin.Get()) {
    RectTransform* rect = RectTransform::Of(display->gameObject());
    // Anchor 0 is the bottom edge and 1 the top, so the display moves to the bottom during a game.
    const float edge = inGame ? 0.0f : 1.0f;
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->SetAnchoredPosition({0, inGame ? kCoinBarInGameY : kCoinBarY});
  }
  const engine::Vec2 tag = inGame ? kCoinTagAbove : kCoinTagBelow;
  // The free tag takes the negated x, which puts the two tags on opposite sides of the display.
  if (GameObject* free = ObjFreeShopCoinAlarm.Get()) RectTransform::Of(free)->SetAnchoredPosition({-tag.x, tag.y});
  if (GameObject* twice = ObjDoubleShopCoinAlarm.Get()) RectTransform::Of(twice)->SetAnchoredPosition(tag);
}

void UIManager::HideCoinCurrentMenuLayer() {
  if (GameObject* root = CoinLayerRoot()) root->SetActive(false);
}

void UIManager::HideDailyFreeCoinTag() {
  if (GameObject* tag = ObjFreeShopCoinAlarm.Get()) tag->SetActive(false);
}

// --- the add-coin button

namespace {

// Opens a popup that ends the add button's chain when it closes. False when
// no new popup took the close action (none opened, or one of the kind was
// already current and keeps its own): then nothing would let the button go.
bool OpenNew(PopupType type, UIManager::Action closeAction) {
  PopupManager* popups = PopupManager::Instance();
  // Comparing the count before and after this one call tells whether it opened a popup.
  const int before = popups->openedCount;
  popups->Open(type, true, std::move(closeAction));
  return popups->openedCount != before;
}

}  // namespace

// Starts the chain behind the add-coin button, which leads to a connection notice, a wait for the
// store, a starter pack, a season pack or the coin shop. From the moment the button is disabled,
// each path that opens no new popup must end in OffPopupShopCoin, or the button stays dead.
void UIManager::OnPopupShopCoin(engine::Button* addButton) {
  PopupManager* popups = PopupManager::Instance();
  const PopupType current = popups->CurrentPopupType;
  if (current == PopupType::PopupShopCoin || current == PopupType::PopupCoinShop2 ||
      current == PopupType::PopupCoinDoubleShop)
    return;
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Checked before the button is disabled, so this exit has nothing to undo.
  if (IRVManager::CurrentNetStatus() == static_cast<int>(platform::ReachabilityStatus::Offline)) {
    popups->Open(PopupType::PopupConnectionLost);
    return;
  }
  // Remembered because the caller may pass another button than the display's own; OffPopupShopCoin
  // enables whichever is stored here.
  ButtonAddCoin = addButton;
  if (addButton != nullptr) addButton->SetInteractable(false);
  // The routine takes over the rest of the chain and enables the button itself when the store
  // cannot be reached.
  if (!IAPManager::Instance()->IsStoreInitialized) {
    StartRoutine(WaitStoreInit());
    return;
  }
  const PlayerDataManager* profile = PlayerDataManager::Instance();
  const bool onSeasonSpin = current == PopupType::PopupSeansonSpinEventChristmas ||
                            current == PopupType::PopupSeansonSpinEventValentine;
  // The starter pack comes first for a player in a game who has a PayCount of 0 and has reached
  // level 50. On a season spin the season's own pack has priority.
  if (SceneControlManager::CurrentSceneType == SceneType::Game && profile->PayCount == 0 &&
      profile->CurrentLevelNo >= 50 && !onSeasonSpin) {
    const engine::WeakRef<UIManager> self(this);
    if (!OpenNew(PopupType::PopupStarterPack, [self] {
          if (UIManager* live = self.Get()) live->StarterPackCloseEventAfterShopCoinButtonPress();
        }))
      OffPopupShopCoin();
    return;
  }
  // On a season spin: its season's booster pack, whose close opens the coin shop.
  if ((current == PopupType::PopupSeansonSpinEventChristmas && PopupBoosterPack::CheckOpenChristmasPackage()) ||
      (current == PopupType::PopupSeansonSpinEventValentine && PopupBoosterPack::CheckOpenValentinePackage()))
    return;
  StarterPackCloseEventAfterShopCoinButtonPress();
}

// Opens the coin shop, the double one while that offer runs. It is both the direct way to the shop
// and the step after the starter pack closes.
void UIManager::StarterPackCloseEventAfterShopCoinButtonPress() {
  AppEventManager::m_TempBox.coinCategory = CoinCategory::Null;
  AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Popup;
  const PopupType shop = PlayerDataManager::Instance()->EnabledDoubleShopCoin ? PopupType::PopupCoinDoubleShop
                                                                               : PopupType::PopupShopCoin;
  const engine::WeakRef<UIManager> self(this);
  if (!OpenNew(shop, [self] {
        if (UIManager* live = self.Get()) live->OffPopupShopCoin();
      }))
    OffPopupShopCoin();
}

// Ends the chain. The stored button may have been destroyed with its view, in which case there is
// nothing to enable.
void UIManager::OffPopupShopCoin() {
  if (engine::Button* button = ButtonAddCoin.Get()) button->SetInteractable(true);
}

// The free-coin tag is hidden for either value of show; only StartUp can bring it back.
void UIManager::ShowDoubleShopCoinAlarm(bool show) {
  GameObject* tag = ObjDoubleShopCoinAlarm.Get();
  if (tag == nullptr) return;
  tag->SetActive(show);
  HideDailyFreeCoinTag();
}

// Keeps the veil up while the store initializes, for kStoreWaitSeconds at most, and then opens the
// shop or a connection notice.
engine::Routine UIManager::WaitStoreInit() {
  double elapsed = 0;
  ShowLoading();
  co_await engine::NextFrame{};
  IAPManager* store = IAPManager::Instance();
  // Joins an attempt that is already running instead of starting a second one.
  if (!store->Initializing) store->Initialize();
  while (elapsed < kStoreWaitSeconds && store->Initializing) {
    // Unscaled time keeps the limit real even when the game's time is slowed or stopped.
    elapsed += engine::Time::UnscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  HideLoading();
  // A timeout ends here as well, because the store is then still not initialized.
  if (!store->IsStoreInitialized || store->IsStoreInitFailed) {
    OffPopupShopCoin();
    PopupManager::Instance()->Open(PopupType::PopupConnectionLost);
    co_return;
  }
  // Goes straight to the shop, so a player who had to wait is not offered the starter or season
  // pack.
  StarterPackCloseEventAfterShopCoinButtonPress();
}

// --- coin flight

void UIManager::ShowGetCoinEffect(GameObject* parentTransform, Vec2 offset, Action callBack, int getCoin) {
  // With no coins to show, the callback runs at once, without an input lock or a change of layer.
  if (getCoin == 0) {
    if (callBack) callBack();
    return;
  }
  StartRoutine(CoinFlight(parentTransform, offset, std::move(callBack), getCoin));
}

// Runs one whole flight: burst, coins started one after another, a pause for the last to land,
// then the callback. The parent is held weakly because its popup may close at any of the waits.
engine::Routine UIManager::CoinFlight(engine::WeakRef<GameObject> parent, Vec2 offset, Action callBack, int getCoin) {
  // A holder of its own, so another flight or a scene change never turns input on early.
  engine::InputLockHold lock("UIManager.CoinFlight" + std::to_string(++flightCount_));
  ++flightsRunning_;
  // Counted down also when the flight is cut short; the root may be gone by
  // then. A flight cut short, or one whose coins never landed (their popup
  // closed before they started), lets the coin counter go all the same.
  struct Running {
    engine::WeakRef<UIManager> root;
    bool ended = false;
    // Runs at a normal end too, where ended is already true and only the running count is lowered.
    ~Running() {
      if (!ended) holdOnUpdateCoin = false;
      if (UIManager* ui = root.Get()) --ui->flightsRunning_;
    }
  } running{this};

  SetCoinCurrencyMenuLayer(true);
  const int coins = CoinFlightCount(getCoin);
  engine::WeakRef<GameObject> burst;
  // Without a parent there is no burst, but the waits and the callback still follow.
  if (parent.Get() != nullptr) {
    burst = engine::Templates::Instantiate(coinBurstTemplate, parent.Get());
    if (burst.Get() != nullptr) burst->SetLocalPosition({offset.x, offset.y, 0});
  }
  co_await engine::WaitSeconds{kCoinBurstSeconds};
  // Each coin runs as its own routine, so several are in the air together. 45 coins won make four
  // starts.
  for (int i = 0; i < coins; ++i) {
    StartRoutine(OneCoin(parent, offset));
    co_await engine::WaitSeconds{kCoinIntervalSeconds};
  }
  if (burst.Get() != nullptr) GameObject::Destroy(burst.Get());
  co_await engine::WaitSeconds{kCoinTailSeconds};

  // Input is free and the layer is back under the popups before the callback runs, so the callback
  // can open a popup that takes taps.
  lock.Release();
  SetCoinCurrencyMenuLayer(false);
  holdOnUpdateCoin = false;
  // A hold that the callback sets is its own.
  running.ended = true;
  if (callBack) callBack();
}

// Flies one coin from its popup to the coin display and shows a sparkle there. It moves the coin
// to the coin layer first, since the popup and the display are seen by different cameras.
engine::Routine UIManager::OneCoin(engine::WeakRef<GameObject> parent, Vec2 offset) {
  GameObject* root = CoinLayerRoot();
  engine::Button* targetButton = root != nullptr ? root->GetComponentInChildren<engine::Button>() : nullptr;
  // Leaves quietly when either end of the flight is missing; CoinFlight then releases the counter.
  if (targetButton == nullptr || parent.Get() == nullptr) co_return;
  const engine::WeakRef<GameObject> target = targetButton->gameObject();
  const engine::WeakRef<GameObject> coin = engine::Templates::Instantiate(coinFlyTemplate, parent.Get());
  if (coin.Get() == nullptr) co_return;
  coin->SetLocalPosition({offset.x, offset.y, 0});

  // The same spot on screen, seen through the coin camera.
  const Vec3 from = coin->Position();
  Vec3 onCoinLayer = from;
  engine::Camera* popupCamera = PopupManager::Instance()->PopupCamera();
  engine::Camera* coinCamera = CoinCurrencyCamera.Get();
  engine::Canvas* coinCanvas = RectTransform::Of(target.Get())->RootCanvas();
  if (popupCamera != nullptr && coinCamera != nullptr) {
    // The viewport position is the common ground: the popup camera turns the world position into
    // it, and the coin camera turns it back into a world position of its own.
    onCoinLayer = coinCamera->ViewportToWorldPoint(popupCamera->WorldToViewportPoint(from));
  } else if (engine::Canvas* source = RectTransform::Of(coin.Get())->RootCanvas();
             source != nullptr && coinCanvas != nullptr) {
    onCoinLayer = coinCanvas->ScreenToWorld(source->WorldToScreen(from));
  }
  // The parent changes before the position is set, because keeping the old local values would put
  // the coin in the wrong place. Its depth is taken from the display.
  coin->SetParent(target.Get(), false);
  coin->SetPosition({onCoinLayer.x, onCoinLayer.y, target->Position().z});
  SoundSFX::Play(SFXIndex::GetCoinStart);

  // Read after the change of parent, so the curve runs in the display's own coordinates, the ones
  // kCoinTarget is given in.
  const Vec3 start = coin->LocalPosition();
  // The control point lies at the target's x and 50 below the start. A coin starting at y -600 is
  // drawn towards -650 first and then swings up to the display.
  const Vec3 control{kCoinTarget.x, start.y - 50, 0};
  float progress = 0;
  while (progress < 1) {
    // Checked in each frame, as the display and the coin under it can be destroyed during the
    // flight.
    if (coin.Get() == nullptr) co_return;
    coin->SetLocalPosition(Utils::Bezier(progress, start, control, kCoinTarget));
    // Progress grows by the frame's seconds, so a flight lasts about one second of game time.
    progress += static_cast<float>(engine::Time::DeltaTime());
    co_await engine::NextFrame{};
  }
  if (coin.Get() != nullptr) GameObject::Destroy(coin.Get());
  SoundSFX::Play(SFXIndex::GetCoinEnd);
  if (target.Get() == nullptr) co_return;
  const engine::WeakRef<GameObject> arrive = engine::Templates::Instantiate(coinArriveTemplate, target.Get());
  if (arrive.Get() != nullptr) arrive->SetLocalPosition({kCoinTarget.x, kCoinTarget.y, -2});
  // The first coin to land lets the counter run, while the later ones are still on their way.
  holdOnUpdateCoin = false;
  co_await engine::WaitSeconds{kCoinArriveSeconds};
  if (arrive.Get() != nullptr) GameObject::Destroy(arrive.Get());
}

// --- input switch, boosters, sprites

void UIManager::DisableEventSystem() {
  // Takes a single lock however often it is called, so one EnableEventSystem is enough to undo it.
  if (engine::EventSystem::Current() == nullptr || currentEventSystem) return;
  engine::EventSystem::Lock(kEventSystemHolder);
  currentEventSystem = true;
}

void UIManager::EnableEventSystem() {
  if (!currentEventSystem) return;
  currentEventSystem = false;
  // The flag can outlast the lock itself, so the holder is checked before unlocking.
  if (engine::EventSystem::IsLockedBy(kEventSystemHolder)) engine::EventSystem::Unlock(kEventSystemHolder);
}

void UIManager::CancelBooster() {
  if (eventCancelBooster.ListenerCount() > 0) eventCancelBooster.Invoke();
}

// Cancels a booster only while the board reports that it can wait, so a press in the middle of a
// move changes nothing.
void UIManager::CancelBoosterOnIdleBoard() {
  const GameMain* game = GameMain::main;
  if (game == nullptr || !game->CanIWait()) return;
  if (UIManager* ui = Live()) ui->CancelBooster();
}

// Valid indices start at 1, and item 1 is stored in slot 0. Others are logged and give an empty
// name.
std::string UIManager::GetServerRewardItemTypeSprite(int itemIndex) const {
  if (itemIndex < 1 || itemIndex > static_cast<int>(SpriteRewardItemType.size())) {
    engine::Log::Warning("UIManager: no reward icon for item " + std::to_string(itemIndex));
    return "";
  }
  return SpriteRewardItemType[static_cast<size_t>(itemIndex) - 1];
}

// No Android bridge on this machine: no API level.
int UIManager::getSDKInt() { return 0; }

// Maps a notice's number to its text: 3 uses LOCAL_PUSH_3, 250 uses LOCAL_PUSH_TIME_2, and 12 or
// 550 use LOCAL_PUSH_FORTUNE. Numbers outside the ranges, such as 5 or 9, give an empty string.
std::string UIManager::GetLocalPushDesc(int index) {
  std::string key;
  if ((index >= 1 && index <= 4) || (index >= 6 && index <= 8) || index == 13 || index == 14)
    key = "LOCAL_PUSH_" + std::to_string(index);
  else if (index == 12 || (index >= 500 && index <= 599))
    key = "LOCAL_PUSH_FORTUNE";
  else if (index >= 100 && index <= 499)
    key = "LOCAL_PUSH_TIME_" + std::to_string(index / 100);
  else
    return "";
  const std::string text = Word(key.c_str());
  // Elsewhere than on Android the notice starts with a pictograph.
  if (engine::Application::IsAndroid()) return text;
  return "\u2728 " + text;
}

// --- pause, resume, quit

void UIManager::OnApplicationPause(bool pause) {
  if (!IsInit) return;
  if (pause) {
    AppEventManager::m_TempBox.remotePushAs = SessionStartedAs::Resumed;
    // Taken in UTC, so a change of time zone or to summer time while away does not distort the
    // interval.
    appPauseLastTime = engine::Clock::UtcNow();
    IsAppPause = true;
    LocalPush::DeleteAllNotification();
    return;
  }
  // A resume without a recorded pause has no starting time to measure from.
  if (!IsAppPause) return;
  PlayerDataManager::SetSessionStartDateTimeString();
  const double secondsAway = static_cast<double>(engine::Clock::UtcNow().Ticks() - appPauseLastTime.Ticks()) /
                             static_cast<double>(engine::DateTime::kTicksPerSecond);
  const double minutesAway = secondsAway / 60.0;
  // Only an absence of at least the configured session length counts as a new session; a shorter
  // one continues the old session.
  if (minutesAway >= ServerDataTable::Instance()->SessionTimeMinute) {
    PlayerDataManager::Instance()->IsFirstSession = false;
    AppEventManager* analytics = AppEventManager::Instance();
    // The absence is reported in whole hours, so 150 minutes are sent as 2.
    analytics->SendAppEventPlayerSessionStart(static_cast<int>(minutesAway / 60.0), SessionStartedAs::Resumed);
    analytics->SendAppEventPlayerADSource();
    PlayerDataManager::SetSessionEndDateTimeString();
  }
  IsAppPause = false;
  NetRequestResume::Request();
  LocalPush::DeleteAllNotification();

  // 86400 seconds are one day. An opened remote notification asks for the same check after any
  // absence.
  if (remoteNotificationOpened || secondsAway >= 86400.0) {
    // Cleared even when no sync turns out to be due, so one notification triggers one check.
    remoteNotificationOpened = false;
    const SceneType scene = SceneControlManager::CurrentSceneType;
    const bool levelEnded = GameMain::main != nullptr && GameMain::main->isGameResult;
    // A game counts as running only until its result is in, and the title scene is passed
    // separately, so the rule can tell these states apart.
    if (GameDataLoadManager::IsResumeSyncDue(true, secondsAway, scene == SceneType::Game && !levelEnded,
                                             scene == SceneType::Title)) {
      refreshLobby = true;
      GameDataLoadManager::Instance()->StartLoadData();
    }
  }
}

void UIManager::OnApplicationQuit() {
  if (!IsInit) return;
  // A paused app has already removed its notices, so only a quit from the foreground does it here.
  if (!IsAppPause) LocalPush::DeleteAllNotification();
  PlayerDataManager::SetSessionEndDateTimeString();
  // Saving comes last so that preferences changed by the calls above are written too.
  engine::Prefs::Save();
}
