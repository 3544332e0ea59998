/*
 * Builds the level start popup and runs it: BuildView assembles the widgets, Start fills them from
 * the popup's data, and the play button leads into the game scene. SetPopupLevelStart stores the
 * level number that the play button reads later, so it has to run before a press means anything.
 * Closing, whether by OK, the X or play, goes through CheckBanner, which brings back in the lobby
 * the advert banner that Start hid. Playing then branches on the current scene: the lobby changes
 * to the game, while any other scene reloads the game once the level is ready.
 */
#include "ui/PopupGameStart.h"

#include <memory>
#include <string>

#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "net/CurrentLevelCache.h"
#include "services/AdNetworkManager.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/PreBooster.h"
#include "ui/SceneControlManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// What each toggle gives the coming level, under its button.
const char* GiftTextKey(BoosterType kind) {
  switch (kind) {
    case BoosterType::PrePlusMove: return "POPUP_GAME_START_BOOSTER_MOVES";
    case BoosterType::PreHBomb: return "POPUP_GAME_START_BOOSTER_LINE_BOMBS";
    case BoosterType::PreSimpleBomb: return "POPUP_GAME_START_BOOSTER_AREA_BOMBS";
    default: return "";
  }
}

// A set prepareLevel hook replaces the catalogue read entirely; its result is returned as it is,
// with no second try through the table.
bool Prepare(int level) {
  return PopupGameStart::hooks.prepareLevel ? PopupGameStart::hooks.prepareLevel(level)
                                            : ServerDataTable::Instance()->Catalogue().ReadMain(level);
}

// Distance between the centres of neighbouring goals; with 90 wide icons it leaves 30 between
// them.
constexpr float kGoalGap = 120;
constexpr float kGoalIcon = 90;

}  // namespace

// A popup marked DontDestroy skips the opening tween here. Without PopupDataGameStart the title,
// goals and stars keep what BuildView gave them, and nStartLevel stays 0 until SetPopupLevelStart
// is called.
void PopupGameStart::Start() {
  if (!DontDestroy) StartPopupTween();
  if (const auto* start = Data<PopupDataGameStart>()) SetPopupLevelStart(start->level);
  AdNetworkManager::Instance()->HideBanner();
}

void PopupGameStart::OnEnable() {
  // Full scale is set before the base step, so whatever scale that step applies for an entrance is
  // the one that holds.
  gameObject()->SetLocalScale({1, 1, 1});
  Popup::OnEnable();
}

void PopupGameStart::OnEventOK() {
  CheckBanner();
  Popup::OnEventOK();
}

void PopupGameStart::OnEventClose() {
  CheckBanner();
  Popup::OnEventClose();
}

// Only the lobby gets the banner back; in any other scene it stays as Start left it, hidden.
void PopupGameStart::CheckBanner() {
  if (SceneControlManager::CurrentSceneType == SceneType::Lobby) AdNetworkManager::Instance()->ShowBanner();
}

// The step is stored before it is sent, so adCompletedStepReached holds the latest one reported.
// Without a player profile the coin balance goes out as 0.
void PopupGameStart::SendAppEventAdWatchingFunnel(int beforeLife, AppEventManager::AdCompletedStepReached step) {
  adCompletedStepReached = step;
  const PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  AppEventManager::Instance()->SendAppEventAdWatchingFunnel(
      step, AppEventManager::m_TempBox.FunnelSecondsElapsed(), beforeLife, profile != nullptr ? profile->Coin() : 0,
      AdRewardType::PlayWithItem, 1, AdAccessedBy::Levelball_from_Lobby);
}

// Can be called again for another level: the number, the title, the stars and the goals are all
// replaced together.
void PopupGameStart::SetPopupLevelStart(int level) {
  nStartLevel = level;
  if (TextLevel != nullptr)
    TextLevel->text =
        LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_START_TITLE", {{"LEVEL", std::to_string(level)}});
  ShowGoalsAndStars(level);
}

