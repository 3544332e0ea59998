/*
 * Runs a slot machine popup in which the result is settled first and animated afterwards. A tap
 * enters through OnEventSpin or OnEventFreeSpin and reaches RunSpin, which draws a row from prob,
 * books it and starts the reels. RunSpinRoutine then stops the reels and starts
 * WaitReelMatchEffect, which opens the reward popup and refreshes the view. The flag spinning_
 * blocks a second spin meanwhile, and shownGauge_ trails the stored gauge so that the screen
 * doesn't reveal the new count early. Since prob holds the shares of one table, a change between
 * the free and the paid table calls for SetProb before the next draw.
 */
#include "live/PopupSlotGame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/ItemEarnedBy.h"
#include "data/PlayerDataManager.h"
#include "data/RewardItemData.h"
#include "data/ServerDataTable.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SFXIndex.h"
#include "foundation/SoundSFX.h"
#include "live/HalloweenRecords.h"
#include "live/LiveWidgets.h"
#include "live/SlotGameReel.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupWidgets.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

constexpr float kWidth = 640;
constexpr float kHeight = 960;
constexpr float kPanelY = -40;  // under the coin counter, which stays above the machine
constexpr engine::Color kGold{1, 0.84f, 0.3f, 1};

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// The reward kind each reel symbol stands for, in symbol order.
constexpr ServerItemIndex kSymbolKinds[SlotGameReel::kSymbols] = {
    ServerItemIndex::BoosterShuffle,     ServerItemIndex::BoosterHBomb,     ServerItemIndex::PreBoosterHBomb,
    ServerItemIndex::BoosterHammer,      ServerItemIndex::BoosterCandyPack, ServerItemIndex::Coin,
    ServerItemIndex::BoosterVBomb,       ServerItemIndex::PreBoosterPlusMove, ServerItemIndex::PreBoosterSimpleBomb};

// The kinds a coin row mixes onto its reels.
constexpr ServerItemIndex kCoinCompanions[] = {
    ServerItemIndex::PreBoosterPlusMove, ServerItemIndex::BoosterHammer,    ServerItemIndex::BoosterHBomb,
    ServerItemIndex::BoosterVBomb,       ServerItemIndex::BoosterCandyPack, ServerItemIndex::PreBoosterHBomb,
    ServerItemIndex::PreBoosterSimpleBomb, ServerItemIndex::BoosterShuffle};

// The kinds the reward popup names; a row of any other kind shows as none
// and, like the shuffle, grants nothing.
bool IsKnownKind(int itemIndex) {
  const auto kind = static_cast<ServerItemIndex>(itemIndex);
  return IsCountedItem(kind) || kind == ServerItemIndex::BoosterShuffle;
}

std::string KindSprite(int itemIndex) { return livewidgets::KindSprite(static_cast<ServerItemIndex>(itemIndex)); }

// Compares the state first, so Update can call this every frame without a needless SetActive. A
// null object is ignored.
void Show(GameObject* go, bool shown) {
  if (go != nullptr && go->ActiveSelf() != shown) go->SetActive(shown);
}

// One symbol of the strip.
void PaintSymbol(GameObject* cell, int symbol) { livewidgets::KindIcon("Symbol", cell, {0, 0}, 110, kSymbolKinds[symbol]); }

}  // namespace

// --- tables

int PopupSlotGame::GetImageIndex(int itemIndex) {
  // The position in kSymbolKinds is the symbol number, the same one PaintSymbol looks up, so
  // reordering that table moves both together. Coin, for example, is symbol 5.
  for (int s = 0; s < SlotGameReel::kSymbols; ++s)
    if (static_cast<int>(kSymbolKinds[s]) == itemIndex) return s;
  return 1;  // any other kind shows the horizontal bomb's symbol
}

