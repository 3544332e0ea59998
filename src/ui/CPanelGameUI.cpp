/*
 * Keeps the level's score, moves and goal counts, passes them to the on-screen layout, and runs
 * the timed effects around them: the counting score, the flight of bought items, the advert
 * booster and the mask round the board. Score, moves and goals are stored on the panel before the
 * layout is looked up, so a missing layout costs only the drawing. A new score sets a target that
 * the per-frame step walks towards. Bought items pass through one coroutine, whose guard object
 * makes the grant and lowers the counter raised on GameMain. What a coroutine needs after a wait
 * is held weakly or fetched again, because it may be gone by then.
 */
#include "ui/CPanelGameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/BoardCodeTable.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/pieces/PieceSprites.h"
#include "board/pieces/SpawnStringEffect.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteSet.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "foundation/SoundSFX.h"
#include "ui/Gradient.h"
#include "ui/InGameUICollectBlock.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {
// Held weakly, so a destroyed HUD reads as null here instead of dangling, and the next Instance()
// call searches the scene again.
engine::WeakRef<CPanelGameUI> g_instance;

// The grant of a bought item, made once: on arrival, or by the guard itself
// when the flight is cut short, so the counter never stays raised and
// nothing paid for is lost.
struct PurchasedItemArrival {
  SpawnStringEffectType effectType;
  int numOfItem;
  ItemEarnedBy earnedBy;
  bool gameContinue;
  // Weak, because the HUD can go while the item is in flight. The stock and the game are still
  // served then, and only the refresh of the booster counts is dropped.
  engine::WeakRef<CPanelGameUI> hud;
  // Taken at the start, so a flight cut short by the app's end makes no new profile.
  engine::WeakRef<PlayerDataManager> profile;
  // When true, the stock is left alone, but the counter on GameMain is still lowered and the
  // booster counts are still redrawn.
  bool alreadyInStock = false;
  bool done = false;
  // Sets done before any other work, so the destructor's later call, or a call made from within
  // the grant, changes nothing.
  void Arrive() {
    if (done) return;
    done = true;
    std::optional<BoosterType> booster;
    // Maps the effect to the booster it grants. Any other effect, bought moves included, leaves
    // the optional empty, and that alone keeps it out of the stock below.
    switch (effectType) {
      case SpawnStringEffectType::SuccessBuyMagicHammer: booster = BoosterType::Hammer; break;
      case SpawnStringEffectType::SuccessBuyCandyPack: booster = BoosterType::CandyPack; break;
      case SpawnStringEffectType::SuccessBuyBoosterHBomb: booster = BoosterType::HBomb; break;
      case SpawnStringEffectType::SuccessBuyBoosterVBomb: booster = BoosterType::VBomb; break;
      default: break;
    }
    // The stock rises before the HUD redraws its booster counts further down. In the other order
    // the buttons would show the old number.
    if (PlayerDataManager* stock = profile.Get(); booster && stock != nullptr && !alreadyInStock)
      stock->IncreaseBoosterData(*booster, numOfItem, earnedBy);
    GameMain* game = GameMain::main;
    // Bought moves go straight to the running game and are added before the level continues, so
    // play resumes with the moves already there. gameContinue has an effect only in this branch.
    if (effectType == SpawnStringEffectType::SuccessBuyMove) {
      if (game != nullptr) {
        game->IncreaseMoveCount(numOfItem);
        if (gameContinue) game->DoGameContinue();
      }
    } else if (CPanelGameUI* live = hud.Get()) {
      live->UpdateTextBoosterCount();
    }
    // Pairs with the increment at the start of BuyEffect. That increment is skipped when no game
    // exists, so the test for a positive count keeps the counter from falling below zero.
    if (game != nullptr && game->throwingMoveEffectCount > 0) game->throwingMoveEffectCount -= 1;
  }
  // The guard is a local of the BuyEffect coroutine, so it is destroyed with the coroutine's
  // frame. That covers a routine dropped in the middle of a wait; after a normal landing, done is
  // already set and nothing happens.
  ~PurchasedItemArrival() { Arrive(); }
};

