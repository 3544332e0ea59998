/*
 * Runs the daily spin: a day's first spin is free, later ones cost coins, and each kind has its
 * own prize table. A press draws the slot and grants the prize at once; the wheel then merely
 * turns to the slot already drawn, and the result popup follows. shownFree_ is the kind of spin on
 * show, while spinByCoin is the kind of the spin under way and must hold until its result is
 * shown. OnPressSpin locks the buttons and the back key, and waitSpinResult releases them.
 */
#include "live/PopupDailySpinReward.h"

#include "data/DateTimeText.h"
#include "data/ItemEarnedBy.h"
#include "data/PlayerDataManager.h"
#include "data/RewardItemData.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupWidgets.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;
using I = ServerItemIndex;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

void Show(GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

void SetBackKeyOff(bool off) {
  if (Popup* current = PopupManager::Instance()->CurrentPopupObject()) current->DisableBackKey = off;
}

constexpr float kWidth = 500;  // the background reaches 100 past each side on a tall screen
constexpr float kHeight = 960;
constexpr float kWheelRadius = 240;
constexpr float kWheelY = 60;

}  // namespace

// Each row is the reward kind, its count and its weight. The weights add up to 1000, so 330 for
// the 3 coins is 33 percent of the total. The row's index is also its slot on the wheel, and
// OffersDouble names slots by index, so reordering rows means changing it too.
const PopupDailySpinReward::Table& PopupDailySpinReward::itemDataFree() {
  static const Table table{{{I::Coin, 30, 1},
                            {I::BoosterCandyPack, 1, 5},
                            {I::Coin, 10, 14},
                            {I::PreBoosterSimpleBomb, 1, 270},
                            {I::PreBoosterHBomb, 1, 270},
                            {I::BoosterHBomb, 1, 30},
                            {I::Coin, 3, 330},
                            {I::BoosterHammer, 1, 80}}};
  return table;
}

// Same layout as the free table, and its weights add up to 1000 as well: the 100 coins at 1 hold
// 0.1 percent of the total.
const PopupDailySpinReward::Table& PopupDailySpinReward::itemDataPremium() {
  static const Table table{{{I::Coin, 100, 1},
                            {I::BoosterCandyPack, 1, 7},
                            {I::Coin, 20, 12},
                            {I::PreBoosterSimpleBomb, 2, 230},
                            {I::Coin, 3, 350},
                            {I::BoosterHBomb, 2, 30},
                            {I::Coin, 5, 300},
                            {I::BoosterHammer, 1, 70}}};
  return table;
}

bool PopupDailySpinReward::IsFreeSpinDay() {
  return SceneLobby::IsDifferentDay(PlayerDataManager::Instance()->lastRecvDailyBonusDateTime, engine::Clock::Now());
}

// These are the heaviest rows of each table: the two pre-level boosters and the 3 coins on the
// free wheel, the 3 coins on the paid one.
bool PopupDailySpinReward::OffersDouble(int slot, bool byCoin) {
  if (byCoin) return slot == 4;
  return slot == 3 || slot == 4 || slot == 6;
}

const PopupDailySpinReward::Table& PopupDailySpinReward::ActiveTable() const {
  return shownFree_ ? itemDataFree() : itemDataPremium();
}

void PopupDailySpinReward::Start() {
  const engine::DateTime last = PlayerDataManager::Instance()->lastRecvDailyBonusDateTime;
  if (last > engine::Clock::Now())
    engine::Log::Warning("daily spin: the last free spin is stored at " + DateTimeText::Format(last) +
                         ", later than now; the spins stay paid until that day has passed");
  UpdateSpinData();
  if (!DontDestroy) StartPopupTween();
}

void PopupDailySpinReward::UpdateSpinData() {
  // Set before the rest, because ActiveTable chooses the icons and counts by it. While the free
  // spin waits, the close button stays hidden.
  shownFree_ = IsFreeSpinDay();
  Show(ObjsSpinButton[0], shownFree_);
  Show(ObjsSpinButton[1], !shownFree_);
  Show(objCloseButton, !shownFree_);
  if (boardImage != nullptr) boardImage->sprite = boardSprites[shownFree_ ? 0 : 1];
  const Table& table = ActiveTable();
  const UIManager* ui = UIManager::Live();
  for (size_t i = 0; i < table.size(); ++i) {
    if (engine::Image* icon = ImageRewardItems[i])
      icon->sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(static_cast<int>(table[i].rewardIndex)) : "";
    if (engine::Text* label = TextRewardItemValues[i]) label->text = "x " + std::to_string(table[i].rewardCount);
  }
  if (TextRetryCoinCount != nullptr) TextRetryCoinCount->text = "x " + std::to_string(RetryCoinCount);
}

void PopupDailySpinReward::Update() { SpinWheel::FitBackground(BGRectTransform, bgInsetShown_); }

