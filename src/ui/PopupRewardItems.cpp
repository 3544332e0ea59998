/*
 * Shows received items in a row of up to three slots and can offer an advert that pays the reward
 * a second time. BuildView makes the parts, one of the SetData forms picks the slots, icons,
 * counts and buttons, and Start plays the sound and effects. SetItem also remembers the item last
 * set in recvedRewardItemData, which is what a watched advert grants again. After that grant this
 * popup closes and a fresh one shows the extra reward without another offer.
 */
#include "ui/PopupRewardItems.h"

#include <algorithm>
#include <memory>

#include "board/pieces/PieceSprites.h"
#include "data/ItemEarnedBy.h"
#include "data/ServerItemIndex.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"
#include "ui/UIOverlayEffectManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// Takes a null object as nothing to do, so the setters also work on a view that lacks a part.
void Show(GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

}  // namespace

// Reads slot 0 at the moment it runs, so the coins fly with the right count only if the data is
// set by then. With DontDestroy set, the opening tween is left out.
void PopupRewardItems::Start() {
  if (!DontDestroy) StartPopupTween();
  SoundSFX::Play(SFXIndex::DailyBonusGet);
  UIOverlayEffectManager::Instance()->ShowEffectRibbonFireworks();
  // Only coins in the first slot fly; coins further along do not.
  if (!RewardCount.empty() && rewardItemIndex[0] == ServerItemIndex::Coin)
    if (UIManager* ui = UIManager::Live()) ui->ShowGetCoinEffect(gameObject(), {0, 100}, nullptr, RewardCount[0]);
}

// Clears the static hold on the coin counter once the base close has run. RecevieRewardWatchAD
// calls the base close directly, so that path leaves the hold as it stands for the popup that
// follows.
void PopupRewardItems::OnEventClose() {
  Popup::OnEventClose();
  UIManager::holdOnUpdateCoin = false;
}

void PopupRewardItems::SetData(ServerItemIndex item_index, int32_t value, bool enalbeRewardVideoAD) {
  Show(ObjUserCSRewardPanel, false);
  SetGrid(1);
  SetItem(0, item_index, value);
  ShowAdvertOffer(enalbeRewardVideoAD);
}

// Like the single item form, but slot 0 also shows moveCount on its second label.
void PopupRewardItems::SetData(bool isMove, ServerItemIndex item_index, int32_t value, int32_t moveCount,
                               bool enalbeRewardVideoAD) {
  Show(ObjUserCSRewardPanel, false);
  SetGrid(1);
  SetItem(0, item_index, value, isMove, moveCount);
  ShowAdvertOffer(enalbeRewardVideoAD);
}

// Shows the first three records at most: a list of five fills three slots and the other two are
// not shown. The advert and claim buttons are left alone, so on a new view the claim is there at
// once and no advert is offered. With several records, recvedRewardItemData ends up holding the
// last one shown.
void PopupRewardItems::SetData(const std::vector<RewardItemData>& data) {
  Show(ObjUserCSRewardPanel, false);
  const int n = std::min(kSlots, static_cast<int>(data.size()));
  SetGrid(n);
  for (int i = 0; i < n; ++i) {
    const RewardItemData& record = data[static_cast<size_t>(i)];
    SetItem(i, static_cast<ServerItemIndex>(record.item_index), record.value);
  }
}

// The one form that shows the message panel; the others hide it, so a view can be given new data
// of another kind.
void PopupRewardItems::SetDataUserCSReward(int32_t item_index, int32_t value, const std::string& csRewardMessage) {
  Show(ObjUserCSRewardPanel, true);
  if (TextUserCSRewardMessage != nullptr) TextUserCSRewardMessage->text = csRewardMessage;
  SetGrid(1);
  SetItem(0, static_cast<ServerItemIndex>(item_index), value);
  Show(ObjButtonRewardVideoAD, false);
}

// Chosen over the advert form by its plain integer index and third argument, so a cast at the call
// changes which form runs. It writes slot 0 itself instead of going through SetItem, since here
// the count may have to be hidden.
void PopupRewardItems::SetData(int32_t item_index, int32_t value, int32_t buffTimeSec) {
  (void)buffTimeSec;
  Show(ObjUserCSRewardPanel, false);
  SetGrid(1);
  rewardItemIndex[0] = static_cast<ServerItemIndex>(item_index);
  SetIcon(0, rewardItemIndex[0]);
  engine::Text* count = TextRewardValue[0];
  if (count == nullptr) return;
  if (IsCountedItem(static_cast<ServerItemIndex>(item_index))) {  // the buff form writes their counts
    // The label's parent is the Count box, so box and text show or hide together.
    Show(count->gameObject()->Parent(), true);
    count->text = "x " + std::to_string(value);
  } else {
    Show(count->gameObject()->Parent(), false);
  }
}