// The goal pictures of the sprite set by goal kind.
const char* GoalSprite(CollectBlockType type) {
  // RescueGingerMan and RescueFriend share one picture. A kind without a picture gives nullptr,
  // which HasCollectIcon reads as "no icon".
  switch (type) {
    case CollectBlockType::NormalRed: return "goal/red";
    case CollectBlockType::NormalOrange: return "goal/orange";
    case CollectBlockType::NormalYellow: return "goal/yellow";
    case CollectBlockType::NormalGreen: return "goal/green";
    case CollectBlockType::NormalBlue: return "goal/blue";
    case CollectBlockType::NormalPurple: return "goal/purple";
    case CollectBlockType::RescueGingerMan: return "goal/rescue";
    case CollectBlockType::BringDown: return "goal/bringdown";
    case CollectBlockType::RockCandy: return "goal/rockcandy";
    case CollectBlockType::Crow: return "goal/crow";
    case CollectBlockType::RescueFriend: return "goal/rescue";
    case CollectBlockType::Crunky: return "goal/crunky/1";
    case CollectBlockType::ChocolateJail: return "goal/jail";
    case CollectBlockType::Jelly: return "goal/jelly";
    case CollectBlockType::Chameleon: return "goal/red/chameleon";
    case CollectBlockType::PastryBag: return "goal/pastrybag";
    case CollectBlockType::MagicalCrow: return "goal/magicalcrow";
    case CollectBlockType::MakeSimpleBomb: return "goal/red/bomb";
    case CollectBlockType::MakeHBomb: return "goal/red/hbomb";
    case CollectBlockType::MakeVBomb: return "goal/red/vbomb";
    case CollectBlockType::MakeCandyChip: return "goal/red/candy";
    case CollectBlockType::MakeRainbowChip: return "goal/rainbow";
    case CollectBlockType::DiggingCandy: return "goal/dig/1/collect";
    case CollectBlockType::DiggingTreasure_G3: return "goal/dig/3/treasure";
    case CollectBlockType::DiggingTreasure_G2: return "goal/dig/2/treasure";
    case CollectBlockType::DiggingTreasure_G1: return "goal/dig/1/treasure";
    case CollectBlockType::OreoCracker: return "goal/cracker";
    case CollectBlockType::CarbonatedDrink: return "goal/drink/red/1";
    case CollectBlockType::PocketCandy: return "goal/pocket";
    case CollectBlockType::NumberChocolate: return "goal/numberchoc/1";
    default: return nullptr;
  }
}

// GetCollectIconNormalBlockName puts this in front of a goal code and HasCollectIcon strips it
// again, so both must use the same text.
constexpr const char* kCollectIconPrefix = "UI/CollectIcon/";
}  // namespace

CPanelGameUI* CPanelGameUI::Instance() {
  // A HUD already being destroyed can still be reached through the weak reference, so it is turned
  // down here and a new search is made. A search that finds nothing is not remembered as final:
  // the next call looks again.
  if (CPanelGameUI* live = g_instance.Get(); live != nullptr && !live->IsDestroying()) return live;
  g_instance = engine::SceneManager::FindObjectOfType<CPanelGameUI>();
  return g_instance.Get();
}

std::string CPanelGameUI::GetCollectIconNormalBlockName(const std::string& blockTypeName) {
  return kCollectIconPrefix + blockTypeName;
}

// More than a test: for a prefixed name it also registers the alias under which the icon can be
// drawn, so a caller may use the name right after a true result. A name without the prefix is only
// looked up as it stands.
bool CPanelGameUI::HasCollectIcon(const std::string& iconName) {
  if (!iconName.starts_with(kCollectIconPrefix)) return engine::SpriteSet::Has(iconName);
  const std::string code = iconName.substr(std::char_traits<char>::length(kCollectIconPrefix));
  const char* sprite = GoalSprite(BoardCodeTable::CollectTypeOfGoalCode(code));
  // Checked before the alias is made, so no alias ever points at a picture the sprite set lacks.
  if (sprite == nullptr || !engine::SpriteSet::Has(sprite)) return false;
  // Each code's name draws as its goal picture.
  if (!engine::SpriteSet::Has(iconName)) engine::SpriteSet::AddAlias(iconName, sprite);
  return true;
}

// Writes the number at once, without counting. It leaves oldScore and targetScore alone, so while
// oldScore is below targetScore the next PanelStep writes over it.
void CPanelGameUI::SetCurrentScore(int32_t score) {
  currentScore_ = score;
  if (InGameUIOrientationPortrait* layout = varPortrait.Get())
    if (engine::Text* text = layout->TextScore.Get()) text->text = Utils::GetCurrencyNumberString(score);
}

void CPanelGameUI::SetCurrentMoveCount(int32_t moves) {
  // Stored before the text is looked up, so currentMoveCount() is right even when there is no
  // layout to draw it.
  currentMoveCount_ = moves;
  InGameUIOrientationPortrait* layout = varPortrait.Get();
  engine::Text* text = layout != nullptr ? layout->TextMoveCount.Get() : nullptr;
  if (text == nullptr) return;
  text->text = std::to_string(moves);
  auto* gradient = text->gameObject()->GetComponent<Gradient>();
  // Six moves are calm and five are not. Bonus time keeps the calm look whatever the count.
  const bool calm = moves > 5 || (GameMain::main != nullptr && GameMain::main->isBonusTime);
  if (gradient != nullptr) {
    if (calm) gradient->ChangeColor(yellowColor, orangeColor);
    else gradient->ChangeColor(orangeColor, redColor);
  }
  // Plain text draws in one colour: the gradient's top.
  text->SetColor((calm ? yellowColor : orangeColor).ToColor());
  if (calm) return;
  // Few moves left: the counter beats.
  engine::GameObject* go = text->gameObject();
  // Updates can come faster than the 0.4 s beat. The running beat is killed and the scale put back
  // to 1, or two beats would pull at the same scale and the new one would start from a half-grown
  // counter.
  engine::Tweens::KillTarget(go);
  go->SetLocalScale({1, 1, 1});
  engine::Sequence seq = engine::Tweens::Sequence();
  seq.Append(engine::Tweens::Scale(go, 2.0f, 0.2)).Append(engine::Tweens::Scale(go, 1.0f, 0.2));
}

