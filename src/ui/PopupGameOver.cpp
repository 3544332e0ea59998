/*
 * Builds the lost-level popup and carries out the choice made in it. BuildView creates the objects
 * and stores weak references to them; Start then fits them to the screen, picks the buttons,
 * starts the slide and fills the goal rows from the running level. Both ways to go on share one
 * order: the payment is recorded, GiveMoves hands over the moves, eventClose is cleared and
 * Popup::OnEventOK runs. The advert count of the day lives in the preferences, where
 * IsMoveRewardAvailable reads it and OnRewardCallback raises it.
 */
#include "ui/PopupGameOver.h"

#include <algorithm>
#include <vector>

#include "level/CollectBlockType.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "data/BoosterType.h"
#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "net/CurrentLevelCache.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/CPanelGameUI.h"
#include "ui/CollectBlockByGameOver.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupManager.h"
#include "ui/PopupShopCoin.h"
#include "ui/PopupWidgets.h"
#include "ui/SceneLobby.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

// Size in canvas units. BuildView derives positions from the halves: the title ribbon sits at 640
// / 2 - 20 = 300 and the sale tag at x = -560 / 2 + 50 = -230.
constexpr float kPanelWidth = 560;
constexpr float kPanelHeight = 640;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }
std::string Moves(int moves) {
  return LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_OVER_MOVES", {{"MOVES", std::to_string(moves)}});
}

// The comparison is strict, so a square layout counts as portrait.
bool IsLandscape() { return engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight(); }

// Below the screen's bottom edge, where both level popups start their slide.
float SlideStartY() { return -150.0f - static_cast<float>(engine::Screen::LayoutHeight() / 2); }

// Copies the counts still missing for the analytics events. The index is the goal type's number,
// as in MakeGoalRows; without a running game the list is empty.
std::vector<int32_t> GoalsLeft() {
  const GameMain* game = GameMain::main;
  if (game == nullptr) return {};
  return {game->countOfEachTargetCount.begin(), game->countOfEachTargetCount.end()};
}

// Bought moves fly to the move counter and the level goes on when they land;
// without a HUD they are given at once, as they are paid for.
void GiveMoves(int moves) {
  // The return matters: the effect already carries the moves, so falling through to the lower
  // branch would give them a second time.
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) {
    hud->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moves, true);
    return;
  }
  if (GameMain* game = GameMain::main) {
    game->IncreaseMoveCount(moves);
    game->DoGameContinue();
  }
}

}  // namespace

void PopupGameOver::Start() {
  if (!DontDestroy) StartPopupTween();
  // GetSaleAmount returns 0 and ApplySale does nothing, so there is no sale to announce and the
  // tag stays hidden.
  if (GameObject* tag = saleTag.Get()) tag->SetActive(false);
  LayoutForScreen();
  SetButtons();
  SlideIn();
  MakeGoalRows();
  // The two continue paths, OnEventOK and OnRewardCallback, answer this with
  // HideCoinCurrentMenuLayer.
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  MakeBundlePack();
}

// The offer is the popup's sibling: it goes whenever the popup goes, by any path.
void PopupGameOver::OnDisable() { RemoveBundlePack(); }
void PopupGameOver::OnDestroy() { RemoveBundlePack(); }

// Called from both OnDisable and OnDestroy, so it can run twice for one popup. The reference is
// emptied before the object is touched; the second call then finds null and stops. An offer that
// is already being destroyed is left alone.
void PopupGameOver::RemoveBundlePack() {
  GameObject* pack = objBundlePack.Get();
  objBundlePack.Reset();
  if (pack == nullptr || pack->IsDestroying()) return;
  pack->SetActive(false);
  GameObject::Destroy(pack);
}

void PopupGameOver::SoundPlayShow() { SoundSFX::Play(SFXIndex::PopupOpenEffectSlide); }

// Changes only the left and right offsets and keeps the vertical ones, which is why both corners
// are read first. Over a stretched anchor, portrait lets the background reach 40 units past the
// 560-wide panel on each side, 640 in all; landscape draws it in by 128 on each side.
void PopupGameOver::LayoutForScreen() {
  engine::RectTransform* background = BGRectTransform.Get();
  if (background == nullptr) return;
  const bool landscape = IsLandscape();
  resizePosMin = background->OffsetMin();
  resizePosMax = background->OffsetMax();
  resizePosMin.x = landscape ? 128.0f : -40.0f;
  resizePosMax.x = landscape ? -128.0f : 40.0f;
  background->SetOffsetMin(resizePosMin);
  background->SetOffsetMax(resizePosMax);
  if (engine::RectTransform* cancel = PosButtonCancel.Get())
    cancel->SetAnchoredPosition(landscape ? Vec2{-23, -18} : Vec2{-80, -14});
}

