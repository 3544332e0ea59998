/*
 * Keeps the layer count of a cell's rock candy and animates its changes. Crush, Remove and Fill
 * all go through SetLevel, which stores the capped level and reports the road change at once, then
 * calls Settle to end the previous animation and starts Grow or Shrink. Game rules can therefore
 * read Level() right away, while the pictures catch up over effSpeed seconds.
 */
#include "board/pieces/RockCandy.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

void RockCandy::Awake() {
  if (mainRenderer == nullptr) mainRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

RockCandy::~RockCandy() { BoardManager::RoadChanged(); }

// With no sprites the cap is 0, so the level can't rise at all.
int32_t RockCandy::Capped(int32_t value) const {
  return std::clamp(value, 0, static_cast<int32_t>(sprites.size()));
}

// Level 1 uses sprites[0]. Level 0 has no picture and leaves the old one in place, so callers hide
// the renderer as well.
void RockCandy::Show(engine::SpriteRenderer* renderer, int32_t level) const {
  if (renderer != nullptr && level >= 1 && level <= static_cast<int32_t>(sprites.size()))
    renderer->SetSprite(sprites[static_cast<size_t>(level - 1)]);
}

void RockCandy::SetLevel(int32_t value) {
  const int32_t from = level_;
  // Compared after capping: with three sprites, a Fill at level 3 ends here, without a road change
  // or an animation.
  if (Capped(value) == from) {
    Show(mainRenderer, level_);
    if (mainRenderer != nullptr) mainRenderer->SetEnabled(level_ != 0);
    return;
  }
  level_ = Capped(value);
  BoardManager::RoadChanged();
  // Must come before StartRoutine, since it stops all routines of this component.
  Settle();
  if (!gameObject()->ActiveInHierarchy()) {
    // Nothing can play: the pictures take the new level at once.
    Show(mainRenderer, level_);
    if (mainRenderer != nullptr) mainRenderer->SetEnabled(level_ != 0);
    return;
  }
  StartRoutine(level_ > from ? Grow(from) : Shrink(from));
}

// Without this, an interrupted routine or tween would go on and put its older picture or scale
// over the new change.
void RockCandy::Settle() {
  StopAllRoutines();
  engine::Tweens::KillTarget(gameObject());
  gameObject()->SetLocalScale({1, 1, 1});
  if (effSr != nullptr) {
    engine::Tweens::KillTarget(effSr->gameObject());
    effSr->gameObject()->SetLocalScale({1, 1, 1});
    effSr->SetEnabled(false);
  }
}

engine::Routine RockCandy::Grow(int32_t from) {
  // The first layer has nothing beneath it, so the whole object grows.
  if (from < 1) {
    gameObject()->SetLocalScale({0, 0, 0});
    Show(mainRenderer, level_);
    if (mainRenderer != nullptr) mainRenderer->SetEnabled(level_ != 0);
    engine::Tweens::Scale(gameObject(), 1.0f, effSpeed);
    co_await engine::WaitSeconds{effSpeed};
    co_return;
  }
  // Going from 1 to 2, the main picture stays at 1 while picture 2 grows above it, and takes over
  // picture 2 at the end.
  Show(mainRenderer, from);
  if (effSr != nullptr) {
    effSr->gameObject()->SetLocalScale({0, 0, 0});
    Show(effSr, level_);
    effSr->SetEnabled(true);
    engine::Tweens::Scale(effSr->gameObject(), 1.0f, effSpeed);
  }
  co_await engine::WaitSeconds{effSpeed};
  Show(mainRenderer, level_);
  if (effSr != nullptr) effSr->SetEnabled(false);
}

engine::Routine RockCandy::Shrink(int32_t from) {
  // Nothing will remain, so the whole object shrinks, even when Remove drops several layers at
  // once.
  if (from < 2 || level_ < 1) {
    engine::Tweens::Scale(gameObject(), 0.0f, effSpeed);
    co_await engine::WaitSeconds{effSpeed};
    // The tween would still set its last step after this frame's routines.
    engine::Tweens::KillTarget(gameObject());
    // Full scale is restored for the next use; at level 0 the renderer is then switched off, so
    // nothing shows.
    gameObject()->SetLocalScale({1, 1, 1});
    Show(mainRenderer, level_);
    if (mainRenderer != nullptr) mainRenderer->SetEnabled(level_ != 0);
    co_return;
  }
  if (effSr != nullptr) {
    Show(effSr, from);
    effSr->SetEnabled(true);
  }
  // Going from 3 to 2, the main picture shows 2 at once, hidden under the shrinking picture 3.
  Show(mainRenderer, level_);
  if (effSr != nullptr) engine::Tweens::Scale(effSr->gameObject(), 0.0f, effSpeed);
  co_await engine::WaitSeconds{effSpeed};
  if (effSr != nullptr) {
    engine::Tweens::KillTarget(effSr->gameObject());
    effSr->gameObject()->SetLocalScale({1, 1, 1});
    effSr->SetEnabled(false);
  }
}

// From level 2 the first call leaves 1 and returns false; the second leaves 0, counts the goal and
// returns true. Further calls return false before the count.
bool RockCandy::Crush() {
  if (level_ < 1) return false;
  SetLevel(level_ - 1);
  if (level_ != 0) return false;
  if (GameMain::main != nullptr) GameMain::main->DecreaseCollect(CollectBlockType::RockCandy, true);
  return true;
}

void RockCandy::Remove() {
  if (level_ >= 1) SetLevel(0);
}