std::string PopupSlotGame::GetAppEventCoinResultName(int itemIndex) {
  // These strings go out with the coin event and don't all follow the enum: the candy pack is sent
  // as "Bomb" and the plus-move booster as "BoosterMove3". A kind without a case leaves the bare
  // prefix.
  std::string name = "HalloweenSlot : ";
  switch (static_cast<ServerItemIndex>(itemIndex)) {
    case ServerItemIndex::Coin: return name + "Coin";
    case ServerItemIndex::BoosterHammer: return name + "Hammer";
    case ServerItemIndex::BoosterCandyPack: return name + "Bomb";
    case ServerItemIndex::BoosterShuffle: return name + "Shuffle";
    case ServerItemIndex::BoosterHBomb: return name + "HBomb";
    case ServerItemIndex::BoosterVBomb: return name + "VBomb";
    case ServerItemIndex::PreBoosterPlusMove: return name + "BoosterMove3";
    case ServerItemIndex::PreBoosterHBomb: return name + "BoosterHVBomb";
    case ServerItemIndex::PreBoosterSimpleBomb: return name + "BoosterBomb";
    default: return name;
  }
}

std::vector<int> PopupSlotGame::ReelSymbols(const PacketDataSpecEventReward& row) {
  // A row that isn't coins shows its symbol on all three reels, whatever its amount.
  const int kind = GetImageIndex(row.item_index);
  if (row.item_index != static_cast<int>(ServerItemIndex::Coin)) return {kind, kind, kind};
  // The other kinds in an order of one cosmetic key each.
  std::vector<std::pair<float, ServerItemIndex>> keyed;
  // Sorting by random keys shuffles the kinds, so the two taken from the front always differ and a
  // small coin row can't show a matching pair by chance.
  for (ServerItemIndex other : kCoinCompanions) keyed.emplace_back(engine::Random::Cosmetic().Value(), other);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int first = GetImageIndex(static_cast<int>(keyed[0].second));
  const int second = GetImageIndex(static_cast<int>(keyed[1].second));
  // The number of coin symbols grows with the amount: 5 coins show one coin and two other kinds,
  // 10 to 49 show two coins and one other, and 50 or more show three.
  if (row.item_amount < 10) return {kind, first, second};
  if (row.item_amount < 50) return {kind, kind, first};
  return {kind, kind, kind};
}

PacketDataSpecEventReward PopupSlotGame::GetReward(int index) const {
  const std::vector<PacketDataSpecEventReward>& rows = HalloweenRewardRows();
  // An empty list and a negative index give the blank row too, so callers needn't check first.
  if (index < 0 || index >= static_cast<int>(rows.size())) return {};
  return rows[static_cast<size_t>(index)];
}

int64_t PopupSlotGame::TotalProb(int tableType) const {
  // Skips weights of zero or less just as SetProb does; if the two filters differed, the shares
  // would no longer add up to 1. The sum is 64 bits wide to leave room for large weights.
  int64_t total = 0;
  for (const PacketDataSpecEventReward& row : HalloweenRewardRows())
    if (row.table_type == tableType && row.prob > 0) total += row.prob;
  return total;
}

int PopupSlotGame::CurrentTableType() const {
  // Without a user record the paid table applies.
  const UserLocalHalloweenTime* user = HalloweenUser();
  return user != nullptr && user->IsFreeSpin ? 1 : 2;
}

void PopupSlotGame::SetProb() {
  // Cleared before the early return, so a table without weights leaves prob empty, which RunSpin
  // takes as a reason to refuse. The same return keeps the division below from dividing by zero.
  prob.clear();
  const int table = CurrentTableType();
  const int64_t total = TotalProb(table);
  if (total <= 0) return;
  const std::vector<PacketDataSpecEventReward>& rows = HalloweenRewardRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row of no weight can never be drawn; one below zero counts as none.
    if (rows[i].table_type != table || rows[i].prob <= 0) continue;
    // Weights of 30, 50 and 20 become shares of 0.3, 0.5 and 0.2. The value stored is the position
    // in the whole reward list, not within the table, because GetReward indexes the whole list.
    prob.push_back(ProportionValue<>::Create(static_cast<double>(rows[i].prob) / static_cast<double>(total),
                                             static_cast<int>(i)));
  }
}

