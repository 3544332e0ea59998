#include "board/boosters/BoosterResources.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kWhite{1, 1, 1, 1};

GameObject* Box(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  // A new rectangle is anchored at its parent's centre already; a setter walks up to the canvas.
  if (rect->AnchorMin() != Vec2{0.5f, 0.5f} || rect->AnchorMax() != Vec2{0.5f, 0.5f})
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

engine::Image* Picture(GameObject* go, const std::string& sprite, engine::Color tint = kWhite) {
  auto* image = go->AddComponent<engine::Image>(sprite);
  image->raycastTarget = false;
  image->SetColor(tint);
  return image;
}

engine::Text* Caption(GameObject* parent, const std::string& value, int size) {
  GameObject* go = GameObject::Create("Text", parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(kWhite);
  text->raycastTarget = false;
  return text;
}

// A board effect: one sprite over the effects of the board.
void Sprite(GameObject& go, const std::string& sprite, Vec2 size, int order, engine::Color tint = kWhite) {
  auto* r = go.AddComponent<engine::SpriteRenderer>(sprite);
  r->SetSize(size);
  r->SetSortingLayerName("GameEffect");
  r->SetSortingOrder(order);
  r->SetColor(tint);
}

void FailEffect(GameObject& go) { Sprite(go, "icon/cross", {56, 56}, 20, {1, 0.35f, 0.3f, 1}); }

void ButtonBooster(GameObject& root) {
  GameObject* go = &root;
  engine::RectTransform::Of(go)->SetSizeDelta({BoosterResources::kButtonSize, BoosterResources::kButtonSize});
  auto* face = go->AddComponent<engine::Image>("ui/button/blue");
  face->raycastTarget = true;
  go->AddComponent<engine::Button>()->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  // The plate behind the icon; a kind's button turns it off when it sets its icon.
  Picture(Box("bg", go, {0, 0}, {92, 92}), "ui/round", {0.2f, 0.35f, 0.7f, 1});
  Picture(Box("Item", go, {0, 4}, {BoosterResources::kIconSize, BoosterResources::kIconSize}), "");

  // The armed highlight: a glow, a few sparks and the tick of a chosen one.
  GameObject* armed = Box("Eff_Item_use", go, {0, 0}, {124, 124});
  Picture(armed, "fx/glow", {1, 0.92f, 0.45f, 0.9f});
  const Vec2 sparks[3] = {{-40, 36}, {42, 30}, {-30, -42}};
  for (int i = 0; i < 3; ++i) Picture(Box("Particle" + std::to_string(i + 1), armed, sparks[i], {18, 18}), "fx/spark");
  GameObject* check = Box("Check", armed, {-34, 34}, {40, 40});
  Picture(check, "icon/check");
  check->SetActive(false);
  armed->SetActive(false);

  // The fail effect shown on a cell; the button keeps it as the one to copy.
  GameObject* fail = GameObject::Create("Eff_Itemuse_fail", go);
  FailEffect(*fail);
  fail->SetActive(false);

  // The count badge; the kind places it and shows its yellow plate.
  GameObject* number = Box("Button_number", go, {30, -21}, {44, 44});
  Picture(number, "ui/round", {0.86f, 0.22f, 0.25f, 1});
  GameObject* yellow = Box("ImageYellow", number, {0, 0}, {40, 40});
  Picture(yellow, "ui/round", {0.98f, 0.78f, 0.16f, 1});
  yellow->SetActive(false);
  Caption(number, "", 24);

  // Over the count badge: the buy badge at stock 0, the price badges of the kinds sold for coins.
  GameObject* buy = Box("Button_buy", go, {30, -21}, {44, 44});
  Picture(buy, "ui/round", {0.27f, 0.7f, 0.3f, 1});
  Picture(Box("Plus", buy, {0, 0}, {28, 28}), "icon/plus");
  buy->SetActive(false);
  GameObject* price = Box("Button_buy_bg", go, {0, -40}, {80, 36});
  Picture(price, "ui/round", {0.95f, 0.72f, 0.18f, 1});
  Caption(price, "", 22);
  price->SetActive(false);
  GameObject* prePrice = Box("PriceSetForPreBooster", go, {0, -40}, {80, 36});
  Picture(prePrice, "ui/round", {0.95f, 0.72f, 0.18f, 1});
  Caption(prePrice, "", 22);
  prePrice->SetActive(false);
  GameObject* advert = Box("Button_ad", go, {-30, -21}, {44, 44});
  Picture(advert, "icon/play");
  advert->SetActive(false);
}

}  // namespace

void BoosterResources::Register() {
  using engine::Templates;
  if (!Templates::IsRegistered("ButtonBooster")) Templates::Register("ButtonBooster", ButtonBooster);
  if (!Templates::IsRegistered("Eff_Itemuse_fail")) Templates::Register("Eff_Itemuse_fail", FailEffect);
  // The hammer over its cell, and the candy pack falling on it with a ring.
  if (!Templates::IsRegistered("Eff_item_hammer"))
    Templates::Register("Eff_item_hammer", [](GameObject& go) { Sprite(go, "icon/hammer", {80, 80}, 30); });
  if (!Templates::IsRegistered("Eff_item_candypack_bomb"))
    Templates::Register("Eff_item_candypack_bomb", [](GameObject& go) {
      Sprite(go, "chip/red/bomb", {80, 80}, 30);
      GameObject* ring = GameObject::Create("Ring", &go);
      Sprite(*ring, "fx/ring", {120, 120}, 29, {1, 0.85f, 0.4f, 0.8f});
    });
}