// Moves the gauges only. No score is stored, and a count still under way sets them again on its
// next step.
void CPanelGameUI::ShowStarGauges(int32_t score) {
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->UpdateStarPoint(score);
}

// Starts the count from the score now on show, so a target that arrives mid-count does not make
// the number jump. With 150 shown on the way to 200, a new target of 400 counts from 150 to 400.
void CPanelGameUI::SetTargetScore(int32_t target) {
  shownTargetScore = target;
  lerpScoreTimeDuration = 0;
  oldScore = currentScore_;
  targetScore = target;
  // PanelIdle depends on oldScore and targetScore, so a panel that had gone idle has to be woken
  // once a higher target gives it work.
  Wake();
}

void CPanelGameUI::PanelStep() {
  CPanel::PanelStep();
  // Nothing to count when the target is not above the starting score, as right after Reset, which
  // makes the two equal.
  if (oldScore >= targetScore) return;
  // The time is clamped before use because the last step usually overshoots 1, which would show a
  // score beyond the target.
  const float t = std::clamp(lerpScoreTimeDuration, 0.0f, 1.0f);
  const auto shown = static_cast<int32_t>(static_cast<float>(oldScore) +
                                          static_cast<float>(targetScore - oldScore) * t);
  SetCurrentScore(shown);
  // Advanced after drawing, so the first step still shows oldScore. The factor 4 makes the
  // fraction reach 1 after 0.25 s. From 100 to 300 at 60 frames a second, the second step has a
  // fraction of about 0.067 and shows 113.
  lerpScoreTimeDuration += 4.0f * static_cast<float>(engine::Time::DeltaTime());
  // The gauges follow the number on show, not the target, so stars and score climb together.
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->UpdateStarPoint(shown);
}

void CPanelGameUI::UpdateCollect(CollectBlockType collectBlockType, int32_t count) {
  shownCollect[collectBlockType] = count;
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->UpdateCollect(collectBlockType, count);
}

// Goes from HUD world to viewport fraction to effect-camera world. If the game or either camera is
// missing, the icon's own world point is used, and only its depth is flattened.
engine::Vec3 CPanelGameUI::GetCollectObjectGameCameraPosition(CollectBlockType collectBlockType) const {
  engine::Vec3 at = GetCollectObjectPosition(collectBlockType);
  // The HUD and the flying pieces may be drawn by different cameras: the
  // icon's place on screen is what the piece must reach.
  if (const GameMain* game = GameMain::main; game != nullptr && game->UIGameCamera != nullptr &&
                                             game->GameEffectCamera != nullptr)
    at = game->GameEffectCamera->ViewportToWorldPoint(game->UIGameCamera->WorldToViewportPoint(at));
  // Pieces fly on the board's plane, not on the HUD canvas's.
  at.z = 0;
  return at;
}

engine::Vec3 CPanelGameUI::GetCollectObjectPosition(CollectBlockType collectBlockType) const {
  if (const InGameUIOrientationPortrait* layout = varPortrait.Get())
    return layout->GetCollectObjectPosition(collectBlockType);
  return gameObject()->Position();
}

// The layout is asked only while both of its anchors are alive. Otherwise the HUD's own position
// stands in, flattened to the board's plane.
engine::Vec3 CPanelGameUI::GetBoardPosition() const {
  if (const InGameUIOrientationPortrait* layout = varPortrait.Get())
    if (layout->AnchorBoardPositionTop.Get() != nullptr && layout->AnchorBoardPositionBottom.Get() != nullptr)
      return layout->GetBoardPosition();
  engine::Vec3 at = gameObject()->Position();
  at.z = 0;
  return at;
}

void CPanelGameUI::Reset(int32_t startScore, int32_t moveCount, const std::array<int, 3>& starPosition,
                         const std::array<MapDataCollectBlock, 4>& collectBlocks, int32_t gid) {
  // Both ends of the count take the same value, so a count left over from the level before cannot
  // go on and overwrite the new start score.
  targetScore = startScore;
  oldScore = startScore;
  shownTargetScore = startScore;
  SetCurrentScore(startScore);
  shownMoveCount = moveCount;
  SetCurrentMoveCount(moveCount);
  for (size_t i = 0; i < shownStarPoints.size(); ++i) shownStarPoints[i] = starPosition[i];
  // Cleared first, so goals of the previous level do not linger. Unset and Null entries are then
  // skipped, and if a kind appears twice the later count stands.
  shownCollect.clear();
  for (const MapDataCollectBlock& goal : collectBlocks)
    if (goal.IsSet() && goal.GetCollectBlockType() != CollectBlockType::Null)
      shownCollect[goal.GetCollectBlockType()] = goal.count;
  // The layout receives the whole goal array, unset entries included, and not the filtered map
  // built above.
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->Reset(collectBlocks, starPosition, gid);
}

