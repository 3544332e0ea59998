/*
 * Builds and runs the level HUD's layout, with the shared work in a base class and the differing
 * panels in portrait and landscape. Start builds the booster bar; Reset sets the star ranges and
 * goal widgets for a level, which UpdateStarPoint and UpdateCollect then move along. The first
 * ShowUITween records the panels' places and moves them out through the virtual InitUITween, then
 * slides them in. Update watches the moves left and starts one booster's beat, which it later ends
 * through a flag shared on UIManager.
 */
#include "ui/InGameUIOrientationVariable.h"

#include <string>

#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/boosters/ButtonBooster.h"
#include "board/pieces/AnimationController.h"
#include "board/pieces/SpawnStringEffect.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/SpawnPool.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUICollectBlock.h"
#include "ui/UIManager.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

void InGameUIOrientationVariable::Start() {
  IsInit = true;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  GameObject* root = boosterRoot.Get();
  // Emptied before the loop because uiIndex below is taken from the list's size.
  boosterUI.clear();
  if (root != nullptr && boosterTemplate)
    for (BoosterType kind : profile->enableBoosterIndexes) {
      GameObject* button = boosterTemplate(root, static_cast<int>(kind));
      if (button == nullptr) continue;
      button->SetActive(true);
      boosterUI.emplace_back(button);
      // The button's booster: armed by a click, positioned by its place in the bar.
      auto* control = button->AddComponent<ButtonBooster>();
      control->ForceStart(kind);
      control->booster->ForceStart();
      // The button is already in the list, so its place is the size minus one: 0 for the first
      // button.
      control->booster->uiIndex = static_cast<int>(boosterUI.size()) - 1;
      if (auto* pressable = button->GetComponent<engine::Button>()) {
        pressable->onClick.AddListener([control] { control->UseBoosterInterface(); });
        if (InGameUIBoosterUsingGuide* guide = boosterUsingGuide.Get()) guide->RegistBoosterButton(pressable, kind);
      }
    }
  // A booster in use shows the guide; until then it hides.
  if (InGameUIBoosterUsingGuide* guide = boosterUsingGuide.Get()) guide->gameObject()->SetActive(false);
  // Works here because IsInit was set at the top; before Start the same call returns at once.
  UpdateTextBoosterCount();
}

void InGameUIOrientationLandscape::Start() {
  // The base builds the bar; this class adds just its orientation.
  InGameUIOrientationVariable::Start();
  orientationType = OrientationType::Landscape;
}

void InGameUIOrientationLandscape::InitUITween() {
  InGameUIOrientationVariable::InitUITween();
  if (RectTransform* main = TweenValueMainInfo.Get()) {
    // Read before the move, since ShowUITween needs the resting x to slide back to.
    tweenValueMainInfoStartX = main->AnchoredPosition().x;
    main->SetAnchoredPosition({-400, main->AnchoredPosition().y});
  }
}

void InGameUIOrientationLandscape::ShowUITween() {
  // The base goes first: on the first show it calls InitUITween, which fills in the start x used
  // below.
  InGameUIOrientationVariable::ShowUITween();
  SlideX(TweenValueMainInfo.Get(), tweenValueMainInfoStartX, 0.6, 0.8, engine::Ease::OutBack);
}

Vec3 InGameUIOrientationLandscape::GetBoardPosition() const {
  const GameObject* anchor = AnchorBoardPosition.Get();
  if (anchor == nullptr) return {};
  const Vec3 at = anchor->Position();
  // Takes x and y from the anchor and drops its depth, so the board stays at z 0.
  return {at.x, at.y, 0};
}

void InGameUIOrientationPortrait::Start() {
  InGameUIOrientationVariable::Start();
  orientationType = OrientationType::Portrait;
  const PlayerDataManager* profile = PlayerDataManager::Instance();
  const MapData* level = MapData::Main();
  // The box shows on every tenth level, and just while that level is the player's current one.
  // Level 20 shows it when CurrentLevelNo is 20, but not when it is replayed at 35.
  if (GameObject* box = ObjBonusLevelRewardBox.Get())
    box->SetActive(!profile->AllLevelCleared && level != nullptr && level->gid == profile->CurrentLevelNo &&
                   level->gid % 10 == 0);
}