void PopupGameOver::SetButtons() {
  // IsMoveRewardAvailable can write to the preferences, as it clears an old day's count. The order
  // of the test means it runs only for players who may see the advert at all.
  const bool advert = PlayerDataManager::Instance()->IsHighLevelNonPayingUser() && IsMoveRewardAvailable();
  GameObject* coinButton = ObjNormalButton.Get();
  if (GameObject* adButton = ObjButtonAD.Get()) adButton->SetActive(advert);
  // BuildView places the coin button at x = -135 to leave room for the advert button at 135.
  // Alone, it moves to the middle.
  if (!advert && coinButton != nullptr) {
    engine::Vec3 at = coinButton->LocalPosition();
    at.x = 0;
    coinButton->SetLocalPosition(at);
  }
  if (coinButton != nullptr) coinButton->SetActive(true);
  if (engine::RectTransform* cancel = PosButtonCancel.Get()) cancel->gameObject()->SetActive(true);
}

// Only y is changed, so the panel keeps its x. With a layout height of 1280 the start is -150 -
// 640 = -790; the panel comes to rest at 188 in portrait and at 0 in landscape.
void PopupGameOver::SlideIn() {
  GameObject* panel = ObjectMainView.Get();
  if (panel == nullptr) return;
  engine::Vec3 at = panel->LocalPosition();
  at.y = SlideStartY();
  panel->SetLocalPosition(at);
  engine::Tweens::LocalMoveY(panel, IsLandscape() ? 0.0f : 188.0f, tweenValueInTime)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true);
}

void PopupGameOver::MakeGoalRows() {
  GameObject* list = TargetList.Get();
  const CPanelGameUI* hud = CPanelGameUI::Instance();
  const InGameUIOrientationPortrait* layout = hud != nullptr ? hud->varPortrait.Get() : nullptr;
  const MapData* level = MapData::Main();
  const GameMain* game = GameMain::main;
  // Each row needs the list, the template, the HUD's portrait layout, the level and the game. If
  // one is absent the popup still opens, just without rows.
  if (list == nullptr || PrefabCollect.empty() || layout == nullptr || level == nullptr || game == nullptr) return;
  // The shorter list sets the limit, so the index stays valid for the level's goals: 4 goals in
  // the level and 3 collect objects in the HUD give 3 rows.
  const size_t goals = std::min(layout->dicCollectObjs.size(), level->collectBlocks.size());
  for (size_t i = 0; i < goals; ++i) {
    const MapDataCollectBlock& goal = level->collectBlocks[i];
    const int type = static_cast<int>(goal.GetCollectBlockType());
    // The type becomes an array index below, so a negative number or one past the end skips the
    // goal instead of reading outside the array.
    if (type < 0 || type >= static_cast<int>(game->countOfEachTargetCount.size())) continue;
    const int left = game->countOfEachTargetCount[static_cast<size_t>(type)];
    // A goal of 20 with all 20 collected has 0 left and gets no row in this kind; in any other
    // kind it passes and is shown with 0.
    if (m_PopupType == PopupType::PopupGameOver && left <= 0) continue;
    GameObject* row = engine::Templates::Instantiate(PrefabCollect, list);
    if (row == nullptr) continue;
    auto* goalRow = row->GetComponent<CollectBlockByGameOver>();
    // A row without the component could not be filled, so it is destroyed rather than left to take
    // up a place in the layout group.
    if (goalRow == nullptr) {
      GameObject::Destroy(row);
      continue;
    }
    const auto sprite =
        CollectBlockOnlyIcon::LoadSprite(CPanelGameUI::GetCollectIconNormalBlockName(goal.blockType));
    if (sprite) goalRow->SetData(type, left, goal.count, *sprite);
  }
}

// Instantiated under the popup's own parent, so the popup's transform does not carry it. The
// reference is stored last; each early return leaves it empty, which RemoveBundlePack accepts.
void PopupGameOver::MakeBundlePack() {
  if (PrefabBundlePack.empty()) return;
  GameObject* pack = engine::Templates::Instantiate(PrefabBundlePack, gameObject()->Parent());
  if (pack == nullptr) return;
  pack->SetLocalPosition({0, 0, 0});
  // After a delay of 0.3 the offer rises from -250 to 0 in 0.6. InOutBack overshoots slightly at
  // both ends.
  engine::Tweens::LocalMoveY(pack, 0, 0.6)
      .From(-250.0f)
      .SetDelay(0.3)
      .SetEase(engine::Ease::InOutBack)
      .SetUpdate(true);
  objBundlePack = pack;
}

