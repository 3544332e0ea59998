/*
 * Draws the two event pictures from shape functions and builds the lobby icons that use them.
 * Register ties both to their names: the sprite set gets ResolveEvent for designs under "event",
 * and the templates get one Build function for each icon. A Build function adds the icon component
 * first, then the button and its boxes, and stores the pointers that the component's Init and
 * Active later use.
 */
#include "live/EventViews.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/SpriteCanvas.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "live/AbstractUIIcon.h"
#include "ui/ViewBuild.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace sdf = engine::sdf;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPumpkin{1, 0.52f, 0.1f, 1};
constexpr Color kStem{0.3f, 0.55f, 0.2f, 1};
constexpr Color kFace{0.35f, 0.12f, 0.05f, 1};

// w holds the parts of a picture name, so "event/pumpkin" arrives as "event" and "pumpkin";
// another count of parts or an unknown second part gives no design.
std::optional<engine::SpriteDesign> ResolveEvent(const std::vector<std::string>& w) {
  if (w.size() != 2) return std::nullopt;
  if (w[1] == "pumpkin")
    return engine::SpriteDesign{1, 0, [](engine::SpriteCanvas& c) {
                                  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.72f}, {0.08f, 0.16f}, 0.04f); },
                                         kStem);
                                  c.Fill(
                                      [](Vec2 p) {
                                        // Two ellipses set 0.28 to either side of the middle
                                        // overlap and merge into one wide body.
                                        return sdf::Union(sdf::Ellipse(p - Vec2{-0.28f, -0.05f}, {0.5f, 0.62f}),
                                                          sdf::Ellipse(p - Vec2{0.28f, -0.05f}, {0.5f, 0.62f}));
                                      },
                                      kPumpkin);
                                  // The eyes and mouth are filled after the body, since a later
                                  // fill covers an earlier one.
                                  c.Fill([](Vec2 p) { return sdf::Triangle(p - Vec2{-0.28f, 0.12f}, 0.14f); }, kFace);
                                  c.Fill([](Vec2 p) { return sdf::Triangle(p - Vec2{0.28f, 0.12f}, 0.14f); }, kFace);
                                  c.Fill(
                                      [](Vec2 p) {
                                        // Cutting a flat bar out of the ellipse's upper part
                                        // leaves a curved grin.
                                        return sdf::Subtract(sdf::Ellipse(p - Vec2{0, -0.3f}, {0.42f, 0.16f}),
                                                             sdf::Box(p - Vec2{0, -0.18f}, {0.5f, 0.08f}));
                                      },
                                      kFace);
                                }};
  if (w[1] == "party")
    return engine::SpriteDesign{1, 0, [](engine::SpriteCanvas& c) {
                                  c.Fill([](Vec2 p) { return sdf::Star(p, 0.85f, 8, 0.45f); },
                                         Color{1, 0.85f, 0.25f, 1});
                                  c.Fill([](Vec2 p) { return sdf::Circle(p, 0.3f); }, Color{0.9f, 0.25f, 0.55f, 1});
                                }};
  return std::nullopt;
}

// The icon's round button with its picture; the time box sits on its right,
// so the icon fits between the settings button and the level list.
GameObject* IconButton(GameObject& root, const std::string& picture) {
  engine::RectTransform::Of(&root)->SetSizeDelta({84, 84});
  ViewBuild::Picture(&root, "ui/button/purple", kWhite, true);
  auto* button = root.AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  ViewBuild::Picture(ViewBuild::Box("Icon", &root, {0, 4}, {64, 64}), picture);
  return &root;
}

// A dark box under the button with the remaining time.
GameObject* TimeBox(GameObject& root, const std::string& name, engine::Text** text) {
  // Centred 100 to the right, the 112-wide box begins at 44, just past the 84-wide button's edge
  // at 42.
  GameObject* box = ViewBuild::Box(name, &root, {100, 0}, {112, 38});
  ViewBuild::Picture(box, "ui/button/blue", Color{0.25f, 0.2f, 0.4f, 1});
  GameObject* label = ViewBuild::Box("textRemainTime", box, {0, 0}, {108, 36});
  auto* t = label->AddComponent<engine::Text>("");
  t->fontSize = 22;
  t->SetColor(kWhite);
  // The label takes no pointer hits.
  t->raycastTarget = false;
  *text = t;
  return box;
}

void BuildHalloween(GameObject& root) {
  auto* icon = root.AddComponent<IconHalloween>();
  IconButton(root, "event/pumpkin");
  // TimeBox fills textRemainTime through its last argument; without it Active would have no label
  // to write to, as ShowText ignores null.
  icon->objLimit = TimeBox(root, "objLimit", &icon->textRemainTime);
}

void BuildPartyTime(GameObject& root) {
  auto* icon = root.AddComponent<IconPartyTime>();
  IconButton(root, "event/party");
  icon->objLimit = TimeBox(root, "objLimit", &icon->textRemainTime);
  // Begins at 74 - 30 = 44 like the time box, so the two share one place; Init shows one and hides
  // the other.
  icon->objUnLimit = ViewBuild::Box("objUnLimit", &root, {74, 0}, {60, 38});
  ViewBuild::Picture(icon->objUnLimit, "ui/button/green");
  GameObject* sign = ViewBuild::Box("Label", icon->objUnLimit, {0, 0}, {60, 36});
  // A fixed sign: IconPartyTime::Active writes the remaining time to textRemainTime, not here.
  auto* t = sign->AddComponent<engine::Text>("<b>∞</b>");
  t->fontSize = 26;
  t->SetColor(kWhite);
  t->raycastTarget = false;
}

}  // namespace

// The checks let this be called again without registering a name twice.
void EventViews::Register() {
  if (!engine::SpriteSet::HasDesign("event")) engine::SpriteSet::RegisterDesign("event", ResolveEvent);
  if (!engine::Templates::IsRegistered(IconHalloween::kTemplate))
    engine::Templates::Register(IconHalloween::kTemplate, BuildHalloween);
  if (!engine::Templates::IsRegistered(IconPartyTime::kTemplate))
    engine::Templates::Register(IconPartyTime::kTemplate, BuildPartyTime);
}