void CPanelGameUI::ShowUITween() {
  // Set even when there is no layout, so the flag records what was asked for, not what is drawn.
  uiShown = true;
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->ShowUITween();
}

void CPanelGameUI::HideUITween() {
  uiShown = false;
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->HideUITween();
}

void CPanelGameUI::UpdateTextBoosterCount() {
  if (InGameUIOrientationPortrait* layout = varPortrait.Get()) layout->UpdateTextBoosterCount();
}

void CPanelGameUI::OnPressButtonExit() {
  // An armed booster would wait behind the quit panel for its cell.
  UIManager::CancelBoosterOnIdleBoard();
  if (GameMain* game = GameMain::main) game->OnPressButtonExit();
}

void CPanelGameUI::OnPressTouchToSkipGameEndBonus() {
  // Hidden before the bonus is cut short, so a second tap has no button left to hit.
  if (engine::GameObject* skip = ObjTouchToSkipEndBonusTime.Get()) skip->SetActive(false);
  if (GameMain* game = GameMain::main) game->SkipGameEndBonus();
}

void CPanelGameUI::Start() {
  if (engine::GameObject* skip = ObjTouchToSkipEndBonusTime.Get()) skip->SetActive(false);
  SetActiveButtonAdBooster(true);
}

// Switching off always goes through. Switching on is refused once the booster has been used and in
// the map tool, and it draws a new offer each time it is accepted.
void CPanelGameUI::SetActiveButtonAdBooster(bool active) {
  if (active && (usedAdBooster || SceneControlManager::CurrentSceneType == SceneType::MapTool)) return;
  adBoosterButtonActive = active;
  if (active) {
    // A look, not play: the cosmetic source keeps the board's draws as seeded.
    adBoosterBuff = engine::Random::Cosmetic().Range(0, 2) == 0 ? 3 : 4;
    adBoosterIcon = engine::Random::Cosmetic().Range(0, 6);
  }
  ShowAdBoosterButton();
}

void CPanelGameUI::ShowAdBoosterButton() {
  engine::GameObject* button = ObjButtonAdBooster.Get();
  if (button == nullptr) return;
  const bool shown = adBoosterButtonActive && SceneControlManager::CurrentSceneType != SceneType::MapTool;
  // Acts only on a change of state, so the punch plays when the button appears and not on each
  // call.
  if (button->ActiveSelf() == shown) return;
  button->SetActive(shown);
  if (!shown) return;
  if (engine::Image* icon = ImageAdBoosterIcon.Get()) {
    // The modulo keeps the index below six whatever adBoosterIcon holds. Buff 3 gives the name
    // "chip/", the colour, then "/hbomb"; buff 4 ends in "/vbomb".
    const std::string& colour = PieceSprites::ColorNames().at(static_cast<size_t>(adBoosterIcon) % 6);
    icon->sprite = "chip/" + colour + (adBoosterBuff == 3 ? "/hbomb" : "/vbomb");
  }
  // A punch cut off halfway would leave the button at an odd size, so the old tween is killed and
  // the scale reset before the new one starts.
  engine::Tweens::KillTarget(button);
  button->SetLocalScale({1, 1, 1});
  engine::Tweens::PunchScale(button, {0.35f, 0.35f, 1}, 0.4, 4, 0.26f);
}

void CPanelGameUI::OnPressAdBooster() {
  GameMain* game = GameMain::main;
  // The advert opens only during unpaused play, with the turn's result settled, no popup open and
  // the first jelly step complete. In any other state the tap is dropped and the offer stays as it
  // was.
  if (game == nullptr || !game->isPlaying || game->PauseControl || !game->CanIWait() || game->isConnectedPennivale ||
      game->isGameResult || !game->isTurnResultEnd || PopupManager::Instance()->CurrentPopup.Get() != nullptr ||
      !Slot::isFirstJellyComplete)
    return;
  // The answer can come long after the tap, when this HUD may be gone. The callback therefore
  // holds a weak reference and tests it before touching anything.
  const engine::WeakRef<CPanelGameUI> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool watched) {
    CPanelGameUI* live = self.Get();
    // An advert not watched to the end changes nothing, so the button stays and can be tapped
    // again.
    if (!watched || live == nullptr) return;
    live->SetActiveButtonAdBooster(false);
    // From here on SetActiveButtonAdBooster(true) returns early, so one HUD grants this booster
    // once.
    live->usedAdBooster = true;
    live->StartRoutine(live->runAdBooster());
    AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::Game_Start_HV_Booster);
  });
}

