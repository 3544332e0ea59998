#pragma once
// View pieces the event popups share, in the popup layer's look.
#include <string>

#include "data/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace livewidgets {

// The picture of a reward kind, as the UI root names it.
inline std::string KindSprite(ServerItemIndex kind) {
  const UIManager* ui = UIManager::Live();
  return ui != nullptr ? ui->GetServerRewardItemTypeSprite(static_cast<int>(kind)) : "icon/gift";
}

inline bool IsPreLevelKind(ServerItemIndex kind) {
  return kind == ServerItemIndex::PreBoosterPlusMove || kind == ServerItemIndex::PreBoosterHBomb ||
         kind == ServerItemIndex::PreBoosterSimpleBomb;
}

// A reward kind's picture; a pre-level booster wears a plus badge, so it
// reads apart from the booster of the same picture.
inline engine::Image* KindIcon(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float size,
                               ServerItemIndex kind) {
  engine::Image* icon = popupwidgets::Icon(name, parent, at, {size, size}, KindSprite(kind));
  if (!IsPreLevelKind(kind)) return icon;
  engine::Image* badge =
      popupwidgets::Icon("PreLevel", icon->gameObject(), {size * 0.38f, -size * 0.34f}, {size * 0.4f, size * 0.4f},
                         "ui/circle");
  badge->SetColor({0.55f, 0.3f, 0.85f, 1});
  popupwidgets::Icon("Plus", badge->gameObject(), {0, 0}, {size * 0.27f, size * 0.27f}, "icon/plus");
  return icon;
}

}  // namespace livewidgets