// --- start and close

void PopupSlotGame::Start() {
  Popup::Start();
  // BuildView leaves the glow active, so it has to be hidden here before the first spin.
  Show(ObjReelMatchEffect, false);
  const UserLocalHalloweenTime* user = HalloweenUser();
  const bool freeSpin = user != nullptr && user->IsFreeSpin;
  // Must be read before UpdateLuckyGauge and SetButtons, which work from this copy and not from
  // the stored gauge.
  shownGauge_ = PlayerDataManager::Instance()->SlotLuckyGaugeValue;
  SetProb();
  Show(objFreeSpinTimer, !freeSpin);
  UpdateLuckyGauge();
  SetButtons();
  for (const PayTableItem& item : listPayTables) {
    // A label past the end of the list keeps the empty text and hidden icon it was built with.
    if (item.itemIndex < 0 || item.itemIndex >= static_cast<int>(HalloweenRewardRows().size())) continue;
    const PacketDataSpecEventReward row = GetReward(item.itemIndex);
    if (item.txt != nullptr) item.txt->text = "x" + std::to_string(row.item_amount);
    if (item.icon != nullptr) {
      item.icon->sprite = KindSprite(row.item_index);
      // A kind without a sprite name hides the icon.
      item.icon->gameObject()->SetActive(!item.icon->sprite.empty());
    }
  }
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  if (ServerDataTable::Instance()->HalloweenAutoPopup == 2) OpenShopPopup();
  // Ticks until the user record is missing, keeping the countdown and the free button up to date.
  StartRoutine(CheckTime());
  AdNetworkManager::Instance()->HideBanner();
}

void PopupSlotGame::OnEventClose() {
  // Start hid the banner; it comes back here just for the lobby, so closing the machine in any
  // other scene leaves it hidden.
  if (SceneControlManager::CurrentSceneType == SceneType::Lobby) AdNetworkManager::Instance()->ShowBanner();
  Popup::OnEventClose();
  UIManager* ui = UIManager::Live();
  if (ui == nullptr) return;
  // Start switched the coin layer on. The game scene hides it altogether, while other scenes
  // switch it back with false.
  if (SceneControlManager::CurrentSceneType == SceneType::Game)
    ui->HideCoinCurrentMenuLayer();
  else
    ui->SetCoinCurrencyMenuLayer(false);
}

void PopupSlotGame::ActionRewardClosed() {
  // WaitReelMatchEffect hands this method to the reward popup as a callback, so that the coin
  // counter returns over the machine.
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
}

void PopupSlotGame::Update() {
  // The machine hides under the sale, the shop and the reward popup.
  Show(ObjView, PopupManager::Instance()->CurrentPopupType == PopupType::PopupSlotGame);
}

// --- the view's state

void PopupSlotGame::UpdateLuckyGauge() {
  // Draws shownGauge_, so a call during a spin would still show the count from before the tap.
  if (sliderLuckyGauge != nullptr) sliderLuckyGauge->SetValue(static_cast<float>(shownGauge_));
  if (textLucyGaugeValue != nullptr)
    textLucyGaugeValue->text = std::to_string(shownGauge_) + "/" + std::to_string(MAX_LUCKY_GAUGE);
  if (const ServerDataHalloween* server = HalloweenServer(); server != nullptr && textSpinCost != nullptr)
    textSpinCost->text = std::to_string(server->costCoin);
  const bool lucky = shownGauge_ == MAX_LUCKY_GAUGE;
  Show(ObjLucySlotMachine, lucky);
  // Plays on every call with a full gauge, which includes opening the popup when ten counts are
  // already stored.
  if (lucky) SoundSFX::Play(SFXIndex::SlotGameLuckySlot);
}