// Draws, charges and grants before the wheel moves, so a popup that goes away in mid-spin does not
// cost the player the prize. On false the selected slot keeps its old value and the caller must
// not start the wheel.
bool PopupDailySpinReward::DrawAndGrant(bool free) {
  const Table& table = free ? itemDataFree() : itemDataPremium();
  std::array<int, MaxItem> weights{};
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = table[i].prob;
  const int slot = SpinWheel::DrawSlot(weights);
  // A negative slot means that nothing was drawn, so nothing is charged or granted.
  if (slot < 0) return false;
  const dailySpinItemData& prize = table[static_cast<size_t>(slot)];
  PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t price = free ? 0 : RetryCoinCount;
  // Read before the purchase, since a coin prize changes the balance too. The consumption event
  // below reports this value less the price, without the prize mixed in.
  const int32_t before = profile->Coin();
  // Told as the prize is granted, while the day of the last free spin is still the one before.
  AppEventManager::Instance()->SendAppEventDailySpinBonusCollected(AppEventManager::m_TempBox.AutoDailyRewardPopup,
                                                                   slot + 1, static_cast<int>(prize.rewardIndex),
                                                                   prize.rewardCount, !free);
  {
    // The prize with its price, or with the day's free spin used up: one write.
    engine::Prefs::Batch batch;
    if (!profile->BuyRewardsWithCoin(price, {RewardItemData(prize.rewardIndex, prize.rewardCount)},
                                     ItemEarnedBy::Daily_Spin_Bonus, -1, true))
      return false;
    // Stays inside the batch: written apart from the prize, an interruption between the two could
    // leave the prize kept and the free spin still open.
    if (free) profile->SetDailyBonusReceived();
    // A failed write is noted but does not stop the spin; the wheel still runs to the drawn prize.
    if (!batch.Commit()) PlayerDataManager::NoteSaveFailed();
  }
  if (!free)
    AppEventManager::Instance()->SendAppEventCoinConsumed(price, -1, before, before - price, CoinCategory::DailySpin,
                                                          "", 0);
  // The wheel's target, read by StopAt once the wheel is up to speed and by waitSpinResult for the
  // prize to show.
  selectedRewardItemDataIndex = slot;
  return true;
}

void PopupDailySpinReward::OnPressSpin() {
  // False from an accepted spin until its result is up, so a second tap cannot draw and charge
  // again.
  if (!enableButton) return;
  // A day that turned while the popup stood open shows its own faces.
  const bool free = IsFreeSpinDay();
  if (free != shownFree_) UpdateSpinData();
  // Kept for the result: a free draw uses up the day, so asking IsFreeSpinDay again afterwards
  // would name the wrong table.
  spinByCoin = !free;
  // Exactly RetryCoinCount coins are enough. With fewer, the coin shop opens and the method leaves
  // before anything is locked, so the player can press again after buying.
  if (spinByCoin && PlayerDataManager::Instance()->Coin() < RetryCoinCount) {
    AppEventManager::m_TempBox.coinCategory = CoinCategory::DailySpin;
    AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    PopupManager::Instance()->OpenPopupShopCoin();
    return;
  }
  // The locks come after the grant, so a refused draw leaves the popup usable as it was.
  if (!DrawAndGrant(free)) return;
  PopupManager::Instance()->DisableBackCloseEvent();
  SetBackKeyOff(true);
  Show(objCloseButton, false);
  enableButton = false;
  const engine::WeakRef<PopupDailySpinReward> self(this);
  // The wheel speeds up, then StopAt brings it to the drawn slot, and only then does the result
  // routine start. Each step looks the popup up again through the weak reference and ends the
  // chain if it is gone.
  wheel.SpinUp([self] {
    PopupDailySpinReward* live = self.Get();
    if (live == nullptr) return;
    live->wheel.StopAt(live->selectedRewardItemDataIndex, live->numOfRotation, live->duration, [self] {
      if (PopupDailySpinReward* done = self.Get()) done->StartRoutine(done->waitSpinResult());
    });
  });
}

engine::Routine PopupDailySpinReward::waitSpinResult() {
  co_await engine::WaitUnscaledSeconds{kResultWaitSeconds};
  // SetBackKeyOff acts on whichever popup is current, so this popup's key is released before the
  // reward popup can take that place.
  SetBackKeyOff(false);
  const int slot = selectedRewardItemDataIndex;
  // Copied from the table the spin was drawn from, chosen by spinByCoin and not by what the popup
  // shows now.
  const dailySpinItemData prize = (spinByCoin ? itemDataPremium() : itemDataFree())[static_cast<size_t>(slot)];
  Popup* opened = PopupManager::Instance()->Open(PopupType::PopupRewardItems, true, {}, {}, {}, false, false, false,
                                                 true);
  // If no reward popup opened, the cast gives null and just the display is lost; the prize was
  // granted at the press.
  if (auto* reward = dynamic_cast<PopupRewardItems*>(opened))
    reward->SetData(prize.rewardIndex, prize.rewardCount, OffersDouble(slot, spinByCoin));
  // After a free spin this turns the wheel and the button to the paid kind. The close button is
  // shown after it, because on a free day, such as when midnight passed during the spin,
  // UpdateSpinData would hide it again.
  UpdateSpinData();
  Show(objCloseButton, true);
  enableButton = true;
}

