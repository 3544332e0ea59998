/*
 * Runs a discount wheel whose result lowers the coin price of one pack. Start picks the wheel's
 * table and the pack; OnPressSpin draws the slot, and the wheel's callbacks lead through EndSpin
 * to waitSpinResult, which charges a retry, writes the first-spin mark and sets
 * saleItemPackCoinPrice, the price OnPressBuyItem takes. enableButton guards both presses: it goes
 * off when a spin starts and comes back once the result is shown, while after a purchase it stays
 * off until the popup closes. BuildBase makes the widgets that Start fills in.
 */
#include "live/PopupSeasonSpinEventBase.h"

#include <algorithm>
#include <utility>

#include "data/BoosterPackType.h"
#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/Utils.h"
#include "level/MapData.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// Show and SetText skip a null part, so a view may leave some widgets out.
void Show(GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

void SetText(engine::Text* label, const std::string& value) {
  if (label != nullptr) label->text = value;
}

int32_t LevelNo() { return MapData::Main() != nullptr ? MapData::Main()->gid : 0; }

bool IsSeasonSpin(PopupType type) {
  return type == PopupType::PopupSeansonSpinEventBlackFriday || type == PopupType::PopupSeansonSpinEventChristmas ||
         type == PopupType::PopupSeansonSpinEventValentine;
}

// The flag goes on the popup that is current at the call; with none open nothing happens.
void SetBackKeyOff(bool off) {
  if (Popup* current = PopupManager::Instance()->CurrentPopupObject()) current->DisableBackKey = off;
}

std::string PercentOff(int discount) { return std::to_string(discount) + "% off"; }

// A period's first booster pack the player has not bought, opened over the
// spin; its close goes on to the coin shop.
bool OpenFirstUnboughtPack(BoosterPackType first, PopupType firstKind, BoosterPackType second,
                           PopupType secondKind) {
  // Each path that reaches Open has assigned kind; with both packs bought the function returns
  // before kind is read, and the caller opens the coin shop instead.
  PopupType kind;
  if (!IsBoosterPackBought(first)) kind = firstKind;
  else if (!IsBoosterPackBought(second)) kind = secondKind;
  else return false;
  PopupManager::Instance()->Open(kind, true, &PopupSeasonSpinEventBase::OpenCoinShop, {}, {}, false, false, false,
                                 true, false, true);
  return true;
}

constexpr float kWidth = 500;  // the background reaches 100 past each side on a tall screen
constexpr float kHeight = 960;
constexpr float kWheelRadius = 170;
constexpr float kWheelY = 140;
// The wheel's lower edge is at 140 - 170 = -30 and the upper edge of the 190-high pack at -130 +
// 95 = -35, which leaves 5 units between them. A change of radius or height here has to keep that
// gap.
constexpr float kPackY = -130;
// The buttons stay above the coin counter, which the level's result shows
// over the popups near the foot of the screen.
constexpr float kButtonsY = -345;

}  // namespace

// The year is part of the key, so a mark set in one year does not count in the next and the first
// offer comes back.
std::string PopupSeasonSpinEventBase::FirstSpinKey(const std::string& eventName) {
  return eventName + std::to_string(engine::Clock::Now().Year());
}

// The cast drops the fraction, so a price that is not whole goes down: 50% off 99 gives 49.5 and
// costs 49.
int32_t PopupSeasonSpinEventBase::DiscountedPrice(int32_t saleCoin, int discount) {
  // In single precision, as the prices always were: 70% off 5 is 1.
  return static_cast<int32_t>(static_cast<float>(100 - discount) / 100.0f * static_cast<float>(saleCoin));
}

