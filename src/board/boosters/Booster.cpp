/*
 * Runs a level booster from the button tap to the end of the turn. UseBooster checks the game
 * state and the stock, lights the button and the guide, and starts Run, which waits for a tapped
 * cell and hands it to the subclass's Apply. onSelect is the shared arming flag: WaitForCell
 * raises it, and clearing it from outside makes the waiting routine give up on its next pass. A
 * completed use is charged in CompleteUseBooster before FinishEffect lets play go on and ends the
 * turn. Subclasses set boosterType before calling Booster::ForceStart, since the icon, the stock
 * and the count depend on it.
 */
#include "board/boosters/Booster.h"

#include <algorithm>
#include <string>

#include "board/BoardManager.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/boosters/BoosterResources.h"
#include "board/pieces/Chip.h"
#include "data/PlayerDataManager.h"
#include "data/BoosterPackType.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/IRVManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "net/CurrentLevelCache.h"
#include "services/AppEventManager.h"
#include "services/AppEventTempBox.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/LocalizingText.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

Booster::Hooks Booster::hooks;

// Assigning a fresh Hooks restores its default member value, ReachabilityStatus, so a replaced
// reading does not outlive a reset.
static const engine::ClassStateReset kClassStateReset{"Booster", [] { Booster::hooks = {}; }};

int Booster::ReachabilityStatus() { return IRVManager::CurrentNetStatus(); }

// Status 0 counts as offline and any other value as online. An emptied hook falls back to
// ReachabilityStatus, because calling an empty std::function would throw.
bool Booster::IsOffline() { return (hooks.netStatus ? hooks.netStatus() : ReachabilityStatus()) == 0; }

void Booster::OpenConnectionLost() { PopupManager::Instance()->Open(PopupType::PopupConnectionLost); }

void Booster::OpenShopCoin() { PopupManager::Instance()->OpenPopupShopCoin(); }

namespace {

// The button parts are optional, so callers pass on whatever Caching found, null included.
void SetActive(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

void SetPlayingBoosterItem(bool on) {
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->isPlayingBoosterItem = on;
}

void ReleasePressed() {
  if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
}

// Yields null as soon as the HUD, its portrait layout or the guide view is missing, which turns
// ShowGuide and HideGuide into no-ops.
InGameUIBoosterUsingGuide* HudBoosterGuide() {
  CPanelGameUI* hud = CPanelGameUI::Instance();
  InGameUIOrientationPortrait* layout = hud != nullptr ? hud->varPortrait.Get() : nullptr;
  return layout != nullptr ? layout->boosterUsingGuide.Get() : nullptr;
}

// An armed booster shows the HUD's guide over the board: its icon, its text,
// and only its own bar button still pressable.
void ShowGuide(int uiIndex, BoosterType type, const char* textKey) {
  InGameUIBoosterUsingGuide* guide = HudBoosterGuide();
  if (guide == nullptr) return;
  guide->gameObject()->SetActive(true);
  if (engine::Text* text = guide->textGuide.Get()) {
    // The view's own text key gives way to the booster's.
    if (auto* localized = text->gameObject()->GetComponent<LocalizingText>()) localized->StringKey = textKey;
    // Written directly as well, so the label is right at once and also where it has no
    // LocalizingText.
    text->text = LocalizingStringManager::Instance()->GetLangValue(textKey);
  }
  guide->SetIconImage(type);
  guide->SetIconOn();
  guide->SetBackGroundOn();
  guide->TurnOnOnlyOneBoosterUI(uiIndex);
}

void HideGuide() {
  if (InGameUIBoosterUsingGuide* guide = HudBoosterGuide()) guide->gameObject()->SetActive(false);
}

// The level record's slot of each kind.
int LevelCacheIndex(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return 7;
    case BoosterType::CandyPack: return 6;
    case BoosterType::Shuffle: return 3;
    case BoosterType::HBomb: return 5;
    case BoosterType::VBomb: return 4;
    // A kind without a slot in the record yields -1, which CompleteUseBooster tests before it
    // indexes the array.
    default: return -1;
  }
}

const char* GuideText(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return "BOOSTER_GUIDE_HAMMER";
    case BoosterType::CandyPack: return "BOOSTER_GUIDE_CANDYPACK";
    case BoosterType::HBomb: return "BOOSTER_GUIDE_HBOMB";
    case BoosterType::VBomb: return "BOOSTER_GUIDE_VBOMB";
    default: return "";
  }
}