void PopupSlotGame::SetButtons() {
  const UserLocalHalloweenTime* user = HalloweenUser();
  // Either source of a free spin brings up the same button. The gauge is the shown one, so the
  // button changes together with the bar.
  const bool free = (user != nullptr && user->IsFreeSpin) || shownGauge_ == MAX_LUCKY_GAUGE;
  Show(ObjButtonFreeSpin, free);
  Show(ObjButtonSpin, !free);
}

engine::Routine PopupSlotGame::CheckTime() {
  // The first pass skips the refresh below because Start has just done the same work.
  for (bool first = true;; first = false) {
    UserLocalHalloweenTime* user = HalloweenUser();
    if (user == nullptr) co_return;
    const bool freeSpin = user->IsFreeSpin;
    // A new UTC date gave the free spin back while the machine is open.
    if (!first && !spinning_ && ObjButtonFreeSpin != nullptr && !ObjButtonFreeSpin->ActiveSelf() && freeSpin) {
      // The free spin's return moves CurrentTableType from 2 to 1, so the shares are rebuilt along
      // with the buttons.
      SetProb();
      Show(objFreeSpinTimer, false);
      SetButtons();
    }
    const std::string text = user->GetRemainFreeTimeToString();
    if (!text.empty()) {
      // The loop ticks ten times a second, far more often than a text in seconds changes, so an
      // equal text isn't assigned again.
      if (textTimer != nullptr && textTimer->text != text) textTimer->text = text;
    } else {
      Show(objFreeSpinTimer, false);
    }
    co_await engine::WaitSeconds{kTimerTickSeconds};
  }
}

// --- coins short

void PopupSlotGame::OpenShopPopup() {
  PopupManager* popups = PopupManager::Instance();
  const UserLocalHalloweenTime* user = HalloweenUser();
  // The category is written before either popup opens, so it is already in place when that popup
  // starts.
  if (user != nullptr && user->IsSpecialShop) {
    AppEventManager::m_TempBox.coinCategory = CoinCategory::Halloween_Slot;
    popups->Open(PopupType::PopupSlotSale, true, {}, {}, {}, false, false, false, false, false, true);
  } else {
    AppEventManager::m_TempBox.coinCategory = CoinCategory::Halloween_Event;
    popups->OpenPopupShopCoin();
  }
  // The first close raised after this brings the coin counter back over the
  // machine when a shop or the sale closed; then the handler goes.
  auto id = std::make_shared<int>(0);
  *id = popups->eventPoupClose.AddListener([id](PopupType closed) {
    if (closed == PopupType::PopupCoinDoubleShop || closed == PopupType::PopupCoinShop2 ||
        closed == PopupType::PopupShopCoin || closed == PopupType::PopupSlotSale)
      if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
    // The listener needs its own number to remove itself, but AddListener returns it only after
    // the lambda has been made. The shared int bridges this: it is filled in by the assignment
    // above and read here at the first close. Nothing of the machine is captured, so this also
    // works after the machine is gone.
    PopupManager::Instance()->eventPoupClose.RemoveListener(*id);
  });
}

// --- spins

void PopupSlotGame::OnEventSpin() {
  if (spinning_) return;
  const ServerDataHalloween* server = HalloweenServer();
  if (server == nullptr) return;
  const int32_t cost = server->costCoin;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // Read before RunSpin, which takes the price and adds the reward at once. With 100 coins and a
  // cost of 10 the event reports 100 and 90, even if the spin itself won coins.
  const int32_t before = profile->Coin();
  if (before < cost) {
    OpenShopPopup();
    return;
  }
  // Kept for WaitReelMatchEffect, which reports the kind of spin long after the tap.
  IsFreeSpinAction = false;
  // The event below needs the row that RunSpin stores in reward, and a refused spin must not
  // report spent coins.
  if (!RunSpin(cost)) return;
  AppEventManager::Instance()->SendAppEventCoinConsumed(cost, 0, before, before - cost, CoinCategory::Halloween_Slot,
                                                        GetAppEventCoinResultName(reward.item_index),
                                                        reward.item_amount);
}