// Chooses the offer once per opening. The pack and the wheel's table stay the same through every
// retry, even when the retries take the player's coins below a threshold used here.
void PopupSeasonSpinEventBase::Start() {
  eventEndDateTime = SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEventData::GetCurrentEvent());
  const double left = eventEndDateTime.SecondsSince(engine::Clock::Now());
  // The countdown shows only in the last 24 hours of the period. This is decided here and not
  // again while the popup is open.
  Show(ObjEventRemainTime, left > 0 && left <= 24 * 3600);
  ShowRemainTime();

  Show(ObjsSpinButton[0], true);
  Show(ObjsSpinButton[1], false);
  Show(objCloseButton, false);
  Show(ObjDiscount, false);

  const PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t coins = profile->Coin();
  if (engine::Prefs::GetInt(FirstSpinKey(eventName)) == 0) {
    spinItemData = spinItemDataFirst();
    spinRewardItemData = spinDiscountItemDataFirst();
    rewardItemIndex = 0;
  } else {
    // Exactly 50 coins already counts as the upper table.
    spinItemData = coins < 50 ? spinItemDataUnder50Coin() : spinItemDataOver50Coin();
    const std::vector<SpinDiscountItemData> packs = spinDiscountItemData();
    // Starts from the last pack, the fallback when none gives more coins than the player holds.
    // The loop then takes the first that does: with packs of 100, 300 and 1000 coins, a player
    // with 300 gets the 1000 pack, since 300 is not more than 300. An empty list leaves the index
    // at -1 and the pack without contents.
    rewardItemIndex = static_cast<int>(packs.size()) - 1;
    for (size_t i = 0; i < packs.size(); ++i)
      if (packs[i].rewardCoin > coins) {
        rewardItemIndex = static_cast<int>(i);
        break;
      }
    if (rewardItemIndex >= 0) spinRewardItemData = packs[static_cast<size_t>(rewardItemIndex)];
  }

  for (size_t i = 0; i < MaxItem; ++i) SetText(TextSpinItemDiscountRate[i], PercentOff(spinItemData[i].discount));
  SetText(TextRewardCoin, "x" + std::to_string(spinRewardItemData.rewardCoin));
  const UIManager* ui = UIManager::Live();
  for (size_t i = 0; i < ImageRewardItems.size() && i < TextRewardItems.size(); ++i) {
    // Slots past the end of the pack's list get a default item, so the list may be shorter than
    // the row of slots.
    const RewardItemData item = i < spinRewardItemData.rewardItemDatas.size() ? spinRewardItemData.rewardItemDatas[i]
                                                                              : RewardItemData{};
    if (TextRewardItems[i] != nullptr) Show(TextRewardItems[i]->gameObject()->Parent(), item.value != 0);
    if (item.value == 0) continue;
    if (ImageRewardItems[i] != nullptr)
      ImageRewardItems[i]->sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(item.item_index) : "";
    SetText(TextRewardItems[i], "x" + std::to_string(item.value));
  }
  // Until a spin lands, the pack can be bought at its full price.
  saleItemPackCoinPrice = spinRewardItemData.saleCoin;
  SetText(TextSaleCoin, std::to_string(spinRewardItemData.saleCoin));
  SetText(TextDiscountSaleCoin, std::to_string(spinRewardItemData.saleCoin));
  if (!DontDestroy) StartPopupTween();
}

void PopupSeasonSpinEventBase::ShowRemainTime() {
  // Hidden, it counts nothing.
  if (ObjEventRemainTime != nullptr && !ObjEventRemainTime->ActiveSelf()) return;
  const double left = eventEndDateTime.SecondsSince(engine::Clock::Now());
  // Clamped at zero, so a period that ends while the popup is open shows 0 and not a negative
  // time. The comparison below then limits the label to one write per second shown.
  const int seconds = static_cast<int>(std::max(0.0, left));
  if (seconds == shownRemainSeconds_) return;
  shownRemainSeconds_ = seconds;
  SetText(TextEventRemainTime, Utils::GetTimeFormat(seconds));
}

void PopupSeasonSpinEventBase::Update() {
  ShowRemainTime();
  SpinWheel::FitBackground(BGRectTransform, bgInsetShown_);
  // The coin counter is raised only on the change to a season spin being the current popup, not on
  // every frame. When another popup covers this one coinLayerAbove_ falls back to false, so the
  // counter is raised again on the return.
  const bool above = IsSeasonSpin(PopupManager::Instance()->CurrentPopupType);
  if (above && !coinLayerAbove_)
    if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  coinLayerAbove_ = above;
}