// A tap is a mouse press, or the first finger lifted.
bool Tapped() {
  const bool mobile = ControlAssistant::main != nullptr && ControlAssistant::main->isMobilePlatform;
  if (!mobile) return engine::Input::GetMouseButtonDown(0);
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

}  // namespace

// A kind outside the player's table counts as no stock: the array is not read out of bounds, and
// the enable checks refuse to arm.
int Booster::Stock() const {
  const int i = static_cast<int>(boosterType);
  if (i < 0 || i >= PlayerDataManager::kBoosterKinds) return 0;
  return PlayerDataManager::Instance()->BoosterCount[static_cast<size_t>(i)];
}

// Searches only for parts that are still null, so a part assigned beforehand is kept and the
// method can run again. The lookups go by child name and must match the names given in the
// ButtonBooster template.
void Booster::Caching() {
  engine::GameObject* go = gameObject();
  if (go == nullptr) return;
  // The parts a button resource carries; a bare booster has none.
  if (buttonAdObj == nullptr) buttonAdObj = go->FindChild("Button_ad");
  if (buttonBuy == nullptr) buttonBuy = go->FindChild("Button_buy");
  if (selectEffect == nullptr) selectEffect = go->FindChild("Eff_Item_use");
  if (selectFail == nullptr) selectFail = go->FindChild("Eff_Itemuse_fail");
  if (bgImage == nullptr) bgImage = go->FindChild("bg");
  if (itemImage == nullptr) itemImage = go->FindChild("Item");
  if (buttonNumberObj == nullptr) buttonNumberObj = go->FindChild("Button_number");
  if (TextBoosterCount == nullptr) TextBoosterCount = go->FindChild("Button_number/Text");
  // On the level screen's own layer the guide banner sits two levels up,
  // above a horizontal row or beside a vertical one.
  if (guide == nullptr && go->SortingLayer() == kLevelScreenLayer && go->Parent() != nullptr &&
      go->Parent()->Parent() != nullptr) {
    engine::GameObject* screen = go->Parent()->Parent();
    const engine::RectTransform* row = engine::RectTransform::Of(go->Parent());
    // The row's shape decides: 600 by 120 is horizontal and takes ItemGuide_top, 120 by 600 takes
    // ItemGuide. A square row counts as horizontal.
    const bool horizontal = row->SizeDelta().x >= row->SizeDelta().y;
    guide = screen->FindChild(horizontal ? "ItemGuide_top" : "ItemGuide");
  }
}

const char* Booster::IconOf(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return "icon/hammer";
    case BoosterType::CandyPack: return "chip/red/bomb";
    case BoosterType::HBomb: return "chip/blue/hbomb";
    case BoosterType::VBomb: return "chip/green/vbomb";
    case BoosterType::Shuffle: return "icon/shuffle";
    default: return "icon/gift";
  }
}

// Shrinks the icon to 0.8, which also undoes the full scale that SetLockImage leaves on the same
// object.
void Booster::SetImage() {
  if (itemImage != nullptr) {
    if (auto* image = itemImage->GetComponent<engine::Image>()) image->sprite = IconOf(boosterType);
    itemImage->SetLocalScale({kIconScale, kIconScale, kIconScale});
  }
  SetActive(bgImage, false);
}

// Leaves the icon as it is unless the UI root, the icon object and its Image are all there. The
// lock is drawn at full scale, not at the kinds' 0.8.
void Booster::SetLockImage() {
  UIManager* ui = UIManager::Live();
  if (ui == nullptr || itemImage == nullptr) return;
  auto* image = itemImage->GetComponent<engine::Image>();
  if (image == nullptr) return;
  image->sprite = ui->GetLockSprite();
  itemImage->SetLocalScale({1, 1, 1});
}