void InGameUIOrientationVariable::Update() {
  const GameMain* game = GameMain::main;
  // A count of 0 is outside the range, so running out of moves ends the beat just as gaining a
  // sixth move does.
  const bool fewMoves = game != nullptr && game->isPlaying && game->MoveCount() >= 1 && game->MoveCount() <= 5;
  if (fewMoves) {
    // Two guards: playedShakeBooster limits this layout to one beat, and the shared flag keeps a
    // second one from starting while another runs.
    if (playedShakeBooster || UIManager::Instance()->shakeSelectedBooster) return;
    const PlayerDataManager* profile = PlayerDataManager::Instance();
    auto stock = [profile](BoosterType kind) { return profile->BoosterCount[static_cast<size_t>(kind)]; };
    // The first kind in stock of these, else the hammer even with none.
    BoosterType kind = BoosterType::Hammer;
    // The order is the priority: with no CandyPack, two HBomb and five VBomb, HBomb is chosen.
    for (BoosterType k : {BoosterType::CandyPack, BoosterType::HBomb, BoosterType::VBomb})
      if (stock(k) > 0) {
        kind = k;
        break;
      }
    StartRoutine(DoShake(static_cast<int>(kind)));
    return;
  }
  // Only a layout that shook has anything to put back.
  if (!playedShakeBooster) return;
  UIManager* ui = UIManager::Instance();
  if (!ui->shakeSelectedBooster) return;
  // DoShake loops on this flag, so clearing it lets the routine finish when its current wait is
  // over.
  ui->shakeSelectedBooster = false;
  if (GameObject* icon = shakeBoosterImage.Get()) icon->SetPosition(shakeBoosterOrgPosition);
}

engine::Routine InGameUIOrientationVariable::DoShake(int boosterType) {
  // Set before the button is looked up, so a search that finds nothing isn't started again on
  // later frames.
  playedShakeBooster = true;
  const PlayerDataManager* profile = PlayerDataManager::Instance();
  // The list's size stands for "not found"; a match replaces it with a valid place.
  size_t at = boosterUI.size();
  for (size_t i = 0; i < profile->enableBoosterIndexes.size() && i < boosterUI.size(); ++i)
    if (static_cast<int>(profile->enableBoosterIndexes[i]) == boosterType) {
      at = i;
      break;
    }
  if (at >= boosterUI.size()) co_return;
  GameObject* button = boosterUI[at].Get();
  GameObject* icon = button != nullptr ? button->FindChild("Item") : nullptr;
  if (icon == nullptr) co_return;
  UIManager::Instance()->shakeSelectedBooster = true;
  shakeBoosterImage = icon;
  shakeBoosterOrgPosition = icon->Position();
  // The beat scales the icon's parent and not the icon. The reference is weak because the bar may
  // be destroyed during a wait, and the loop then ends.
  const engine::WeakRef<GameObject> parent(icon->Parent());
  // Read once before the first beat, so that later beats return to the resting scale and not to
  // one caught halfway.
  const float baseScale = icon->Parent()->LocalScale().x;
  while (UIManager::Instance()->shakeSelectedBooster) {
    GameObject* beat = parent.Get();
    if (beat == nullptr) co_return;
    // Growing takes 0 to 0.5 s and shrinking 0.6 to 1.1 s. The wait below is at least 2 s, so a
    // beat is over before the next one starts.
    engine::Tweens::Scale(beat, 1.5f, 0.5);
    engine::Tweens::Scale(beat, baseScale, 0.5).SetDelay(0.6);
    // A look, not play: the cosmetic source.
    co_await engine::WaitSeconds{2.0 + engine::Random::Cosmetic().Range(0.0f, 0.8f)};
  }
}

namespace {
// Moves one axis of the anchored position in whole units, as the HUD's
// slides do; the other axis stays as it stands at each step.
void SlideAxis(RectTransform* rect, int axis, float to, double duration, double delay, engine::Ease ease) {
  if (rect == nullptr) return;
  // The tween's callback runs long after this call returns, so it holds a weak reference and does
  // nothing once the rect is gone.
  const engine::WeakRef<RectTransform> ref(rect);
  // The start is read now and not when the delay ends, so a rect must already stand at its
  // starting place when the slide is requested.
  const Vec2 from = rect->AnchoredPosition();
  engine::Tweens::Value(axis == 0 ? from.x : from.y, to,
                        [ref, axis](float v) {
                          RectTransform* r = ref.Get();
                          if (r == nullptr) return;
                          // Read afresh at each step, so an X slide and a Y slide on the same rect
                          // don't undo each other. The cast cuts towards zero: -319.6 becomes
                          // -319.
                          Vec2 at = r->AnchoredPosition();
                          (axis == 0 ? at.x : at.y) = static_cast<float>(static_cast<int>(v));
                          r->SetAnchoredPosition(at);
                        },
                        duration, rect->gameObject())
      .SetDelay(delay)
      .SetEase(ease);
}
}  // namespace