void PopupGameStart::OnEventButtonGamePlay(bool forceStart) {
  (void)forceStart;
  // Copied before the close, so nothing below has to read a member of a popup that is already
  // going away.
  const int level = nStartLevel;
  // Cleared first, so that closing in order to play has no close action left to run; that action
  // is for a player who backs out.
  eventClose = nullptr;
  OnEventClose();
  PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  SceneControlManager* scenes = SceneControlManager::Instance();
  if (SceneControlManager::CurrentSceneType == SceneType::Lobby) {
    if (profile != nullptr) profile->lastPlayedLevel = level;
    // The change closes every popup at once: the level is made after it
    // began, so an alarm about a level that does not read stays for the game.
    scenes->LoadScene(SceneType::Game, SceneChangeEffect::Color, {0, 0, 0, 0});
    Prepare(level);
  } else {
    CurrentLevelCache::LogAppEvent(true);
    if (profile != nullptr) profile->lastPlayedLevel = level;
    // The reload waits for a prepared level; when Prepare returns false the scene is left as it
    // stands.
    if (Prepare(level)) scenes->ReloadGameScene();
  }
  GameMain::CompleteGameStart();
}

// Draws the earned stars and rebuilds the goal cells from scratch. The stars come from the
// player's record and are set even when the level's own data cannot be read.
void PopupGameStart::ShowGoalsAndStars(int level) {
  const PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  // A level with no entry in the record, or a missing profile, counts as no stars.
  int stars = 0;
  if (profile != nullptr)
    if (auto it = profile->dicPlayedLevelStarPoint.find(level); it != profile->dicPlayedLevelStarPoint.end())
      stars = it->second;
  // Stars fill from the left: a record of 2 gives full, full, empty.
  for (int i = 0; i < 3; ++i)
    if (ImageStars[i] != nullptr) ImageStars[i]->sprite = i < stars ? "icon/star" : "icon/star/empty";

  if (ObjGoals == nullptr) return;
  // Runs from the last child to the first, because each removal shortens the list and would shift
  // the indexes still to come. The counter is one above the index since an unsigned value cannot
  // drop below zero to end the loop.
  for (size_t i = ObjGoals->ChildCount(); i > 0; --i) GameObject::DestroyImmediate(ObjGoals->Child(i - 1));
  // The goals of the level about to be played, or of its row.
  std::unique_ptr<MapData> read;
  // The loaded model serves only if its gid is this level; from the lobby it may be absent or
  // belong to another level. Otherwise a copy is read just for display, and MapData::Main() is not
  // replaced by it.
  const MapData* model = MapData::Main();
  if (model == nullptr || model->gid != level) {
    std::string why;
    // `read` owns this model to the end of the function, which matters because `goals` below keeps
    // pointers into it.
    read = ServerDataTable::Instance()->Catalogue().ReadLevel(level, why);
    if (read == nullptr) return;
    model = read.get();
  }
  std::vector<const MapDataCollectBlock*> goals;
  for (const MapDataCollectBlock& goal : model->collectBlocks)
    if (goal.IsSet()) goals.push_back(&goal);
  // Centres the row on the parent: three goals start at -120 and stand at -120, 0 and 120, two
  // stand at -60 and 60. The test for an empty list keeps the unsigned size from wrapping round
  // when 1 is taken off.
  const float left = -kGoalGap * static_cast<float>(goals.size() > 0 ? goals.size() - 1 : 0) / 2;
  for (size_t i = 0; i < goals.size(); ++i) {
    GameObject* cell = w::Box("Goal" + std::to_string(i + 1), ObjGoals, {left + kGoalGap * static_cast<float>(i), 0},
                              {kGoalIcon, kGoalIcon + 40});
    // A block type without a sprite of its own shows the gift icon, so the count never stands
    // without a picture.
    const auto sprite = CollectBlockOnlyIcon::LoadSprite(PopupGameMessageStart::kIconPath + goals[i]->blockType);
    w::Icon("Icon", cell, {0, 20}, {kGoalIcon, kGoalIcon}, sprite.value_or("icon/gift"));
    w::Label("Count", w::Box("CountBox", cell, {0, -48}, {kGoalIcon + 20, 40}), std::to_string(goals[i]->count), 32,
             w::kInk);
  }
  // The score level asks for the first star instead.
  if (goals.empty())
    w::Label("Count", w::Box("Goal1", ObjGoals, {0, 0}, {400, 60}),
             LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_START_SCORE",
                                                               {{"SCORE", std::to_string(model->scorePoint[0])}}),
             34, w::kInk);
}