// The string is kept even without a label, so ShownCount answers for a booster that has no button.
void Booster::ShowCount(std::string count) {
  shownCount_ = std::move(count);
  if (TextBoosterCount == nullptr) return;
  if (auto* text = TextBoosterCount->GetComponent<engine::Text>()) text->text = shownCount_;
}

// Puts the button into its resting state. Caching has to come first, because the steps after it
// work on the parts it finds. A repeated call does not subscribe twice: cancelListener_ stays at 0
// or above while the listener is registered.
void Booster::ForceStart() {
  Caching();
  SetImage();
  SetActive(buttonAdObj, false);
  SetActive(buttonBuy, false);
  SetActive(selectEffect, false);
  HideGuide();
  if (selectEffect != nullptr) {
    engine::GameObject* row = gameObject()->Parent();
    if (row != nullptr) selectEffect->SetLayer(row->Layer());
    // The sparks are sized for the reference canvas, which every window shows whole.
    const bool levelScreen = gameObject()->SortingLayer() == kLevelScreenLayer;
    constexpr float w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
    // Off the level screen the scale follows the design canvas's aspect: a 720 by 1280 canvas, for
    // example, would give 3 * 720 / 1280 = 1.6875.
    const float scale = levelScreen ? 1.6f : 3.f * std::min(w, h) / std::max(w, h);
    for (size_t i = 0; i < selectEffect->ChildCount(); ++i) {
      engine::GameObject* child = selectEffect->Child(i);
      // rfind with position 0 is a prefix test, so Particle1 and Particle2 are scaled while Check
      // keeps its size.
      if (child->Name().rfind("Particle", 0) == 0) child->SetLocalScale({scale, scale, scale});
    }
    SetActive(selectEffect->FindChild("Check"), false);
  }
  if (buttonNumberObj != nullptr) {
    SetActive(buttonNumberObj->FindChild("ImageYellow"), true);
    engine::RectTransform::Of(buttonNumberObj)->SetAnchoredPosition(kCountBadgeAt);
  }
  // The level's end disarms every booster through the UI root.
  if (UIManager* ui = UIManager::Live(); ui != nullptr && cancelListener_ < 0)
    cancelListener_ = ui->eventCancelBooster.AddListener([this] { CancelBooster(); });
  UpdateTextBoosterCount();
}

// The listener captures this, so it must be removed before the booster goes. The UI root may
// already be gone, and then only the index is cleared.
void Booster::OnDestroy() {
  if (UIManager* ui = UIManager::Live(); ui != nullptr && cancelListener_ >= 0)
    ui->eventCancelBooster.RemoveListener(cancelListener_);
  cancelListener_ = -1;
}

// Applies the same conditions as CheckEnableBooster, but an empty stock opens no purchase; only a
// missing connection is reported.
bool Booster::CheckEnableBoosterForPreBooster(bool isTutorial) {
  GameMain* game = GameMain::main;
  if (!isTutorial) {
    if (game == nullptr || !game->isPlaying || !game->CanIWait() || game->isGameResult ||
        game->CurrentTurn() == VSTurn::CPU || game->isConnectedPennivale)
      return false;
  }
  if (Stock() > 0) return true;
  if (IsOffline()) OpenConnectionLost();
  return false;
}

// A tutorial skips the game-state conditions but still needs stock. Outside it, the booster is
// refused when no level is being played, the game is busy or showing its result, or the CPU has
// the turn.
bool Booster::CheckEnableBooster(bool isTutorial) {
  GameMain* game = GameMain::main;
  if (!isTutorial) {
    if (game == nullptr || !game->isPlaying || !game->CanIWait() || game->isGameResult ||
        game->CurrentTurn() == VSTurn::CPU || game->isConnectedPennivale)
      return false;
  }
  if (Stock() > 0) return true;
  OpenPurchase();
  return false;
}