// Fixes the result and its price at the tap, then starts the wheel. Coins are only checked here;
// waitSpinResult takes them after the wheel has stopped.
void PopupSeasonSpinEventBase::OnPressSpin() {
  if (!enableButton) return;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // retryCoinValue starts at 1, so the free spin has to be told apart by retryCount.
  const int32_t price = retryCount == 0 ? 0 : retryCoinValue;
  if (profile->Coin() < price) {
    AppEventManager::m_TempBox.coinCategory = coinCategory;
    PopupManager::Instance()->OpenPopupShopCoin();
    return;
  }
  // Drawn before the wheel turns; the wheel only shows it.
  std::array<int, MaxItem> weights{};
  // The weights keep the order of spinItemData, so the slot drawn is also the index of its
  // discount and of its label on the wheel.
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = spinItemData[i].prob;
  const int drawn = SpinWheel::DrawSlot(weights);
  // Leaves before any state has changed, so the buttons still work when no slot could be drawn.
  if (drawn < 0) return;
  selectedRewardItemDataIndex = drawn;
  spinPrice_ = price;
  PopupManager::Instance()->DisableBackCloseEvent();
  SetBackKeyOff(true);
  Show(objCloseButton, false);
  enableButton = false;
  // The callbacks of the wheel hold a weak reference, as the popup may be destroyed before they
  // run.
  const engine::WeakRef<PopupSeasonSpinEventBase> self(this);
  wheel.SpinUp([self] {
    if (PopupSeasonSpinEventBase* live = self.Get()) live->EndSpin();
  });
}

// Called when the wheel is up to speed: turns it on to the slot drawn at the tap, and starts
// waitSpinResult once it has stopped.
void PopupSeasonSpinEventBase::EndSpin() {
  const engine::WeakRef<PopupSeasonSpinEventBase> self(this);
  wheel.StopAt(selectedRewardItemDataIndex, numOfRotation, duration, [self] {
    if (PopupSeasonSpinEventBase* live = self.Get()) live->StartRoutine(live->waitSpinResult());
  });
}

// Puts the mark in the local store and in the values to sync to the server. It runs on every
// landed spin and on a purchase, so buying without a spin also ends the first offer; setting it
// again changes nothing. Both callers hold a batch open around it.
void PopupSeasonSpinEventBase::SetFirstSpinMark() {
  const std::string key = FirstSpinKey(eventName);
  engine::Prefs::SetInt(key, 1);
  PlayerDataManager::Instance()->dicSyncToServerEtc[key] = 1;
  engine::Prefs::Save();
}

// Settles a landed spin in a fixed order: the charge and the mark are stored first, the effect
// plays next, and the new price and the buttons come last, so no press can act on the old price
// meanwhile.
engine::Routine PopupSeasonSpinEventBase::waitSpinResult() {
  co_await engine::WaitUnscaledSeconds{kResultWaitSeconds};
  // Nothing spends coins while the wheel turns (input is off), so the balance checked at the tap still holds.
  const int discount = spinItemData[static_cast<size_t>(selectedRewardItemDataIndex)].discount;
  {
    // A retry's price and the first-spin mark: one write.
    engine::Prefs::Batch batch;
    if (spinPrice_ > 0) {
      PlayerDataManager* profile = PlayerDataManager::Instance();
      // Read before the charge, because the event reports the balance on both sides of it.
      const int32_t before = profile->Coin();
      if (profile->DecreaseCoin(spinPrice_))
        AppEventManager::Instance()->SendAppEventCoinConsumed(spinPrice_, -1, before, before - spinPrice_,
                                                              coinCategory, "", 0);
      spinPrice_ = 0;
    }
    SetFirstSpinMark();
    if (!batch.Commit()) PlayerDataManager::NoteSaveFailed();
  }
  // Sent before retryCount goes up, so the free spin is reported as 0 and the first paid one as 1.
  AppEventManager::Instance()->SendAppEventSeansonSpinEventCollected(eventName, LevelNo(), retryCount,
                                                                     selectedRewardItemDataIndex,
                                                                     std::to_string(discount) + "% SALE");
  co_await waitSpinResultEffect(discount);
  // Worked out from the full price each time, so discounts do not add up and the latest spin
  // replaces the one before, even when it is worse: a 100-coin pack costs 50 after 50% and 70
  // after a following 30%.
  saleItemPackCoinPrice = DiscountedPrice(spinRewardItemData.saleCoin, discount);
  SetText(TextDiscountSaleCoin, std::to_string(saleItemPackCoinPrice));
  Show(ObjDiscount, true);
  Show(ObjsSpinButton[0], false);
  Show(ObjsSpinButton[1], true);
  Show(objCloseButton, true);
  retryCount += 1;
  // The price of the next spin: after the free one the count is 1 and it costs 1 coin, after the
  // fifth it costs 5, and from the sixth on it stays at 5.
  retryCoinValue = std::min(retryCount, kMaxRetryCoins);
  SetText(TextRetryCoinCount, "x" + std::to_string(retryCoinValue));
  enableButton = true;
  SetText(TextDescription, Text("SEASON_SPIN_EVENT_DESC_RETRY"));
  // The back key comes back; closing by the blocker stays off.
  SetBackKeyOff(false);
}