void PopupSlotGame::OnEventFreeSpin() {
  if (spinning_) return;
  const UserLocalHalloweenTime* user = HalloweenUser();
  const bool dailyFree = user != nullptr && user->IsFreeSpin;
  // Only the day's free spin or a full gauge spins for nothing.
  if (!dailyFree && PlayerDataManager::Instance()->SlotLuckyGaugeValue != MAX_LUCKY_GAUGE) return;
  IsFreeSpinAction = true;
  // The result can be ignored: no coins are spent, so there is no coin event to send or hold back.
  RunSpin(0);
}

bool PopupSlotGame::RunSpin(int32_t price) {
  if (prob.empty()) {
    engine::Log::Warning("slot machine: reward table " + std::to_string(CurrentTableType()) +
                         " has no row with a weight; the spin is refused");
    return false;
  }
  // What comes back is a position in the whole reward list, as stored by SetProb.
  const int position = ProportionValue<>::ChooseByRandom(prob);
  reward = GetReward(position);
  // Zero stands for no known reward from here on. The raw row stays in reward, which the reels and
  // the events use.
  const int rewardIndex = IsKnownKind(reward.item_index) ? reward.item_index : 0;
  const int32_t rewardValue = reward.item_amount;

  // The price, the reward, the used free spin and the gauge: one write.
  PlayerDataManager* profile = PlayerDataManager::Instance();
  UserLocalHalloweenTime* user = HalloweenUser();
  {
    // Everything that a spin changes in the store happens between here and Commit, so that it
    // lands as one write.
    engine::Prefs::Batch oneWrite;
    // Comes first in the batch, so a refusal returns before the free spin or the gauge is touched.
    if (!profile->BuyRewardsWithCoin(price, {RewardItemData(rewardIndex, rewardValue)}, ItemEarnedBy::HalloweenEvent,
                                     1, true))
      return false;
    // Only a spin without a price takes the day's free one (it may come back at midnight under a paid tap).
    usedDailyFreeSpin_ = price == 0 && user != nullptr && user->IsFreeSpin;
    // The flag also outlives this block: WaitReelMatchEffect reads it after the reels to show the
    // timer and switch tables.
    if (usedDailyFreeSpin_) user->UpdateFreeSpin(false);
    // The spin that starts on a full gauge is the lucky one: it counts as the first of the next ten.
    const int32_t gauge = profile->SlotLuckyGaugeValue >= MAX_LUCKY_GAUGE ? 0 : profile->SlotLuckyGaugeValue;
    // Free and paid spins both add one. A stored 9 becomes 10 and makes the next spin free; a
    // stored 10 restarts from 0 and is saved as 1.
    profile->SlotLuckyGaugeValue = std::min(MAX_LUCKY_GAUGE, gauge + 1);
    profile->SaveSlotGameData();
    // A failed write is noted, but the spin still goes on to its animation.
    if (!oneWrite.Commit()) PlayerDataManager::NoteSaveFailed();
  }

  SoundSFX::Play(SFXIndex::SlotGameStart);
  // ReelSymbols returns three symbols on each of its paths, one for each reel, so the indexing
  // below stays in range.
  resultRealValue = ReelSymbols(reward);
  for (int i = 0; i < kReels; ++i)
    if (SlotGameReel* reel = slotGameReels[static_cast<size_t>(i)]) reel->StartSpin(resultRealValue[static_cast<size_t>(i)]);
  // Set before the routine starts, because the routine's own cleanup is what clears it again.
  spinning_ = true;
  StartRoutine(RunSpinRoutine(rewardIndex, rewardValue));
  return true;
}