engine::Routine CPanelGameUI::runAdBooster() {
  co_await engine::WaitSeconds{0.6};
  // Fetched after the pause, not before, because the game may have ended or been replaced in those
  // 0.6 s.
  GameMain* game = GameMain::main;
  if (game == nullptr) co_return;
  // Placing the bomb is a second wait, so the game is held weakly and the flag is given back only
  // if that same game is still alive.
  const engine::WeakRef<GameMain> gameRef(game);
  // While this is false, OnPressAdBooster also turns taps away.
  game->isTurnResultEnd = false;
  // No move starts while the bomb is placed.
  co_await game->StartRoutine(game->playWithBuffItems(adBoosterBuff, 1));
  if (GameMain* live = gameRef.Get()) live->isTurnResultEnd = true;
}

void CPanelGameUI::ThrowPurchasedItemEffect(SpawnStringEffectType effectType, int numOfItem, bool gameContinue) {
  const engine::Camera* camera = engine::Camera::Main();
  // Without a main camera the flight starts at the world origin. Depth is set to zero so that the
  // camera's own distance is not carried into the flight.
  engine::Vec3 from = camera != nullptr ? camera->gameObject()->Position() : engine::Vec3{};
  from.z = 0;
  // On digging levels the flight starts at the world origin.
  if (const MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Digging) from = {};
  // alreadyInStock keeps its default of false, so a booster sent this way is added to the stock
  // when it lands.
  StartRoutine(BuyEffect(effectType, MoveCountTarget(), MoveCountPosition(), numOfItem, ItemEarnedBy::Other_Reward,
                         gameContinue, from));
}

// Tries the layout's throwing target, then the move counter, then the HUD itself. BuyEffect takes
// the result as its fallback, used when the target object is missing or dies before the flight
// sets off.
engine::Vec3 CPanelGameUI::MoveCountPosition() const {
  if (const InGameUIOrientationPortrait* layout = varPortrait.Get())
    if (const engine::GameObject* target = layout->throwingTarget.Get()) return target->Position();
  if (const engine::GameObject* counter = objMoveCount.Get()) return counter->Position();
  return gameObject()->Position();
}

engine::WeakRef<engine::GameObject> CPanelGameUI::MoveCountTarget() const {
  // With a layout its target is returned even when that reference is empty. The flight then goes
  // to the point from MoveCountPosition, which does fall through to the counter.
  if (const InGameUIOrientationPortrait* layout = varPortrait.Get()) return layout->throwingTarget;
  return objMoveCount;
}

void CPanelGameUI::ThrowPurchasedItemEffectForDigging(SpawnStringEffectType effectType, int numOfItem,
                                                      engine::Vec3 startPos, bool gameContinue) {
  const MapData* level = MapData::Main();
  const bool digging = level != nullptr && level->target == GoalTarget::Digging;
  if (!digging) {
    // Outside digging levels startPos is ignored and the flight starts at the camera.
    ThrowPurchasedItemEffect(effectType, numOfItem, gameContinue);
    return;
  }
  StartRoutine(BuyEffect(effectType, MoveCountTarget(), MoveCountPosition(), numOfItem, ItemEarnedBy::Other_Reward,
                         gameContinue, startPos));
}

void CPanelGameUI::ThrowPurchasedBoosterItemEffect(SpawnStringEffectType effectType, int boosterTypeToInt,
                                                   int numOfItem, ItemEarnedBy earnedBy, bool gameContinue,
                                                   bool alreadyInStock) {
  // Stays empty without a layout or booster buttons. The item then flies to the HUD's own position
  // and is granted there without the landing effects.
  engine::WeakRef<engine::GameObject> target;
  if (const InGameUIOrientationPortrait* layout = varPortrait.Get(); layout != nullptr && !layout->boosterUI.empty()) {
    const int at = PlayerDataManager::Instance()->GetBoosterUiIndexesFromBoosterType(
        static_cast<BoosterType>(boosterTypeToInt), true);
    // An index outside the bar falls back to the first button. With five buttons, 3 stays 3, while
    // -1 and 5 both become 0.
    const size_t index = at >= 0 && static_cast<size_t>(at) < layout->boosterUI.size() ? static_cast<size_t>(at) : 0;
    target = layout->boosterUI[index];
  }
  const engine::Camera* camera = engine::Camera::Main();
  engine::Vec3 from = camera != nullptr ? camera->gameObject()->Position() : engine::Vec3{};
  from.z = 0;
  StartRoutine(BuyEffect(effectType, target, gameObject()->Position(), numOfItem, earnedBy, gameContinue, from,
                         alreadyInStock));
}

