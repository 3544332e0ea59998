/*
 * Fills one goal row of a popup and registers the template that rows are made from. The template's
 * setup adds the component and binds its picture, count and tick; SetData then resets the row for
 * a goal and hands the numbers to UpdateTargetCount, which chooses between count and tick. Widgets
 * are held weakly and looked up on each call, and a missing one is skipped.
 */
#include "ui/CollectBlockByGameOver.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "ui/PopupWidgets.h"

namespace {
namespace w = popupwidgets;
constexpr float kRowWidth = 110;
constexpr float kRowHeight = 140;
}  // namespace

void CollectBlockByGameOver::SetData(int, int remainCount, int targetCount, const std::string& sprite) {
  // The tick goes off first because UpdateTargetCount only turns it on; a row reused after a
  // finished goal would otherwise keep it.
  if (engine::GameObject* check = ObjCheck.Get()) check->SetActive(false);
  if (engine::Image* icon = ImageTarget.Get()) {
    // The height is fixed and the width follows the picture: an aspect of 1.5 gives 84 by 56.
    engine::RectTransform::Of(icon->gameObject())->SetSizeDelta({kIconSize * engine::SpriteSet::Aspect(sprite), kIconSize});
    icon->sprite = sprite;
    icon->SetColor({1, 1, 1, 1});
  }
  UpdateTargetCount(remainCount, targetCount);
}

void CollectBlockByGameOver::UpdateTargetCount(int remainCount, int targetCount) {
  engine::Text* count = TextTargetCount.Get();
  if (count == nullptr) return;
  engine::GameObject* icon = ImageTarget.Get() != nullptr ? ImageTarget->gameObject() : nullptr;
  // Without a tick object a finished goal falls through to the count, where max shows a negative
  // target as 0.
  if (engine::GameObject* check = ObjCheck.Get(); targetCount <= 0 && check != nullptr) {
    check->SetActive(true);
    count->gameObject()->SetActive(false);
    if (icon != nullptr) icon->SetLocalScale({1.3f, 1.3f, 1});
    return;
  }
  count->gameObject()->SetActive(true);
  count->text = "<color=#ff0000ff>" + std::to_string(remainCount) + " </color>/" + std::to_string(std::max(targetCount, 0));
  if (icon != nullptr) icon->SetLocalScale({1.6f, 1.6f, 1});
}

void CollectBlockByGameOver::SetDataForTreasure(int remainCount, int) {
  if (engine::Text* header = TextTreasureHeader.Get()) header->text = std::to_string(remainCount) + "  more";
}

void CollectBlockByGameOver::RegisterTemplate() {
  // Repeated calls end here, so the template is registered once.
  if (engine::Templates::IsRegistered(kTemplate)) return;
  engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
    root.SetLayer(PopupManager::kPopupLayer);
    engine::RectTransform::Of(&root)->SetSizeDelta({kRowWidth, kRowHeight});
    auto* row = root.AddComponent<CollectBlockByGameOver>();
    // The icon grows by its scale; its box stays small so the row keeps its place.
    row->ImageTarget = w::Icon("ImageTarget", &root, {0, 22}, {kIconSize, kIconSize}, "icon/gift");
    engine::Text* count = w::Label("TextTargetCount", w::Box("Count", &root, {0, -52}, {kRowWidth, 36}), "", 28, w::kInk);
    row->TextTargetCount = count;
    row->ObjCheck = w::Icon("ObjCheck", &root, {30, -40}, {48, 48}, "icon/check")->gameObject();
    row->ObjCheck->SetActive(false);
  });
}