engine::Routine PopupSlotGame::RunSpinRoutine(int rewardIndex, int32_t rewardValue) {
  // Input is off until this routine ends, however it ends.
  engine::InputLockHold input(kSpinHolder);
  // The destructor runs when the routine finishes and also when its frame is destroyed halfway, so
  // spinning_ can't stay stuck. The weak reference covers the case that the popup is gone by then.
  struct SpinEnds {
    engine::WeakRef<PopupSlotGame> popup;
    ~SpinEnds() {
      if (PopupSlotGame* live = popup.Get()) live->spinning_ = false;
    }
  } spinEnds{engine::WeakRef<PopupSlotGame>(this)};

  // The stops are asked for about 0.8, 1.6 and 2.4 seconds after the start, from the first reel to
  // the last.
  for (SlotGameReel* reel : slotGameReels) {
    co_await engine::WaitSeconds{kReelStopGapSeconds};
    if (reel != nullptr) reel->StopSpin();
  }
  // StopSpin doesn't bring a reel to rest at once, so each one is polled until it reports its
  // result.
  for (SlotGameReel* reel : slotGameReels)
    while (reel != nullptr && !reel->isResult) co_await engine::NextFrame{};
  co_await engine::WaitSeconds{kSettleSeconds};
  // Runs beside this routine, which goes on to hold the input. For a known reward the effect takes
  // 0.6 of the 1.0 seconds, so the reward popup opens about 0.4 seconds before input returns.
  StartRoutine(WaitReelMatchEffect(rewardIndex, rewardValue));
  // The copy catches up with the gauge booked at the tap, in time for UpdateLuckyGauge at the end
  // of the effect.
  shownGauge_ = PlayerDataManager::Instance()->SlotLuckyGaugeValue;
  co_await engine::WaitSeconds{rewardIndex != 0 ? kInputBackSeconds : kInputBackNoRewardSeconds};
}

engine::Routine PopupSlotGame::WaitReelMatchEffect(int rewardIndex, int32_t rewardValue) {
  Show(ObjReelMatchEffect, true);
  SoundSFX::Play(SFXIndex::SlotGameReward);
  co_await engine::WaitSeconds{kMatchEffectSeconds};
  Show(ObjReelMatchEffect, false);

  // The tap booked the reward already, so "before" is the balance less a coin reward.
  const int32_t coins = PlayerDataManager::Instance()->Coin();
  // If 30 coins were won and the balance is now 130, the event gets 100 and 130. For any other
  // reward both numbers are the same.
  const bool coinReward = rewardIndex == static_cast<int>(ServerItemIndex::Coin);
  // A popup opened without this payload is reported as opened automatically.
  const auto* payload = Data<PopupDataHalloweenSlot>();
  AppEventManager::Instance()->SendAppEventHalloweenSlot(
      coinReward ? coins - rewardValue : coins, coins,
      payload != nullptr ? eHalloweenSlotAccessed::ICON : eHalloweenSlotAccessed::AUTOMATIC, reward.item_index,
      reward.item_amount,
      IsFreeSpinAction ? eHalloweenSpinType::Free : eHalloweenSpinType::Coin);

  // What the tap booked, shown: the reward popup flies the coins in.
  const engine::WeakRef<PopupSlotGame> self(this);
  // The callback holds the machine weakly, since the reward popup may close after the machine has
  // been destroyed.
  Popup* opened = PopupManager::Instance()->Open(
      PopupType::PopupRewardItems, true,
      [self] {
        if (PopupSlotGame* live = self.Get()) live->ActionRewardClosed();
      },
      {}, {}, false, false, false, false, false, true);
  // The cast gives null for a failed open as well as for another popup type, so neither receives
  // data.
  if (auto* shown = dynamic_cast<PopupRewardItems*>(opened)) {
    const auto kind = static_cast<ServerItemIndex>(rewardIndex);
    if (kind == ServerItemIndex::PreBoosterPlusMove)
      shown->SetData(true, kind, rewardValue, 3, false);
    else
      shown->SetData(kind, rewardValue, false);
  }
  // With the day's free spin used, CurrentTableType gives the paid table, and the next draw needs
  // its shares.
  if (usedDailyFreeSpin_) {
    Show(objFreeSpinTimer, true);
    SetProb();
  }
  // Both calls read shownGauge_, which RunSpinRoutine refreshed while the effect was playing.
  UpdateLuckyGauge();
  SetButtons();
}

