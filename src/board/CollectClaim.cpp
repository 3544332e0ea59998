/*
 * Claims one goal item on construction, then passes it to GameMain for counting at most once,
 * through Throw or, if Throw never ran, through the destructor.
 */
#include "board/CollectClaim.h"

#include "board/GameMain.h"

CollectClaim::CollectClaim(CollectBlockType type) : type_(type) {
  if (GameMain::main != nullptr) GameMain::main->PrevThrowCollectItem(type_);
}

CollectClaim::~CollectClaim() {
  if (open_ && GameMain::main != nullptr) GameMain::main->DecreaseCollect(type_, false);
}

void CollectClaim::Throw(engine::GameObject* item, float startDelay, std::optional<std::string> pool) {
  if (!open_) return;
  open_ = false;
  if (GameMain::main != nullptr) GameMain::main->ThrowCollectItem(item, type_, startDelay, std::move(pool));
}