// Runs in three stages: the picture grows for 0.5 s, flies to the target, then the item is granted
// and the landing effects play. The grant depends on the waits alone, not on the picture.
engine::Routine CPanelGameUI::BuyEffect(SpawnStringEffectType effectType, engine::WeakRef<engine::GameObject> target,
                                        engine::Vec3 fallbackTarget, int numOfItem, ItemEarnedBy earnedBy,
                                        bool gameContinue, engine::Vec3 startPos, bool alreadyInStock) {
  // No wait lies between this increment and the making of the guard, so the routine cannot be
  // dropped with the counter raised and nothing to lower it.
  if (GameMain::main != nullptr) GameMain::main->throwingMoveEffectCount += 1;
  PurchasedItemArrival arrival{effectType, numOfItem, earnedBy, gameContinue, engine::WeakRef<CPanelGameUI>(this),
                               engine::WeakRef<PlayerDataManager>(PlayerDataManager::Instance()), alreadyInStock};
  // The layout is read only before the first wait, and its times are copied. A layout lost during
  // the flight therefore cannot change the timing or be touched afterwards.
  const InGameUIOrientationPortrait* layout = varPortrait.Get();
  const double flight = layout != nullptr ? layout->throwEffectTime : 1.5;
  const double textTime = layout != nullptr ? layout->textTweenTime : 1.2;
  const bool portrait = isPortrait;
  // The picture is only a picture: without one the item still arrives on time.
  engine::WeakRef<engine::GameObject> effect;
  if (PoolExtension::IsEnablePoolGameEffect())
    if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(effectType)) {
      e->SetPosition(startPos);
      e->SetLocalScale({0, 0, 0});
      engine::Tweens::Scale(e, 1.0f, 0.5);
      // The delay counts from now, so it covers the half second of growing plus the flight. With
      // the default 1.5 s the picture is taken back after 2 s, just as it lands.
      PoolExtension::PoolGameEffect().Despawn(e, flight + 0.5);
      effect = e;
    }
  SoundSFX::Play(SFXIndex::BuyBooster);
  co_await engine::WaitSeconds{0.5};

  // The target's place is read after the growing stage, so a button that moved in that half second
  // is still hit.
  const engine::Vec3 to = target.Get() != nullptr ? target.Get()->Position() : fallbackTarget;
  if (engine::GameObject* e = effect.Get()) {
    // The two axes ease differently, which bends the path into a curve. Orientation decides which
    // axis gets the overshooting ease.
    engine::Tweens::MoveX(e, to.x, flight).SetEase(portrait ? engine::Ease::InOutBack : engine::Ease::InOutCubic);
    engine::Tweens::MoveY(e, to.y, flight).SetEase(portrait ? engine::Ease::InOutCubic : engine::Ease::InOutBack);
    // Read once the growing is over. The picture swells to 1.18 times this size in the first half
    // of the flight and shrinks to 0.5 in the second; the delay on the shrink keeps the two tweens
    // from overlapping.
    const engine::Vec3 scale = e->LocalScale();
    engine::Tweens::Scale(e, scale * 1.18f, flight / 2);
    engine::Tweens::Scale(e, 0.5f, flight / 2).SetDelay(flight / 2);
  }
  co_await engine::WaitSeconds{flight};

  SoundSFX::Play(SFXIndex::IncreaseBooster);
  // Called by hand so that the item is granted before the early return below and before the
  // effects play. The guard's destructor then finds it done.
  arrival.Arrive();
  // Looked up again because the target may have been destroyed during the flight. The item is
  // already granted, so only the effects are lost.
  engine::GameObject* landing = target.Get();
  if (landing == nullptr || !PoolExtension::IsEnablePoolGameEffect()) co_return;
  if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::UIEffectAddMove)) {
    e->SetParent(landing);
    e->SetLocalPosition({0, 0, -10});
    PoolExtension::PoolGameEffect().Despawn(e, 0.8);
  }
  if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::TextEffectAddStuffs)) {
    e->SetParent(landing);
    // Position and scale are set anew after parenting, since the new parent and an earlier use of
    // a pooled object can both leave other values behind.
    e->SetLocalPosition({0, 0, 0});
    e->SetLocalScale({1, 1, 1});
    // Five items read "+5". The text climbs 30 units and is taken back at the moment the climb
    // ends.
    if (auto* text = e->GetComponentInChildren<engine::TextRenderer>()) text->SetText("+" + std::to_string(numOfItem));
    engine::Tweens::LocalMoveY(e, 30, textTime).SetEase(engine::Ease::OutBack);
    PoolExtension::PoolGameEffect().Despawn(e, textTime);
  }
}