void InGameUIOrientationVariable::SlideX(RectTransform* rect, float to, double duration, double delay,
                                         engine::Ease ease) {
  SlideAxis(rect, 0, to, duration, delay, ease);
}

void InGameUIOrientationVariable::SlideY(RectTransform* rect, float to, double duration, double delay,
                                         engine::Ease ease) {
  SlideAxis(rect, 1, to, duration, delay, ease);
}

void InGameUIOrientationVariable::InitUITween() {
  if (RectTransform* option = TweenValueOption.Get()) {
    // The resting x has to be saved before the next line overwrites it; ShowUITween slides back to
    // it.
    tweenValueOptionStartX = option->AnchoredPosition().x;
    option->SetAnchoredPosition({73, option->AnchoredPosition().y});
  }
  if (RectTransform* bar = TweenValueBoosterButton.Get()) {
    bar->SetAnchoredPosition({320, bar->AnchoredPosition().y});
    // The bar always comes to rest here, wherever the scene put it.
    tweenValueBoosterButtonStartX = -320;
  }
}

void InGameUIOrientationPortrait::InitUITween() {
  InGameUIOrientationVariable::InitUITween();
  // Saves the resting x in shown, then moves the panel to x at its present height. A missing panel
  // leaves shown as it was.
  auto outX = [](RectTransform* rect, float& shown, float x) {
    if (rect == nullptr) return;
    shown = rect->AnchoredPosition().x;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  };
  outX(TweenValueScoreInfo.Get(), tweenValueScoreInfoStartX, 580);
  outX(TweenValueCollectInfo.Get(), tweenValueCollectInfoStartX, 500);
  outX(TweenValueLevelInfo.Get(), tweenValueLevelInfoStartX, -70);
  // This panel comes in vertically, so its y is saved and its x is kept.
  if (RectTransform* move = TweenValueMoveInfo.Get()) {
    tweenValueMoveInfoStartY = move->AnchoredPosition().y;
    move->SetAnchoredPosition({move->AnchoredPosition().x, 510});
  }
}

void InGameUIOrientationVariable::ShowUITween() {
  // A layout that lives on into another level shows again what the last
  // level's win slid out; moving it out again would record the hidden x as
  // the shown one.
  if (isShowUITween && !slidOut_) return;
  // A virtual call, so the first show also records and moves out the derived layout's own panels.
  // It is skipped on later shows, which reuse the recorded places.
  if (!isShowUITween) InitUITween();
  slidOut_ = false;
  CPanelGameUI* hud = CPanelGameUI::Instance();
  if (RectTransform* option = TweenValueOption.Get();
      option != nullptr && hud != nullptr && (!hud->optionButtonTweener.IsActive())) {
    SlideX(option, tweenValueOptionStartX, 0.6, 2.7, engine::Ease::OutBack);
    // The empty call is a busy marker: it lasts 3.3 s, the slide's 2.7 s delay plus its 0.6 s run.
    // While it is active, the check above keeps the option button from being sent in again.
    hud->optionButtonTweener = engine::Tweens::DelayedCall(3.3, [] {});
  }
  SlideX(TweenValueBoosterButton.Get(), tweenValueBoosterButtonStartX, 0.6, 0.8, engine::Ease::OutBack);
  // Set last, because the tests above need the old value to tell a first show from a later one.
  isShowUITween = true;
}