// Says whether another advert continue is allowed today, clearing an outdated count on the way. A
// count of 5 dated yesterday becomes 0 and gives true; a count of 5 dated today stays and gives
// false.
bool PopupGameOver::IsMoveRewardAvailable() {
  // The count belongs to the day it was last raised on; a count from before
  // that day was first kept belongs to the previous session's day.
  const engine::DateTime now = engine::Clock::Now();
  const std::optional<engine::DateTime> counted =
      DateTimeText::Parse(engine::Prefs::GetString(kKeyMoveRewardDate), engine::DateTimeKind::Local);
  const engine::DateTime countedOn = counted.value_or(PlayerDataManager::Instance()->lastLoginDateTime);
  // The test for a count other than 0 avoids a save when there is nothing to clear. The stored
  // date is left as it is; OnRewardCallback writes a new one with the next count.
  if (SceneLobby::IsDifferentDay(countedOn, now) && engine::Prefs::GetInt(kKeyMoveRewardCount, 0) != 0) {
    engine::Prefs::SetInt(kKeyMoveRewardCount, 0);
    engine::Prefs::Save();
  }
  return engine::Prefs::GetInt(kKeyMoveRewardCount, 0) < kMoveRewardPerDay;
}

// Buys the moves with coins. The balance is read before and after the spend because the events
// report both: 1000 coins and a price of 900 would be sent as 1000 and 100.
void PopupGameOver::OnEventOK() {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t before = profile->Coin();
  const int32_t price = ServerDataTable::PRICE_COIN_CONTINUE_GAME;
  AppEventTempBox& box = AppEventManager::m_TempBox;
  // Too few coins opens the shop and returns without closing this popup, so the offer is still
  // there afterwards. The two box fields are set before the shop opens.
  if (before < price) {
    box.coinCategory = CoinCategory::Move;
    box.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    PopupManager::Instance()->OpenPopupShopCoin();
    return;
  }
  // The spend is on disk before any move is given.
  if (!profile->DecreaseCoin(price)) return;
  const int32_t after = profile->Coin();
  const int32_t gid = MapData::Main() != nullptr ? MapData::Main()->gid : 0;
  GameMain* game = GameMain::main;
  if (game != nullptr) game->spentOnLevel.coins += price;
  AppEventManager* events = AppEventManager::Instance();
  box.isPurchaseInGameOver = true;
  box.listUsedBoosterOrder.push_back(BoosterType::Move5);
  // Sent before gameContinueCount is raised further down, so the event carries the number of
  // continues made before this one: 0 for the first.
  events->SendAppEventMovePackPurchased(BoosterType::Move5, gid, price, box.gameContinueCount, before, after,
                                        GoalsLeft());
  events->SendAppEventCoinConsumed(price, gid, before, after, CoinCategory::Move, "Move+ Pack : 5 Moves", 6);
  events->SendAppEventInGameItemUsed(gid, price, 0, BoosterType::Move5,
                                     MapData::Main() != nullptr ? MapData::Main()->moveCount : 0,
                                     game != nullptr ? game->MoveCount() : 0, GoalsLeft());
  CurrentLevelCache::CoinMoveCount += 1;
  GiveMoves(kCoinMoves);
  box.gameContinueCount += 1;
  if (UIManager* ui = UIManager::Live()) {
    ui->HideCoinCurrentMenuLayer();
    ui->HideLoading();
  }
  eventClose = nullptr;  // a continue, not the loss
  Popup::OnEventOK();
}

// The advert's result may arrive after the popup has been destroyed, so the callback holds a weak
// reference instead of the raw pointer.
void PopupGameOver::OnPressAD() {
  const engine::WeakRef<PopupGameOver> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool isRewarded) {
    PopupGameOver* live = self.Get();
    // A reward that comes after the popup has gone gives nothing.
    if (live == nullptr || live->IsDestroying() || !live->gameObject()->ActiveInHierarchy()) return;
    live->OnRewardCallback(isRewarded);
  });
}

void PopupGameOver::OnRewardCallback(bool isRewarded) {
  // An advert without a reward changes nothing: no count, no moves, and the popup stays open for
  // another choice.
  if (!isRewarded) return;
  // Counted before the moves are given, so a kill in between cannot give a sixth.
  engine::Prefs::SetInt(kKeyMoveRewardCount, engine::Prefs::GetInt(kKeyMoveRewardCount, 0) + 1);
  // Count and date go out in the same save, so the stored count is dated by its latest raise.
  // IsMoveRewardAvailable depends on that pairing.
  engine::Prefs::SetString(kKeyMoveRewardDate, DateTimeText::Format(engine::Clock::Now()));
  engine::Prefs::Save();
  CurrentLevelCache::ADMoveCount += 1;
  GiveMoves(kAdvertMoves);
  AppEventManager::m_TempBox.gameContinueCount += 1;
  AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::Game_Continue);
  UIManager* ui = UIManager::Live();
  if (ui != nullptr) ui->HideLoading();
  eventClose = nullptr;
  Popup::OnEventOK();
  if (ui != nullptr) ui->HideCoinCurrentMenuLayer();
}