// Shows the first count slots and moves the whole row so that they stand centred. The slots sit at
// 0, 200 and 400 along the row: for three the row goes to -200, giving -200, 0 and 200; for two it
// goes to -100, giving -100 and 100. With any other count the row stays where it is.
void PopupRewardItems::SetGrid(int count) {
  for (int i = 0; i < kSlots; ++i) Show(items[static_cast<size_t>(i)], i < count);
  if (gridRoot == nullptr) return;
  float x = 0;
  switch (count) {
    case 3: x = -kSlotGap; break;
    case 2: x = -kSlotGap / 2; break;
    case 1: x = 0; break;
    default: return;
  }
  // Only x changes; the height and depth given at the build are kept.
  const engine::Vec3 at = gridRoot->LocalPosition();
  gridRoot->SetLocalPosition({x, at.y, at.z});
}

// An index outside the slots is ignored, before anything is remembered or drawn.
void PopupRewardItems::SetItem(int index, ServerItemIndex item_index, int32_t value) {
  if (index < 0 || index >= kSlots) return;
  const auto slot = static_cast<size_t>(index);
  recvedRewardItemData = RewardItemData(item_index, value);
  rewardItemIndex[slot] = item_index;
  SetIcon(index, item_index);
  if (engine::Text* count = TextRewardValue[slot]) {
    // The buff form may have hidden the Count box, so it is shown again here.
    Show(count->gameObject()->Parent(), true);
    count->text = PlayerDataManager::GetRewardCountValue(item_index, value);
  }
  // RewardCount is empty until BuildView sizes it, unlike the fixed arrays beside it.
  if (slot < RewardCount.size()) RewardCount[slot] = value;
  if (engine::Text* move = TextMoveValue[slot]) Show(move->gameObject(), false);
}

void PopupRewardItems::SetItem(int index, ServerItemIndex item_index, int32_t value, bool isMoveItem, int32_t move) {
  (void)isMoveItem;
  // Must come first, because the plain form hides the move label that is then shown below.
  SetItem(index, item_index, value);
  if (index < 0 || index >= kSlots) return;
  if (engine::Text* text = TextMoveValue[static_cast<size_t>(index)]) {
    Show(text->gameObject(), true);
    text->text = "x " + std::to_string(move);
  }
}

// An index the icon table does not know shows no icon; what it granted stays granted.
void PopupRewardItems::SetIcon(int index, ServerItemIndex item_index) {
  // The index is not checked here: callers pass 0 or one SetItem has already checked.
  engine::Image* icon = ImageRewardItem[static_cast<size_t>(index)];
  if (icon == nullptr) return;
  const UIManager* ui = UIManager::Live();
  const std::string sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(static_cast<int>(item_index)) : "";
  icon->sprite = sprite;
  // Set both ways, so an icon hidden for an unknown item comes back when the slot gets a known
  // one.
  icon->gameObject()->SetActive(!sprite.empty());
}

// With an advert on offer the claim button is held back by the routine; otherwise it shows at
// once. The close button is not touched, so the player can leave during the wait.
void PopupRewardItems::ShowAdvertOffer(bool enalbeRewardVideoAD) {
  Show(ObjButtonRewardVideoAD, enalbeRewardVideoAD);
  if (enalbeRewardVideoAD) {
    StartRoutine(DelayActivateClaimButton());
  } else {
    Show(ObjButtonClaim, true);
  }
}

// The advert is offered first; the claim comes a little later.
engine::Routine PopupRewardItems::DelayActivateClaimButton() {
  Show(ObjButtonClaim, false);
  // Unscaled time keeps the wait at two seconds even while the game's time is slowed or stopped.
  co_await engine::WaitUnscaledSeconds{kClaimDelaySeconds};
  Show(ObjButtonClaim, true);
}

void PopupRewardItems::OnPressClaim() { OnEventClose(); }

// The result comes through a callback, so it holds a weak handle and reaches the view only while
// it lives.
void PopupRewardItems::OnPressDoubleRewardForWatchAD() {
  const engine::WeakRef<PopupRewardItems> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool success) {
    if (PopupRewardItems* live = self.Get()) live->RecevieRewardWatchAD(success);
  });
}