// Buys the pack at the current price, which is the full one before any spin and the discounted one
// after. A player short of coins is sent to a shop and this popup's state is left as it was.
void PopupSeasonSpinEventBase::OnPressBuyItem() {
  if (!enableButton) return;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t price = saleItemPackCoinPrice;
  if (profile->Coin() < price) {
    // Short of coins: the period's booster packs first, else the coin shop.
    switch (SeasonSpinEventData::GetCurrentEvent()) {
      case SeasonSpinEvent::Christmas:
        if (!CheckOpenChristmasPackage()) OpenCoinShop();
        break;
      case SeasonSpinEvent::Valentine:
        if (!CheckOpenValentinePackage()) OpenCoinShop();
        break;
      default: OpenCoinShop(); break;
    }
    return;
  }
  // Taken before the purchase, since the pack itself adds coins and the balance afterwards would
  // not show what was spent.
  const int32_t before = profile->Coin();
  std::vector<RewardItemData> goods{RewardItemData(ServerItemIndex::Coin, spinRewardItemData.rewardCoin)};
  for (const RewardItemData& item : spinRewardItemData.rewardItemDatas)
    if (item.value != 0) goods.push_back(item);
  {
    // The mark, the price and the goods reach the store in one write.
    engine::Prefs::Batch batch;
    SetFirstSpinMark();
    if (!profile->BuyRewardsWithCoin(price, goods, ItemEarnedBy::CommonEventPack, LevelNo(), true)) return;
    if (!batch.Commit()) PlayerDataManager::NoteSaveFailed();
  }
  // The pack is reported counting from 1, so index 0 is sent as 1.
  AppEventManager::Instance()->SendAppEventCoinConsumed(price, LevelNo(), before, before - price, coinCategory,
                                                        "CommonEventPack", rewardItemIndex + 1);
  // Stays off from here on, which keeps a second tap from buying the pack again while the coins
  // fly; both paths below end in OnEventClose.
  enableButton = false;
  UIManager* ui = UIManager::Live();
  GameObject* from = TextRewardCoin != nullptr ? TextRewardCoin->gameObject()->Parent() : nullptr;
  // Without the UI or a place for the coins to fly from there is no effect whose end could close
  // the popup, so it closes at once.
  if (ui == nullptr || from == nullptr) {
    UIManager::holdOnUpdateCoin = false;
    OnEventClose();
    return;
  }
  const engine::WeakRef<PopupSeasonSpinEventBase> self(this);
  UIManager::holdOnUpdateCoin = true;
  ui->ShowGetCoinEffect(from, {0, 0}, [self] {
    if (PopupSeasonSpinEventBase* live = self.Get()) live->OnEventClose();
  }, spinRewardItemData.rewardCoin);
}

// Stops the wheel before the base class closes the popup, then undoes the raised coin counter from
// Update. The last step goes through UIManager and uses no member of this popup.
void PopupSeasonSpinEventBase::OnEventClose() {
  StopRouletteTween();
  Popup::OnEventClose();
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
}