// Unlike the continue paths, this leaves eventClose set, since closing here is the loss.
void PopupGameOver::OnEventClose() {
  Popup::OnEventClose();
  AdNetworkManager::Instance()->HideBanner();
}

void PopupGameOver::BuildView(GameObject& root) {
  CollectBlockByGameOver::RegisterTemplate();
  const char* bundleTemplate = ItemsShopCoinPackage::kGameOverTemplate;
  // BuildView runs for each popup that is built, while the template needs registering just once.
  if (!engine::Templates::IsRegistered(bundleTemplate))
    engine::Templates::Register(bundleTemplate, ItemsShopCoinPackage::BuildGameOverOffer);
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rootRect = engine::RectTransform::Of(&root);
  // Anchors at opposite corners with a zero size delta make the root fill its parent.
  rootRect->SetAnchors({0, 0}, {1, 1});
  rootRect->SetSizeDelta({0, 0});
  auto* popup = root.AddComponent<PopupGameOver>();
  const engine::WeakRef<PopupGameOver> self(popup);
  popup->PrefabCollect = CollectBlockByGameOver::kTemplate;
  popup->PrefabBundlePack = bundleTemplate;

  GameObject* panel = w::Box("MainView", &root, {0, 0}, {kPanelWidth, kPanelHeight});
  popup->ObjectMainView = panel;
  popup->BGRectTransform = w::FillImage("Background", panel, "ui/panel");

  w::TitleRibbon(panel, {0, kPanelHeight / 2 - 20}, {310, 96}, "TextTitle", Text("POPUP_GAME_OVER_TITLE"), 40);

  GameObject* sale = w::Box("SaleTag", panel, {-kPanelWidth / 2 + 50, kPanelHeight / 2 - 50}, {110, 50});
  sale->AddComponent<engine::Image>("ui/button/red")->raycastTarget = false;
  popup->saleTag = sale;

  w::Label("TextGoals", w::Box("GoalsTitle", panel, {0, 190}, {480, 50}), Text("POPUP_GAME_OVER_GOALS"), 34, w::kInk);
  GameObject* targets = w::Box("TargetList", panel, {0, 60}, {500, 150});
  auto* row = targets->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = 12;
  popup->TargetList = targets;

  // At x = -135 and 250 wide the button spans -260 to -10, and the advert button 10 to 260,
  // leaving a gap of 20. The caption is empty because the moves and the price are added as labels
  // of their own.
  engine::Button* coin = w::PressButton("ButtonOK", panel, {-135, -190}, {250, 130}, "green", "", 0, [self] {
    if (PopupGameOver* live = self.Get()) live->OnEventOK();
  });
  GameObject* coinButton = coin->gameObject();
  w::Label("TextMoves", w::Box("Moves", coinButton, {0, 28}, {240, 50}), "<b>" + Moves(kCoinMoves) + "</b>", 34,
           w::kWhite);
  w::Icon("IconCoin", coinButton, {-30, -30}, {44, 44}, "icon/coin");
  // The price is written when the view is built, from the same value that OnEventOK charges.
  popup->TextCostValue =
      w::Label("TextCostValue", w::Box("Cost", coinButton, {24, -30}, {80, 50}),
               std::to_string(ServerDataTable::PRICE_COIN_CONTINUE_GAME), 34, w::kWhite);
  popup->ObjNormalButton = coinButton;

  engine::Button* advert = w::PressButton("ButtonAD", panel, {135, -190}, {250, 130}, "blue", "", 0, [self] {
    if (PopupGameOver* live = self.Get()) live->OnPressAD();
  });
  GameObject* adButton = advert->gameObject();
  w::Label("TextMoves", w::Box("Moves", adButton, {0, 28}, {240, 50}), "<b>" + Moves(kAdvertMoves) + "</b>", 34,
           w::kWhite);
  w::Label("TextAdView", w::Box("AdView", adButton, {0, -30}, {240, 50}), Text("BUTTON_AD_VIEW"), 28, w::kWhite);
  popup->ObjButtonAD = adButton;

  engine::Button* close = w::PressButton("ButtonClose", panel, {0, 0}, {84, 84}, "red", "X", 40, [self] {
    if (PopupGameOver* live = self.Get()) live->OnEventClose();
  });
  engine::RectTransform* closeRect = engine::RectTransform::Of(close->gameObject());
  // Anchored to the panel's top right corner, so the position counts from there: 80 to the left
  // and 14 down. LayoutForScreen sets it again for the screen's shape.
  closeRect->SetAnchors({1, 1}, {1, 1});
  closeRect->SetAnchoredPosition({-80, -14});
  popup->PosButtonCancel = closeRect;
}