void Booster::OpenPurchase() {
  // Checked before either sales popup, so an offline player sees only the connection notice.
  if (IsOffline()) {
    OpenConnectionLost();
    return;
  }
  using Pack = BoosterPackType;
  // Hammer is also the pack for kinds without a case below, Shuffle among them.
  Pack pack = Pack::Hammer;
  switch (boosterType) {
    case BoosterType::CandyPack: pack = Pack::CandyPack; break;
    case BoosterType::HBomb: pack = Pack::HBomb; break;
    case BoosterType::VBomb: pack = Pack::VBomb; break;
    default: break;
  }
  // The pack is offered until it has been bought; after that the store for this single kind opens
  // instead.
  if (!IsBoosterPackBought(pack)) {
    PopupManager::Instance()->Open(PopupBoosterPack::RowOf(pack)->popupType);
  } else if (auto* store = dynamic_cast<PopupInGameItemStore*>(
                 PopupManager::Instance()->Open(PopupType::PopupInGameItemStore))) {
    store->SetPopup(boosterType, false);
  }
}

// Raises the frame rate while the booster is in use; BaseCancelBooster and CompleteUseBooster
// lower it again.
void Booster::BaseUseBooster(bool isTutorial) {
  mIsTutorial = isTutorial;
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  SetPlayingBoosterItem(true);
  // Keeps UseBooster from taking a tutorial call for the second tap that disarms.
  if (isTutorial) onSelect = false;
}

// The enable check comes first, so a refused tap changes neither the highlight nor the frame rate.
// The highlight goes on before the second-tap test, and CancelBooster takes it off again in that
// case.
void Booster::UseBooster(bool isTutorial) {
  if (!CheckEnableBooster(isTutorial)) return;
  BaseUseBooster(isTutorial);
  ShowSelected(true);
  // A second tap on the armed button disarms it.
  if (onSelect) {
    CancelBooster();
    return;
  }
  SoundSFX::Play(boosterType == BoosterType::Hammer ? SFXIndex::GameItemButtonClickHammer
                                                    : SFXIndex::GameItemButtonClickCandyBomb);
  // onSelect is raised inside the routine, by WaitForCell, not here.
  StartRoutine(Run());
}

void Booster::ShowSelected(bool on) {
  SetActive(selectEffect, on);
  if (on)
    ShowGuide(uiIndex, boosterType, GuideText(boosterType));
  else
    HideGuide();
}

// Undoes BaseUseBooster and has the HUD refresh its counts; the stock is untouched, since a use is
// paid for only in CompleteUseBooster.
void Booster::BaseCancelBooster() {
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  SetPlayingBoosterItem(false);
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->UpdateTextBoosterCount();
}

// Reached from the back key, an orientation change, the UI root's event, a second tap and the wait
// loop itself. It does not stop the routine: clearing onSelect makes WaitForCell leave with no
// cell. Being virtual, it also lets the hammer drop its own flag.
void Booster::CancelBooster() {
  BaseCancelBooster();
  ReleasePressed();
  onSelect = false;
  ShowSelected(false);
}

bool Booster::CheckCanCrush(Slot*) const { return true; }