// Works out the open rectangle in window pixels, rounds it to whole rows and columns, then builds
// or reuses the picture whose name describes that result. The name is returned and also left with
// the UI root.
std::string CPanelGameUI::InitGameCameraMasking(GameCameraMaskingType maskingType) {
  // A picture of the window's pixels, laid over the whole window: only the
  // look, so it may follow the window.
  const int w = std::max(1, engine::Screen::Width());
  // At least one pixel each way, because the sizes divide below and a window of zero size would
  // break the fractions.
  const int h = std::max(1, engine::Screen::Height());
  const auto W = static_cast<float>(w), H = static_cast<float>(h);
  const engine::Camera* main = engine::Camera::Main();
  engine::Vec3 board{};
  if (BoardManager* manager = BoardManager::main)
    if (const engine::GameObject* group = manager->slotGroup.Get()) board = group->Position();
  // Where a world point shows in the window, as a fraction of its size.
  auto viewport = [main, W, H](const engine::Camera* camera, engine::Vec3 at) {
    // A missing camera falls back to the main one. With no camera at all, every point lands in the
    // middle of the window.
    const engine::Camera* c = camera != nullptr ? camera : main;
    if (c == nullptr) return engine::Vec3{0.5f, 0.5f, 0};
    const engine::Vec2 px = engine::Screen::CanvasToWindow(c->WorldToScreenPoint(at).XY());
    return engine::Vec3{px.x / W, px.y / H, at.z};
  };
  // Open where bottom <= row <= top and left <= column <= right.
  float top = H, bottom = 0, left = 0, right = W;
  if (maskingType == GameCameraMaskingType::Digging) {
    // The window reaches from 312 units below and left of the board's centre to 311 units above
    // and right of it. Both bounds count as open.
    constexpr float O = MaskBoardOffsetValue;
    top = viewport(main, board + engine::Vec3{0, O - 1, 0}).y * H;
    bottom = viewport(main, board - engine::Vec3{0, O, 0}).y * H;
    left = viewport(main, board - engine::Vec3{O, 0, 0}).x * W;
    right = viewport(main, board + engine::Vec3{O - 1, 0, 0}).x * W;
  } else if (w < h) {
    // The band between the board's anchors, across the screen.
    const GameMain* game = GameMain::main;
    const engine::Camera* ui = game != nullptr ? game->UIGameCamera : nullptr;
    const InGameUIOrientationPortrait* layout = varPortrait.Get();
    const engine::GameObject* anchorTop = layout != nullptr ? layout->AnchorBoardPositionTop.Get() : nullptr;
    const engine::GameObject* anchorBottom = layout != nullptr ? layout->AnchorBoardPositionBottom.Get() : nullptr;
    // A missing anchor opens its side up to the window's edge: 1 for the top and 0 for the bottom.
    const float t = anchorTop != nullptr ? viewport(ui, anchorTop->Position()).y : 1.0f;
    const float u = anchorBottom != nullptr ? viewport(ui, anchorBottom->Position()).y : 0.0f;
    top = t * H;
    // Comes to u times the height. In a window 1000 pixels high with anchors at 0.8 and 0.2, the
    // band runs from 200 to 800, while left and right keep the full width.
    bottom = top - (t - u) * H;
  } else {
    // A square of the screen's height around the board.
    const float r = H / W;
    const float e = viewport(main, board).x;
    left = ((1 - r) * 0.5f - (0.5f - e)) * W;
    right = left + r * W;
  }
  // Opaque, with one clear rectangle: the open rows and columns, each a run
  // (every bound is an interval).
  const auto run = [](int n, float low, float high) {
    // Finds the first and last whole index inside the closed range: 2.5 to 5 gives 3 and 5. The
    // pair stays at -1 when no index fits.
    std::pair<int, int> r{-1, -1};
    for (int k = 0; k < n; ++k)
      if (const auto fk = static_cast<float>(k); low <= fk && fk <= high) r = {r.first < 0 ? k : r.first, k};
    return r;
  };
  const auto [row0, row1] = run(h, bottom, top);
  const auto [column0, column1] = run(w, left, right);
  // If either run is empty, nothing is cleared. The picture is then opaque all over and its name
  // ends in "/shut".
  const bool open = row0 >= 0 && column0 >= 0;
  // The name says the whole picture, so one built before (the sprite set
  // outlives levels and resets) is taken as it is: a new screen-sized
  // picture costs a frame its memory's first touch.
  const std::string name = "hud/mask/" + std::to_string(w) + "x" + std::to_string(h) +
                           (open ? "/" + std::to_string(row0) + "-" + std::to_string(row1) + "/" +
                                       std::to_string(column0) + "-" + std::to_string(column1)
                                 : std::string("/shut"));
  if (!engine::SpriteSet::Has(name)) {
    // One channel: only its opacity says anything.
    engine::SpriteImage picture;
    picture.width = w;
    picture.height = h;
    const auto width = static_cast<size_t>(w);
    // Starts fully opaque, and only the open rectangle is cut out afterwards.
    picture.alpha.assign(width * static_cast<size_t>(h), 255);
    if (open)
      // Rows count from the bottom, and the image keeps its top row first.
      for (int i = row0; i <= row1; ++i) {
        // Flips the row: in a picture 1000 rows high, row 0 from the bottom is stored as row 999.
        const auto row = picture.alpha.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - i) * width);
        // The extra 1 is there because std::fill stops before its end, while column1 is itself an
        // open column.
        std::fill(row + column0, row + column1 + 1, uint8_t{0});
      }
    engine::SpriteSet::SetImage(name, std::move(picture));
  }
  UIManager* ui = UIManager::Instance();
  // One screen-sized picture is held at a time.
  if (ui->spriteBGMaskPortrait.starts_with("hud/mask/") && ui->spriteBGMaskPortrait != name)
    engine::SpriteSet::SetImage(ui->spriteBGMaskPortrait, {});
  // Kept where EnableGameCameraMasking looks first, so later calls can skip the building.
  ui->spriteBGMaskPortrait = name;
  return name;
}