// Tries the packs in order: with the first bought and the second not, the second opens.
bool PopupSeasonSpinEventBase::CheckOpenChristmasPackage() {
  return OpenFirstUnboughtPack(BoosterPackType::ChristmasPack_1, PopupType::PopupBoosterChristmasPack1,
                               BoosterPackType::ChristmasPack_2, PopupType::PopupBoosterChristmasPack2);
}

bool PopupSeasonSpinEventBase::CheckOpenValentinePackage() {
  return OpenFirstUnboughtPack(BoosterPackType::ValentinePack_1, PopupType::PopupBoosterValentinePack1,
                               BoosterPackType::ValentinePack_2, PopupType::PopupBoosterValentinePack2);
}

// Static and without arguments, so it can also serve as the close callback of a booster pack, when
// the spin popup is not at hand. The fields of m_TempBox are set before the shop opens.
void PopupSeasonSpinEventBase::OpenCoinShop() {
  AppEventManager::m_TempBox.coinCategory = coinCategory;
  PopupType kind = PopupType::PopupShopCoin;
  if (PlayerDataManager::Instance()->EnabledDoubleShopCoin) {
    AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    kind = PopupType::PopupCoinDoubleShop;
  }
  PopupManager::Instance()->Open(
      kind, true,
      [] {
        if (UIManager* ui = UIManager::Live()) ui->OffPopupShopCoin();
      },
      {}, {}, false, false, false, true, false, true);
}