void PopupDailySpinReward::OnEventClose() {
  // The wheel's tween is stopped before the base class closes the popup, so it does not keep
  // turning a wheel that is going away.
  wheel.StopRouletteTween();
  Popup::OnEventClose();
  const PlayerDataManager* profile = PlayerDataManager::Instance();
  if (profile->PayCount == 0 && profile->CurrentLevelNo >= 50)
    PopupManager::Instance()->Open(PopupType::PopupStarterPack);
  // The lobby's event popups get their look once the spin is out of the way.
  if (SceneLobby::hooks.makeControllerAlertPopup)
    if (auto* lobby = dynamic_cast<SceneLobby*>(SceneControlManager::Instance()->CurrentScene.Get()))
      lobby->_controllerAlertPopup = SceneLobby::hooks.makeControllerAlertPopup();
}

// Builds the widget tree and hands its parts to the popup's fields. Icons, counts and the price
// start empty and are filled by UpdateSpinData, which must run before the popup is of use.
void PopupDailySpinReward::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kWidth, kHeight});
  auto* popup = root.AddComponent<PopupDailySpinReward>();
  const engine::WeakRef<PopupDailySpinReward> self(popup);
  // Makes a button callback from a member function; it does nothing once the popup is gone.
  const auto call = [self](void (PopupDailySpinReward::*op)()) {
    return [self, op] {
      if (PopupDailySpinReward* live = self.Get()) (live->*op)();
    };
  };
  popup->BGRectTransform = w::FillImage("Background", &root, "ui/panel");
  // The background is larger than the popup and must not take the taps itself.
  popup->BGRectTransform->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
  w::TitleRibbon(&root, {0, kHeight / 2 - 40}, {460, 96}, "TextTitle", Text("POPUP_DAILY_SPIN_TITLE"), 44);

  const SpinWheel::View view = SpinWheel::Build(&root, {0, kWheelY}, kWheelRadius, "free");
  popup->wheel.rouletteBody = view.body;
  popup->wheel.selectBar = view.pointer;
  popup->boardImage = view.body->GetComponent<engine::Image>();
  // The wheel's slot i gets the widgets of index i, the same index as in the prize tables, so the
  // slot drawn and the picture under the pointer agree.
  for (int i = 0; i < MaxItem; ++i) {
    GameObject* slot = view.slots[static_cast<size_t>(i)];
    popup->ImageRewardItems[static_cast<size_t>(i)] = w::Icon("ImageRewardItem", slot, {0, 14}, {76, 76}, "");
    popup->TextRewardItemValues[static_cast<size_t>(i)] =
        w::Label("TextRewardItemValue", w::Box("Count", slot, {0, -44}, {110, 110}), "", 28, w::kInk);
  }

  // Both spin buttons share one place, at y -385, and UpdateSpinData shows one of them at a time.
  // Both call OnPressSpin, which works out for itself whether the spin is free.
  popup->ObjsSpinButton[0] = w::PressButton("ButtonSpinFree", &root, {0, -kHeight / 2 + 95}, {320, 110}, "orange",
                                            Text("SPIN_BUTTON_FREE"), 40, call(&PopupDailySpinReward::OnPressSpin))
                                 ->gameObject();
  popup->ObjsSpinButton[1] = w::PressButton("ButtonSpinCoin", &root, {0, -kHeight / 2 + 95}, {320, 110}, "purple", "",
                                            0, call(&PopupDailySpinReward::OnPressSpin))
                                 ->gameObject();
  w::Label("Label", w::Box("Caption", popup->ObjsSpinButton[1], {-50, 0}, {180, 90}),
           "<b>" + Text("SPIN_BUTTON_AGAIN") + "</b>", 36, w::kWhite);
  w::Icon("IconCoin", popup->ObjsSpinButton[1], {68, 0}, {44, 44}, "icon/coin");
  popup->TextRetryCoinCount =
      w::Label("TextRetryCoinCount", w::Box("Price", popup->ObjsSpinButton[1], {122, 0}, {70, 60}), "", 32, w::kWhite);
  popup->ObjsSpinButton[1]->SetActive(false);
  // Sits at x 300, outside the 500 wide body, and stays hidden until UpdateSpinData finds that no
  // free spin is waiting.
  popup->objCloseButton = w::PressButton("ButtonClose", &root, {kWidth / 2 + 50, kHeight / 2 - 50}, {84, 84}, "red",
                                         "X", 40, call(&PopupDailySpinReward::OnEventClose))
                              ->gameObject();
  popup->objCloseButton->SetActive(false);
}
