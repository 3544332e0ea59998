#include "board/pieces/RockCandy.h"

#include <algorithm>

#include "board/GameMain.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void RockCandy::Awake() {
  if (mainRenderer == nullptr) mainRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void RockCandy::SetLevel(int32_t value) {
  level_ = std::clamp(value, 0, static_cast<int32_t>(sprites.size()));
  if (mainRenderer == nullptr) return;
  if (level_ >= 1) mainRenderer->SetSprite(sprites[static_cast<size_t>(level_ - 1)]);
  mainRenderer->SetEnabled(level_ != 0);
}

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