// Fills a popup that BuildView has already added to root. It creates the widgets and stores
// pointers to them; the texts that depend on the offer are left empty for Start.
PopupSeasonSpinEventBase* PopupSeasonSpinEventBase::BuildBase(GameObject& root, PopupSeasonSpinEventBase* popup,
                                                              const std::string& eventName) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kWidth, kHeight});
  popup->eventName = eventName;
  const engine::WeakRef<PopupSeasonSpinEventBase> self(popup);
  // Turns a member function into a button callback that does nothing once the popup is gone.
  const auto call = [self](void (PopupSeasonSpinEventBase::*op)()) {
    return [self, op] {
      if (PopupSeasonSpinEventBase* live = self.Get()) (live->*op)();
    };
  };

  popup->BGRectTransform = w::FillImage("Background", &root, "ui/panel");
  popup->BGRectTransform->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
  w::TitleRibbon(&root, {0, kHeight / 2 - 50}, {460, 96}, "TextTitle", Text("POPUP_SEASON_SPIN_TITLE"), 44);
  popup->ObjEventRemainTime = w::Box("ObjEventRemainTime", &root, {-230, kWheelY + kWheelRadius - 20}, {190, 42});
  popup->ObjEventRemainTime->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  popup->TextEventRemainTime = w::Label("TextEventRemainTime", popup->ObjEventRemainTime, "", 28, w::kWhite);
  popup->TextDescription = w::Label("TextDescription", w::Box("Description", &root, {0, kHeight / 2 - 120}, {640, 40}),
                                    Text("SEASON_SPIN_EVENT_DESC"), 26, w::kInk);

  const SpinWheel::View view = SpinWheel::Build(&root, {0, kWheelY}, kWheelRadius, "season");
  popup->wheel.rouletteBody = view.body;
  popup->wheel.selectBar = view.pointer;
  for (int i = 0; i < MaxItem; ++i) {
    engine::Text* label = w::Label("TextSpinItemDiscountRate", view.slots[static_cast<size_t>(i)], "", 22,
                                   i % 2 == 0 ? engine::Color{1, 1, 1, 1} : w::kInk);
    popup->TextSpinItemDiscountRate[static_cast<size_t>(i)] = label;
  }

  // The pack: its coins, then its items in a row.
  GameObject* pack = w::Box("Pack", &root, {0, kPackY}, {640, 190});
  pack->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  GameObject* coins = w::Box("RewardCoin", pack, {0, 50}, {220, 64});
  w::Icon("IconCoin", coins, {-60, 0}, {56, 56}, "icon/coin");
  popup->TextRewardCoin = w::Label("TextRewardCoin", w::Box("Count", coins, {40, 0}, {130, 60}), "", 36, w::kWhite);
  // Seven slots centred on the pack: x runs from -258 to -258 + 86 * 6 = 258, and a width of 80
  // leaves 6 between neighbours. Start fills no more slots than are made here.
  for (int i = 0; i < 7; ++i) {
    GameObject* slot = w::Box("RewardItem" + std::to_string(i), pack, {-258.0f + 86.0f * static_cast<float>(i), -30},
                              {80, 96});
    popup->ImageRewardItems.push_back(w::Icon("ImageRewardItem", slot, {0, 12}, {62, 62}, ""));
    // The label's parent is the item's whole slot, which an item of none hides.
    engine::Text* count = w::Label("TextRewardItem", slot, "", 24, w::kWhite);
    engine::RectTransform* rect = engine::RectTransform::Of(count->gameObject());
    // Anchored along the slot's foot, the label takes the slot's full width; 30 high and centred
    // 15 up, it covers the lowest 30 units, under the icon.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetSizeDelta({0, 30});
    rect->SetAnchoredPosition({0, 15});
    popup->TextRewardItems.push_back(count);
  }

  // The price: full, and the discounted one once a spin has landed; the buy button beside.
  GameObject* price = w::Box("Price", &root, {150, kButtonsY + 82}, {280, 70});
  w::Icon("IconCoin", price, {-110, 0}, {48, 48}, "icon/coin");
  popup->TextSaleCoin = w::Label("TextSaleCoin", w::Box("Full", price, {-45, 0}, {80, 60}), "", 34, w::kInk);
  popup->ObjDiscount = w::Box("ObjDiscount", price, {70, 0}, {120, 70});
  popup->ObjDiscount->AddComponent<engine::Image>("ui/button/red")->raycastTarget = false;
  // A thin bar at the same x as the full price, made after that label so that it is drawn across
  // it.
  w::Icon("Strike", price, {-45, 0}, {70, 5}, "ui/white")->SetColor({0.8f, 0.1f, 0.1f, 1});
  popup->TextDiscountSaleCoin = w::Label("TextDiscountSaleCoin", popup->ObjDiscount, "", 36, w::kWhite);
  w::PressButton("ButtonBuy", &root, {150, kButtonsY}, {220, 90}, "green", Text("SEASON_SPIN_EVENT_BUY"), 36,
                 call(&PopupSeasonSpinEventBase::OnPressBuyItem));

  // Both spin buttons share one place and one handler. Only one shows at a time: the free one
  // until the first result, the paid one afterwards.
  popup->ObjsSpinButton[0] = w::PressButton("ButtonSpinFree", &root, {-150, kButtonsY + 40}, {290, 110}, "orange",
                                            Text("SPIN_BUTTON_FREE"), 40, call(&PopupSeasonSpinEventBase::OnPressSpin))
                                 ->gameObject();
  popup->ObjsSpinButton[1] = w::PressButton("ButtonSpinRetry", &root, {-150, kButtonsY + 40}, {290, 110}, "purple",
                                            "", 0, call(&PopupSeasonSpinEventBase::OnPressSpin))
                                 ->gameObject();
  w::Label("Label", w::Box("Caption", popup->ObjsSpinButton[1], {-55, 0}, {160, 90}),
           "<b>" + Text("SPIN_BUTTON_AGAIN") + "</b>", 36, w::kWhite);
  w::Icon("IconCoin", popup->ObjsSpinButton[1], {55, 0}, {44, 44}, "icon/coin");
  popup->TextRetryCoinCount =
      w::Label("TextRetryCoinCount", w::Box("Price", popup->ObjsSpinButton[1], {105, 0}, {60, 60}), "x1", 32,
               w::kWhite);
  popup->ObjsSpinButton[1]->SetActive(false);

  // At x = 250 + 50 = 300 with half a width of 42, the button reaches 342, past the 500-wide root.
  // It stays hidden until the first spin has landed.
  popup->objCloseButton = w::PressButton("ButtonClose", &root, {kWidth / 2 + 50, kHeight / 2 - 50}, {84, 84}, "red",
                                         "X", 40, call(&PopupSeasonSpinEventBase::OnEventClose))
                              ->gameObject();
  popup->objCloseButton->SetActive(false);
  return popup;
}