void CPanelGameUI::EnableGameCameraMasking(GameCameraMaskingType maskingType) {
  // Whatever picture the UI root holds serves, whatever its kind.
  std::string mask = UIManager::Instance()->spriteBGMaskPortrait;
  if (mask.empty()) mask = InitGameCameraMasking(maskingType);
  if (engine::Image* image = ImageBGMask.Get()) image->sprite = mask;
  if (engine::Image* copy = ImageGameMaskBG.Get())
    if (const engine::Image* background = ImageGameBG.Get()) copy->sprite = background->sprite;
  // The copied background must be scaled just like the real one, or the two pictures would not
  // line up along the edge of the opening.
  if (engine::CanvasScaler* maskScaler = BGMaskCanvasScaler.Get())
    if (const engine::CanvasScaler* scaler = BGCanvasScaler.Get())
      maskScaler->matchWidthOrHeight = scaler->matchWidthOrHeight;
  // Switched on last, when picture, background and scale are already in place, so the layer does
  // not appear with old contents.
  if (engine::GameObject* layer = ObjBGMask.Get()) layer->SetActive(true);
}

// Drops only the copied background. The mask's name stays with the UI root, and the next enable
// takes it up again.
void CPanelGameUI::DisableGameCameraMasking() {
  if (engine::GameObject* layer = ObjBGMask.Get()) layer->SetActive(false);
  if (engine::Image* copy = ImageGameMaskBG.Get()) copy->sprite.clear();
}

void CPanelGameUI::SetBGCanvasScalar() {
  engine::CanvasScaler* scaler = BGCanvasScaler.Get();
  if (scaler == nullptr) return;
  const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
  const float h = static_cast<float>(engine::Screen::Height());
  // A window of 1080 by 1920 gives 1.19, clamped to 1; one of 1920 by 1080 gives 0.375. The value
  // reaches 1 when the height is one and a half times the width.
  scaler->matchWidthOrHeight = std::clamp(h / w / 1.5f, 0.0f, 1.0f);
}

engine::Routine CPanelGameUI::waitChangedOrientation(bool portrait) {
  // A copy of the reference, so the routine keeps waiting for the layout it switched on even if
  // varPortrait is pointed elsewhere meanwhile.
  const engine::WeakRef<InGameUIOrientationPortrait> layout = varPortrait;
  if (InGameUIOrientationPortrait* shown = layout.Get()) shown->gameObject()->SetActive(true);
  // Noted before the wait, because afterwards IsInit is true either way. It tells a layout shown
  // for the first time, which plays its entry tween, from one that was already set up.
  const bool wasInit = layout.Get() != nullptr && layout.Get()->IsInit;
  while (layout.Get() != nullptr && !layout.Get()->IsInit) co_await engine::NextFrame{};
  InGameUIOrientationPortrait* live = layout.Get();
  // The layout went away during the wait, so the orientation flag, the board and the pooled
  // effects are left as they were.
  if (live == nullptr) co_return;
  if (!wasInit) live->ShowUITween();
  isPortrait = portrait;
  UpdateTextBoosterCount();
  StartRoutine(delayedSetBoardPositionAndBGScalar(portrait));
  // The goal widgets' effects were made for the old layout.
  if (!PoolExtension::IsEnablePoolGameEffect()) co_return;
  engine::SpawnPool& pool = PoolExtension::PoolGameEffect();
  // Gathered first and given back afterwards, since returning an object to the pool may change the
  // hierarchy being walked. Only objects the pool counts as spawned are taken, so a widget's own
  // particles stay.
  std::vector<engine::GameObject*> handedOut;
  for (auto& [kind, widget] : live->dicCollectObjs)
    if (InGameUICollectBlock* w = widget.Get())
      for (engine::ParticleSystem* particles : w->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        if (pool.IsSpawned(particles->gameObject())) handedOut.push_back(particles->gameObject());
  for (engine::GameObject* go : handedOut) pool.Despawn(go);
}

engine::Routine CPanelGameUI::delayedSetBoardPositionAndBGScalar(bool portrait) {
  (void)portrait;
  // The anchors are read a frame after the layout is ready, and the board is looked up after the
  // wait because it may have gone in between.
  co_await engine::NextFrame{};
  if (BoardManager* board = BoardManager::main)
    if (engine::GameObject* group = board->slotGroup.Get()) group->SetPosition(GetBoardPosition());
}