// Reports through picked, which stays null when the wait ends without a usable cell.
// SetWaiting(false) is called only on that path; after a successful pick the subclass ends its own
// waiting state in Apply.
engine::Routine Booster::WaitForCell(Slot** picked) {
  *picked = nullptr;
  // Raised before the first suspension, so a cancel that comes during the idle poll is still seen
  // by the loop's first test.
  onSelect = true;
  SetWaiting(true);
  GameMain* game = GameMain::main;
  // Polls every 0.1 s until the board is idle. A vanished GameMain also ends the poll, as it would
  // otherwise never finish.
  co_await Utils::WaitFor([] { return GameMain::main == nullptr || GameMain::main->CanIWait(); }, kIdlePoll);
  for (;;) {
    // Read again on each pass, because the level can go away while the routine is suspended.
    game = GameMain::main;
    if (!onSelect || game == nullptr) {
      ReleasePressed();
      SetWaiting(false);
      co_return;
    }
    // CancelBooster clears onSelect, so the pass after the next frame leaves through the branch
    // above.
    if (!game->CanIWait() || game->CurrentTurn() == VSTurn::CPU) {
      CancelBooster();
      co_await engine::NextFrame{};
      continue;
    }
    // A tap on an open popup is the popup's, even over the board.
    const bool popupOpen = PopupManager::AnyOpen();
    Slot* cell = !popupOpen && Tapped() && ControlAssistant::main != nullptr ? ControlAssistant::main->GetSlotFromTouch()
                                                                             : nullptr;
    if (cell != nullptr) {
      // A refused cell shows the fail effect and leaves the booster armed for another tap.
      if (CheckCanCrush(cell)) {
        *picked = cell;
        co_return;
      }
      EffectSelectFail(cell->gameObject()->Position());
      ReleasePressed();
    }
    co_await engine::NextFrame{};
  }
}

// A null cell means the booster was disarmed, and the routine ends without a charge.
engine::Routine Booster::Run() {
  Slot* cell = nullptr;
  co_await WaitForCell(&cell);
  if (cell == nullptr) co_return;
  // Stops play while the effect runs, which also makes the enable checks refuse other boosters
  // outside a tutorial. FinishEffect turns it back on.
  if (GameMain::main != nullptr) GameMain::main->isPlaying = false;
  co_await Apply(cell);
}

// Play is switched on again before the turn is ended.
void Booster::FinishEffect() {
  ReleasePressed();
  if (GameMain* game = GameMain::main) {
    game->isPlaying = true;
    game->TurnEndAfterUsingBooster();
  }
}

// Disarms first, so the back key or an orientation change can no longer cancel a use that has
// begun. The bomb is then made on the cell and destroyed at once, which sets it off.
engine::Routine Booster::ApplyLineBomb(Slot* cell, bool vertical) {
  ShowSelected(false);
  onSelect = false;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  const int x = cell->x;
  const int y = cell->y;
  // The obstacle takes a hit and keeps its chip; a bring-down object is
  // kept too; any other chip goes and lends the bomb its colour.
  Chip* setAside = nullptr;
  int colour = 0;
  if (cell->GetBlock() != nullptr) {
    board->BlockCrush(x, y, false, -1, -1);
    setAside = cell->GetChip();
  } else if (Chip* chip = cell->GetChip()) {
    if (chip->chipType == ChipType::BringDown) {
      setAside = chip;
    } else {
      // A negative id becomes colour 0, while an id of 3 gives a bomb of colour 3. Colour 0 is
      // also used when a chip is set aside or the cell is empty.
      colour = std::max(0, int{chip->id});
      chip->DestroyChip(-1, Side::Null, false);
    }
  }
  // Detaches the kept chip, so the slot does not hold it while the bomb is made and destroyed
  // there.
  if (setAside != nullptr) cell->SetChip(nullptr);
  const engine::Vec3 at = cell->gameObject()->Position();
  Chip* bomb = vertical ? board->GetNewColorVBomb(x, y, at, colour, false) : board->GetNewColorHBomb(x, y, at, colour, false);
  if (bomb != nullptr) {
    // Recorded before DestroyChip, while the bomb can still be read.
    lastBombColour = bomb->id;
    lastBombType = bomb->chipType;
    bomb->DestroyChip(-1, Side::Null, true);
  }
  co_await engine::NextFrame{};
  // The kept chip returns only if the slot is still empty after the frame, so it does not replace
  // a chip that has arrived meanwhile.
  if (setAside != nullptr && cell->GetChip() == nullptr) {
    cell->SetChip(setAside);
    setAside->gameObject()->SetPosition(at);
  }
  CompleteUseBooster();
  FinishEffect();
}