void InGameUIOrientationPortrait::ShowUITween() {
  if (GameMain* game = GameMain::main; game != nullptr && game->UIGameCamera != nullptr)
    game->UIGameCamera->gameObject()->SetActive(true);
  // Must come before the slides below, as on the first show it leads to InitUITween, which saves
  // the start values they aim for.
  InGameUIOrientationVariable::ShowUITween();
  SlideX(TweenValueScoreInfo.Get(), tweenValueScoreInfoStartX, 0.6, 0.8, engine::Ease::OutQuart);
  SlideX(TweenValueCollectInfo.Get(), tweenValueCollectInfoStartX, 0.6, 0.8, engine::Ease::OutQuart);
  SlideX(TweenValueLevelInfo.Get(), tweenValueLevelInfoStartX, 0.6, 0.8, engine::Ease::OutQuart);
  SlideY(TweenValueMoveInfo.Get(), tweenValueMoveInfoStartY, 0.6, 0.9, engine::Ease::OutBack);
  // Saved before the jump to 1.3, so the layout shrinks back to the scale it came with, at 0.9 s
  // counting the delay.
  const Vec3 own = gameObject()->LocalScale();
  gameObject()->SetLocalScale({1.3f, 1.3f, 1});
  engine::Tweens::Scale(gameObject(), own, 0.8).SetDelay(0.1).SetEase(engine::Ease::OutQuad);
}

// Slides out the option button and the bar, to the same x values where InitUITween parks them. The
// other panels stay in place.
void InGameUIOrientationVariable::HideUITween() {
  // Lets the next ShowUITween pass its early return; without it the two would stay out.
  slidOut_ = true;
  SlideX(TweenValueOption.Get(), 73, 0.4, 0, engine::Ease::OutQuad);
  SlideX(TweenValueBoosterButton.Get(), 320, 0.4, 0, engine::Ease::OutQuad);
}

void InGameUIOrientationVariable::Reset(const std::array<MapDataCollectBlock, 4>& collectBlocks,
                                        const std::array<int, 3>& starPoint, int32_t gid) {
  if (engine::Text* level = TextLevel.Get()) level->text = "Lv. " + std::to_string(gid);
  for (size_t i = 0; i < starGauges.size(); ++i) {
    if (engine::Slider* gauge = starGauges[i].Get()) {
      // Each gauge covers the stretch from the star before it to its own. Star points of 100, 250
      // and 400 give the ranges 0 to 100, 100 to 250 and 250 to 400.
      gauge->SetMinValue(i == 0 ? 0.0f : static_cast<float>(starPoint[i - 1]));
      gauge->SetMaxValue(static_cast<float>(starPoint[i]));
      gauge->SetValueWithoutNotify(0);
    }
    // UpdateStarPoint takes an active effect as a star already reached, so hiding it arms the star
    // for the new level.
    if (GameObject* effect = FullStarEffects[i].Get()) effect->SetActive(false);
  }
  // The last level's widgets are destroyed before the map is cleared, since the map is the list
  // they are found by.
  for (auto& [kind, widget] : dicCollectObjs)
    if (InGameUICollectBlock* w = widget.Get()) GameObject::Destroy(w->gameObject());
  dicCollectObjs.clear();
  GameObject* row = ObjCollectParent.Get();
  if (!collectTemplate || row == nullptr) return;
  int shown = 0;
  std::vector<CollectBlockType> goalKeys;  // as laid out, for the idle animations
  for (const MapDataCollectBlock& goal : collectBlocks) {
    // Unused places in the fixed array of four have no type or no count and get no widget.
    if (goal.blockType.empty() || goal.count <= 0) continue;
    GameObject* copy = collectTemplate(row);
    if (copy == nullptr) continue;
    auto* widget = copy->GetComponent<InGameUICollectBlock>();
    if (widget == nullptr) continue;
    ++shown;
    const CollectBlockType kind = goal.GetCollectBlockType();
    if (kind == CollectBlockType::Null) continue;
    const std::string icon = CPanelGameUI::GetCollectIconNormalBlockName(goal.blockType);
    if (!CPanelGameUI::HasCollectIcon(icon)) continue;
    widget->SetData(kind, goal.count, icon);
    // Tested before the assignment below adds the kind, so a kind that comes twice is registered
    // once for the animations.
    if (!dicCollectObjs.contains(kind)) goalKeys.push_back(kind);
    dicCollectObjs[kind] = widget;
  }
  AnimationController::Instance()->RegistGoalAnimation(goalKeys);
  // A lone goal fills the side panel's row.
  if (shown == 1 && orientationType == OrientationType::Landscape) row->SetLocalScale({1.5f, 1.5f, 1.5f});
}

void InGameUIOrientationVariable::UpdateTextBoosterCount() {
  if (!IsInit) return;
  // Each button's booster keeps its own badges: the stock, or the buy badge at none.
  for (const engine::WeakRef<GameObject>& ref : boosterUI) {
    GameObject* button = ref.Get();
    auto* control = button != nullptr ? button->GetComponent<ButtonBooster>() : nullptr;
    // The call goes through the booster itself, so a button without one is passed over.
    if (control != nullptr && control->booster != nullptr) control->booster->UpdateTextBoosterCount();
  }
}