// Puts the component on the root and hands it the widgets it updates later; everything else is
// fixed decoration. The texts are looked up once here, in the language current at that time.
void PopupGameStart::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupGameStart>();
  // The button callbacks hold this weak reference instead of the raw pointer, so a press that
  // arrives after the popup is gone does nothing.
  const engine::WeakRef<PopupGameStart> self(popup);
  w::Icon("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight}, "ui/panel");
  popup->TextLevel = w::TitleRibbon(&root, {0, 290}, {500, 96}, "TextLevel", Text("BUTTON_PLAY"), 44);

  GameObject* stars = w::Box("Stars", &root, {0, 185}, {360, 100});
  // The stars stand at -110, 0 and 110, with the middle one raised by 10.
  for (int i = 0; i < 3; ++i)
    popup->ImageStars[i] =
        w::Icon("Star" + std::to_string(i + 1), stars,
                {-110.0f + 110.0f * static_cast<float>(i), i == 1 ? 10.0f : 0.0f}, {90, 90}, "icon/star/empty");

  w::Label("TextGoals", w::Box("GoalsTitle", &root, {0, 110}, {500, 50}), Text("POPUP_GAME_START_GOALS"), 34, w::kInk);
  popup->ObjGoals = w::Box("Goals", &root, {0, 20}, {520, 130});

  w::Label("TextBoosters", w::Box("BoostersTitle", &root, {0, -75}, {500, 44}), Text("POPUP_GAME_START_BOOSTERS"), 30,
           w::kInk);
  GameObject* boosters = w::Box("PreBoosters", &root, {0, -140}, {420, 110});
  // This order decides button, icon and gift text alike, since all three are taken from kinds[i].
  const BoosterType kinds[3] = {BoosterType::PrePlusMove, BoosterType::PreHBomb, BoosterType::PreSimpleBomb};
  for (int i = 0; i < 3; ++i) {
    engine::Button* button =
        w::PressButton("PreBooster" + std::to_string(i + 1), boosters, {-140.0f + 140.0f * static_cast<float>(i), 0},
                       {104, 104}, "blue", "", 0, {});
    auto* toggle = button->gameObject()->AddComponent<PreBooster>();
    toggle->boosterType = kinds[i];
    toggle->itemImage = w::Icon("Icon", button->gameObject(), {0, 4}, {76, 76}, PreBooster::SpriteOf(kinds[i]))->gameObject();
    GameObject* badge = w::Box("Count", button->gameObject(), {38, -30}, {44, 44});
    auto* round = badge->AddComponent<engine::Image>("ui/round");
    // The badge lies over the button, so it must not catch presses meant for it; the price plate
    // below is set the same way.
    round->raycastTarget = false;
    round->SetColor({0.86f, 0.22f, 0.25f, 1});
    // The toggle gets the badge, count, price and mark as objects, so it can switch each of them
    // by itself. The count starts out blank.
    toggle->buttonNumberObj = badge;
    toggle->TextBoosterCount = w::Label("TextCount", badge, "", 26, w::kWhite)->gameObject();
    GameObject* price = w::Box("PriceSetForPreBooster", button->gameObject(), {0, -40}, {80, 36});
    auto* plate = price->AddComponent<engine::Image>("ui/round");
    plate->raycastTarget = false;
    plate->SetColor({0.95f, 0.72f, 0.18f, 1});
    toggle->priceObj = price;
    w::Label("Text", price, "", 24, w::kWhite);
    // The mark of a booster chosen for the coming level.
    toggle->selectEffect = w::Icon("Mark", button->gameObject(), {-34, 34}, {44, 44}, "icon/check")->gameObject();
    // Room for two lines: some languages need them.
    GameObject* gift = w::Box("Gift" + std::to_string(i + 1), boosters, {-140.0f + 140.0f * static_cast<float>(i), -80},
                              {140, 44});
    w::Label("TextGift", gift, Text(GiftTextKey(kinds[i])), 18, w::kInk);
    const engine::WeakRef<PreBooster> use(toggle);
    button->onClick.AddListener([use] {
      if (PreBooster* live = use.Get()) live->UseBooster(false);
    });
  }

  // The argument has no effect: OnEventButtonGamePlay ignores forceStart.
  w::PressButton("ButtonOK", &root, {0, -298}, {300, 96}, "green", Text("BUTTON_PLAY"), 44, [self] {
    if (PopupGameStart* live = self.Get()) live->OnEventButtonGamePlay(false);
  });
  // Half the panel less 40 each way puts the button's centre just inside the top right corner.
  w::PressButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
                 "red", "X", 40, [self] {
                   if (PopupGameStart* live = self.Get()) live->OnEventClose();
                 });
}