// Charges one use and records it in the game, the event box, the level record and the player's
// data. The stock is lowered before CompleteUseItem, so the report carries the count that is left.
void Booster::CompleteUseBooster() {
  GameMain* game = GameMain::main;
  if (game != nullptr) {
    game->IsGettingItem = true;
    game->IsUseBooster = true;
  }
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  const int kind = static_cast<int>(boosterType);
  if (game != nullptr && (boosterType == BoosterType::Hammer || boosterType == BoosterType::CandyPack ||
                          boosterType == BoosterType::Shuffle))
    game->UsedBoosterCount[static_cast<size_t>(kind)] += 1;
  // Keeps the order of use across kinds, which the counters cannot show.
  AppEventManager::m_TempBox.listUsedBoosterOrder.push_back(boosterType);
  if (const int slot = LevelCacheIndex(boosterType); slot >= 0) CurrentLevelCache::UsedBoosterCounts[static_cast<size_t>(slot)] += 1;
  SetPlayingBoosterItem(false);
  // Read before the update: 3 is stored back as 2, and 0 stays 0. Only a use that really takes
  // from the stock is added to spentOnLevel.
  const int before = Stock();
  if (game != nullptr && before > 0) game->spentOnLevel.boosters[static_cast<size_t>(kind)] += 1;
  PlayerDataManager::Instance()->UpdateBoosterData(boosterType, std::max(0, before - 1));
  UpdateTextBoosterCount();
  if (game != nullptr) game->EventCounter();
  CompleteUseItem();
}

// Missing map or game data is reported as 0 and an empty goal list, so the event is still sent.
void Booster::CompleteUseItem() {
  const MapData* map = MapData::Main();
  const GameMain* game = GameMain::main;
  const int gid = map != nullptr ? map->gid : 0;
  const int given = map != nullptr ? map->moveCount : 0;
  const int left = game != nullptr ? game->MoveCount() : 0;
  std::vector<int32_t> goals;
  if (game != nullptr) goals.assign(game->countOfEachTargetCount.begin(), game->countOfEachTargetCount.end());
  AppEventManager* events = AppEventManager::Instance();
  events->SendAppEventInGameItemUsed(gid, PopupInGameItemStore::Get1BoosterPrice(boosterType), Stock(), boosterType,
                                     given, left, goals);
  // A tutorial use sends this event in addition to the ordinary one, not instead of it.
  if (mIsTutorial) events->SendAppEventFreeInGameItemUsed(gid, Stock(), boosterType, given, left, goals);
}

// Stock 0 shows the buy badge and "0"; stock 3 hides the badge and shows "3".
void Booster::UpdateTextBoosterCount() {
  const int stock = Stock();
  buyBadgeShown_ = stock == 0;
  SetActive(buttonBuy, buyBadgeShown_);
  ShowCount(std::to_string(stock));
}

// Changes only the shown text; the stock and the buy badge stay as they are.
void Booster::UpdatTextBoosterCountZero() { ShowCount("0"); }

// The copy comes from the template with the same name as selectFail, so the templates must be
// registered before Instantiate.
void Booster::EffectSelectFail(engine::Vec3 target) {
  if (selectFail == nullptr) return;
  BoosterResources::Register();
  engine::GameObject* copy = engine::Templates::Instantiate(selectFail->Name());
  if (copy == nullptr) return;
  copy->SetPosition(target);
  engine::GameObject::Destroy(copy, kFailEffectTime);
  lastFail_ = copy;
}

engine::GameObject* Booster::LastFailEffect() const { return lastFail_.Get(); }

// Hammer has no case of its own and shares 7 with the unlisted kinds.
int Booster::GetItemSprite() const {
  switch (boosterType) {
    case BoosterType::CandyPack: return 8;
    case BoosterType::Shuffle: return 16;
    case BoosterType::HBomb: return 17;
    case BoosterType::VBomb: return 18;
    default: return 7;
  }
}

void Booster::Update() {
  // The back key disarms the booster.
  if (onSelect && engine::Input::GetKeyDown(engine::KeyCode::Escape)) CancelBooster();
}