void InGameUIOrientationVariable::UpdateStarPoint(int32_t score) {
  for (size_t i = 0; i < starGauges.size(); ++i) {
    engine::Slider* gauge = starGauges[i].Get();
    if (gauge == nullptr) continue;
    gauge->SetValueWithoutNotify(static_cast<float>(score));
    GameObject* effect = FullStarEffects[i].Get();
    // An active effect marks a star already counted, so its number isn't written to StarPoint
    // again.
    if (effect == nullptr || effect->ActiveSelf()) continue;
    if (static_cast<float>(score) < gauge->MaxValue()) continue;
    // Gauges run in rising order, so the highest star reached is written last. With star points
    // 100, 250 and 400, a jump from 0 to 260 writes 1, then 2.
    if (GameMain::main != nullptr) GameMain::main->StarPoint = static_cast<int32_t>(i + 1);
    effect->SetActive(true);
  }
}

// Passes the new count to the goal's widget, swells its icon and, at most about every 0.1 s, adds
// an effect on top. A kind that isn't in the map is ignored.
void InGameUIOrientationVariable::UpdateCollect(CollectBlockType collectBlockType, int32_t count) {
  const auto it = dicCollectObjs.find(collectBlockType);
  if (it == dicCollectObjs.end()) return;
  InGameUICollectBlock* widget = it->second.Get();
  if (widget == nullptr) return;
  widget->UpdateTargetCount(count, 0);
  engine::Image* iconImage = widget->ImageTarget.Get();
  GameObject* icon = iconImage != nullptr ? iconImage->gameObject() : nullptr;
  if (icon == nullptr) return;
  engine::Tweens::Scale(icon, 2.0f, 0.2);
  // Starts when the growth ends at 0.2 s, so the two scale tweens follow each other and the icon
  // is back at 1 after 0.6 s.
  engine::Tweens::Scale(icon, 1.0f, 0.4).SetDelay(0.2);
  if (!gameObject()->ActiveInHierarchy() || !enableCreateCollectEffect) return;
  // Closes the gate before the effect is made, so a burst of collected pieces gives one effect and
  // not one per piece. The delayed call opens it again.
  enableCreateCollectEffect = false;
  // The layout may be destroyed within the 0.1 s, so the callback holds it weakly.
  const engine::WeakRef<InGameUIOrientationVariable> self(this);
  engine::Tweens::DelayedCall(0.1, [self] {
    if (InGameUIOrientationVariable* live = self.Get()) live->SetEnableCreateCollectEffect();
  });
  if (!PoolExtension::IsEnablePoolGameEffect()) return;
  if (GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownUIEffectDecrease)) {
    // The parent is set before the position, which is local to the icon; the effect goes back to
    // the pool after 0.9 s.
    e->SetParent(icon);
    e->SetLocalPosition({0, 0, -10});
    PoolExtension::PoolGameEffect().Despawn(e, 0.9);
  }
}

void InGameUIOrientationVariable::SetEnableCreateCollectEffect() { enableCreateCollectEffect = true; }

Vec3 InGameUIOrientationVariable::GetCollectObjectPosition(CollectBlockType collectBlockType) const {
  const auto it = dicCollectObjs.find(collectBlockType);
  if (it != dicCollectObjs.end()) {
    const InGameUICollectBlock* widget = it->second.Get();
    // A goal whose widget has been destroyed gives zero here and doesn't fall back to the row.
    if (widget == nullptr) return {};
    if (const engine::Image* icon = widget->ImageTarget.Get())
      return icon->gameObject()->Position();
    return widget->gameObject()->Position();
  }
  if (const GameObject* row = ObjCollectParent.Get()) return row->Position();
  return {};
}

Vec3 InGameUIOrientationPortrait::GetBoardPosition() const {
  const GameObject* top = AnchorBoardPositionTop.Get();
  const GameObject* bottom = AnchorBoardPositionBottom.Get();
  if (top == nullptr || bottom == nullptr) return {};
  const Vec3 t = top->Position();
  // With the top anchor at y 4 and the bottom one at y -2, the board's y is 1.
  return {t.x, (t.y + bottom->Position().y) / 2, 0};
}