// --- the view

void PopupSlotGame::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kWidth, kHeight});
  auto* popup = root.AddComponent<PopupSlotGame>();
  const engine::WeakRef<PopupSlotGame> self(popup);
  // Turns a method into a button callback. It holds the popup weakly, so a press that arrives
  // after the popup is destroyed does nothing.
  const auto call = [self](void (PopupSlotGame::*op)()) {
    return [self, op] {
      if (PopupSlotGame* live = self.Get()) (live->*op)();
    };
  };

  GameObject* view = w::Box("ObjView", &root, {0, kPanelY}, {kWidth, kHeight});
  popup->ObjView = view;
  w::FillImage("Background", view, "ui/panel");
  w::TitleRibbon(view, {0, kHeight / 2 - 20}, {460, 96}, "TextTitle", Text("POPUP_SLOT_GAME_TITLE"), 44);
  w::PressButton("ButtonClose", view, {kWidth / 2 - 40, kHeight / 2 - 40}, {84, 84}, "red", "X", 40,
                 call(&PopupSlotGame::OnEventClose));

  // The lucky decoration over the reels.
  GameObject* lucky = w::Box("ObjLucySlotMachine", view, {0, 350}, {420, 60});
  w::FillImage("Ribbon", lucky, "ui/button/purple")->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
  w::Label("TextLucky", lucky, "<b>" + Text("POPUP_SLOT_GAME_LUCKY") + "</b>", 32, kGold);
  for (float x : {-185.0f, 185.0f}) w::Icon("Star", lucky, {x, 0}, {56, 56}, "icon/star");
  // Stays hidden until UpdateLuckyGauge finds the gauge full.
  lucky->SetActive(false);
  popup->ObjLucySlotMachine = lucky;

  // The three reels in their frame, and the win effect over them.
  GameObject* frame = w::Box("Reels", view, {0, 185}, {560, 250});
  frame->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  // At rest before the first spin: a coin, a hammer and a candy pack, so no line reads as a win.
  constexpr int kRestingSymbols[kReels] = {5, 3, 4};
  // The reels sit at x = -175, 0 and 175. At a width of 160 this leaves gaps of 15 and keeps the
  // outer edges, at 255, inside the frame's half width of 280.
  for (int i = 0; i < kReels; ++i) {
    SlotGameReel* reel =
        SlotGameReel::BuildView(frame, {-175.0f + 175.0f * static_cast<float>(i), 0}, {160, 210}, PaintSymbol);
    reel->SetSymbol(kRestingSymbols[i]);
    popup->slotGameReels[static_cast<size_t>(i)] = reel;
  }
  engine::Image* glow = w::Icon("ObjReelMatchEffect", view, {0, 185}, {640, 330}, "fx/glow");
  glow->SetColor({1, 0.85f, 0.3f, 0.85f});
  popup->ObjReelMatchEffect = glow->gameObject();

  // The pay table: the rows at the first list positions, in two lines.
  for (int i = 0; i < kPayTableItems; ++i) {
    // Four columns at -225, -75, 75 and 225; item 5, for instance, lands in the second column of
    // the lower line.
    const float x = -225.0f + 150.0f * static_cast<float>(i % 4);
    const float y = i < 4 ? 0.0f : -90.0f;
    GameObject* item = w::Box("PayTableItem" + std::to_string(i + 1), view, {x, y}, {140, 80});
    item->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
    PayTableItem pay;
    // A position in the reward list, not a reward kind. Start uses it to look up the amount and
    // the icon.
    pay.itemIndex = i;
    pay.icon = w::Icon("Icon", item, {-34, 0}, {56, 56}, "");
    pay.icon->gameObject()->SetActive(false);
    pay.txt = w::Label("Text", w::Box("Amount", item, {30, 0}, {76, 56}), "", 28, w::kWhite);
    popup->listPayTables.push_back(pay);
  }

  // The lucky gauge.
  GameObject* gauge = w::Box("SliderLuckyGauge", view, {-20, -190}, {440, 40});
  gauge->AddComponent<engine::Image>("ui/bar")->raycastTarget = false;
  GameObject* fill = w::Box("Fill", gauge, {0, 0}, {0, 0});
  // Both anchors start at the left edge, so the bar is empty until the slider gets a value.
  engine::RectTransform::Of(fill)->SetAnchors({0, 0}, {0, 1});
  fill->AddComponent<engine::Image>("ui/bar/fill")->raycastTarget = false;
  auto* slider = gauge->AddComponent<engine::Slider>();
  slider->fillRect = engine::RectTransform::Of(fill);
  // One step of the slider is one count of the gauge, so shownGauge_ can be passed in unscaled.
  slider->SetMaxValue(static_cast<float>(MAX_LUCKY_GAUGE));
  slider->SetWholeNumbers(true);
  // The bar just displays the gauge; a drag must not move it.
  slider->SetInteractable(false);
  popup->sliderLuckyGauge = slider;
  popup->textLucyGaugeValue = w::Label("TextLucyGaugeValue", gauge, "", 28, w::kWhite);
  w::Icon("Star", view, {240, -190}, {64, 64}, "icon/star");

  // The spin buttons: the paid one with its price, or the free one.
  engine::Button* spin = w::PressButton("ButtonSpin", view, {0, -300}, {340, 116}, "green", "", 0,
                                        call(&PopupSlotGame::OnEventSpin));
  w::Label("Caption", w::Box("Caption", spin->gameObject(), {-50, 0}, {180, 80}),
           "<b>" + Text("POPUP_SLOT_GAME_SPIN") + "</b>", 42, w::kWhite);
  w::Icon("IconCoin", spin->gameObject(), {62, 0}, {52, 52}, "icon/coin");
  // Left empty here; UpdateLuckyGauge writes the price once the server record is there.
  popup->textSpinCost = w::Label("TextSpinCost", w::Box("Cost", spin->gameObject(), {118, 0}, {60, 60}), "", 38, w::kWhite);
  popup->ObjButtonSpin = spin->gameObject();
  // Shares place and size with the paid button, so exactly one of the two may be visible;
  // SetButtons sees to that.
  popup->ObjButtonFreeSpin = w::PressButton("ButtonFreeSpin", view, {0, -300}, {340, 116}, "orange",
                                            Text("POPUP_SLOT_GAME_FREE_SPIN"), 42, call(&PopupSlotGame::OnEventFreeSpin))
                                 ->gameObject();
  popup->ObjButtonFreeSpin->SetActive(false);

  // The countdown to the next free spin.
  GameObject* timer = w::Box("ObjFreeSpinTimer", view, {0, -405}, {420, 58});
  timer->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  w::Icon("Clock", timer, {-185, 0}, {42, 42}, "icon/clock");
  engine::Text* caption =
      w::Label("TextCaption", w::Box("Caption", timer, {-55, 0}, {210, 50}), Text("POPUP_SLOT_GAME_NEXT_FREE"), 24, w::kWhite);
  caption->alignment = engine::TextAnchor::MiddleRight;
  popup->textTimer = w::Label("TextTimer", w::Box("Timer", timer, {128, 0}, {160, 50}), "", 26, kGold);
  // Start reveals the countdown if the day's free spin is already used.
  timer->SetActive(false);
  popup->objFreeSpinTimer = timer;
}