// Pays the remembered item and count once more: a reward of 50 coins brings another 50. An advert
// that did not succeed changes nothing, and the popup stays open with its buttons.
void PopupRewardItems::RecevieRewardWatchAD(bool success) {
  if (!success) return;
  // Kept before the close: the view goes with it.
  const RewardItemData again = recvedRewardItemData;
  AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::DailySpin);
  PlayerDataManager::Instance()->RewardServerItem(static_cast<ServerItemIndex>(again.item_index), again.value,
                                                  ItemEarnedBy::Daily_Bonus_Double_Watch_AD, -1, false);
  Popup::OnEventClose();
  // In order, the arguments turn the back close button off, leave the events empty, allow overlap
  // and keep the blocker on.
  Popup* next =
      PopupManager::Instance()->Open(PopupType::PopupRewardItems, false, {}, {}, {}, false, false, false, true, false,
                                     true);
  // The cast also covers a null result from Open. The list form is used because it never shows the
  // advert button, so the extra reward cannot be doubled again.
  if (auto* shown = dynamic_cast<PopupRewardItems*>(next)) shown->SetData(std::vector<RewardItemData>{again});
}

void PopupRewardItems::BuildView(GameObject& root) {
  PieceSprites::Register();
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupRewardItems>();
  const engine::WeakRef<PopupRewardItems> self(popup);
  // Wraps a method as a button callback that does nothing once the view is gone.
  const auto call = [self](void (PopupRewardItems::*op)()) {
    return [self, op] {
      if (PopupRewardItems* live = self.Get()) (live->*op)();
    };
  };
  w::Icon("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight}, "ui/panel");
  w::TitleRibbon(&root, {0, 290}, {500, 96}, "TextTitle", Text("POPUP_REWARD_ITEMS_TITLE"), 44);

  // The row's own x is what SetGrid moves; slot i stands kSlotGap * i along it.
  popup->gridRoot = w::Box("GridRoot", &root, {0, 110}, {180, 220});
  // Gives each slot a count from the start, so SetItem has a place to store it and Start can read
  // the first.
  popup->RewardCount.assign(kSlots, 0);
  for (int i = 0; i < kSlots; ++i) {
    const auto slot = static_cast<size_t>(i);
    GameObject* item = w::Box("Item" + std::to_string(i + 1), popup->gridRoot, {kSlotGap * static_cast<float>(i), 0},
                              {180, 220});
    item->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
    popup->items[slot] = item;
    popup->ImageRewardItem[slot] = w::Icon("ImageRewardItem", item, {0, 38}, {110, 110}, "icon/gift");
    popup->TextRewardValue[slot] = w::Label("TextRewardValue", w::Box("Count", item, {0, -44}, {170, 48}), "", 36,
                                            w::kWhite);
    popup->TextMoveValue[slot] = w::Label("TextMoveValue", w::Box("Moves", item, {0, -84}, {170, 34}), "", 28,
                                          w::kWhite);
    popup->TextMoveValue[slot]->gameObject()->SetActive(false);
    // Only the first slot starts visible, which fits the row's x of 0 for a single item.
    if (i > 0) item->SetActive(false);
  }

  popup->ObjUserCSRewardPanel = w::Box("ObjUserCSRewardPanel", &root, {0, -50}, {520, 120});
  popup->ObjUserCSRewardPanel->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  popup->TextUserCSRewardMessage = w::Label("TextUserCSRewardMessage", popup->ObjUserCSRewardPanel, "", 28, w::kWhite);
  popup->ObjUserCSRewardPanel->SetActive(false);

  popup->ObjButtonRewardVideoAD =
      w::PressButton("ButtonRewardVideoAD", &root, {0, -160}, {360, 90}, "purple", Text("POPUP_REWARD_ITEMS_DOUBLE"),
                     32, call(&PopupRewardItems::OnPressDoubleRewardForWatchAD))
          ->gameObject();
  w::Icon("Play", popup->ObjButtonRewardVideoAD, {-145, 0}, {50, 50}, "icon/play");
  // Stays hidden until ShowAdvertOffer turns it on, so forms that do not call it make no offer.
  popup->ObjButtonRewardVideoAD->SetActive(false);
  popup->ObjButtonClaim = w::PressButton("ButtonOK", &root, {0, -262}, {300, 110}, "green",
                                         Text("POPUP_REWARD_ITEMS_CLAIM"), 44, call(&PopupRewardItems::OnPressClaim))
                              ->gameObject();
  w::PressButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
                 "red", "X", 40, call(&PopupRewardItems::OnEventClose));
}
