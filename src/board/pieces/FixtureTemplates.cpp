/*
 * Registers templates that build each fixture from one sized, layered sprite. Register calls Look
 * for each name, and Look passes the engine a builder that adds the sprite and, where given, runs
 * an extra step. The first registration of a name wins, so richer looks must be registered before
 * Register runs.
 */
#include "board/pieces/FixtureTemplates.h"

#include <array>
#include <string>

#include "board/pieces/Yarn.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"

namespace {

using engine::GameObject;

constexpr float kPitch = 68;

void Look(const std::string& name, const std::string& sprite, const char* layer, int order, engine::Vec2 size,
          void (*extra)(GameObject&) = nullptr) {
  if (engine::Templates::IsRegistered(name)) return;
  // The builder copies the sprite name but keeps `layer` as a pointer, so the layer must be text
  // that outlives the call, like the literals used here.
  engine::Templates::Register(name, [sprite, layer, order, size, extra](GameObject& go) {
    auto* r = go.AddComponent<engine::SpriteRenderer>(sprite);
    r->SetSize(size);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    if (extra != nullptr) extra(go);
  });
}

}  // namespace

void FixtureTemplates::Register() {
  // The yarn is the one look here with an extra step, which adds the Yarn component once the
  // sprite is set.
  Look("Yarn", "block/yarn", "Blocks", 1, {kPitch * 0.3f, kPitch * 0.3f},
       [](GameObject& go) { go.AddComponent<Yarn>(); });
  Look("YarnImg", "block/yarn", "Blocks", 2, {kPitch * 0.5f, kPitch * 0.12f});
  for (int level = 1; level <= 3; ++level) {
    // Levels 1, 2 and 3 give sides of 34, 40.8 and 47.6.
    const float side = kPitch * (0.4f + 0.1f * static_cast<float>(level));
    Look("ribbon_0" + std::to_string(level) + "_before", "block/knot", "Blocks", 3, {side, side});
    // The knot a ribbon carries, one size per strength.
    Look("Obstacle_Knot_" + std::to_string(level), "block/knot", "Blocks", 3, {side, side});
  }
  Look("BringDownEndInfo", "icon/play", "GameEffect", 4, {kPitch * 0.4f, kPitch * 0.4f});
  Look("BringDownStartInfo", "icon/play", "GameEffect", 4, {kPitch * 0.4f, kPitch * 0.4f});
  Look("CowBell", "icon/gift", "GameEffect", 4, {kPitch * 0.4f, kPitch * 0.4f});
  Look("PennivaleGate", "cell/exit", "Board", 3, {kPitch, kPitch});
  Look("Eff_straw_arrow2", "icon/play", "GameEffect", 4, {kPitch * 0.5f, kPitch * 0.5f});
  Look("Eff_PVmode_fillmilk", "cell/milk", "GameEffect", 5, {kPitch * 0.8f, kPitch * 0.8f});
  for (const char* letter : {"R", "O", "Y", "G", "B", "P"})
    Look(std::string("EffPotal") + letter, "fx/ring", "Blocks", 6, {kPitch * 0.9f, kPitch * 0.3f});
  // Sizes are in cells, wide side first: {2, 1} becomes 136 by 68.
  const std::array<std::pair<const char*, engine::Vec2>, 4> figures{{{"Eff_Saveginger_21", {2, 1}},
                                                                      {"Eff_Saveginger_42", {4, 2}},
                                                                      {"Eff_Saveginger_63", {6, 3}},
                                                                      {"Eff_Saveginger_84", {8, 4}}}};
  // Drawn lying across the wide way; a tall footprint turns the figure 90 degrees.
  for (const auto& [name, cells] : figures)
    Look(name, "block/rescue", "Blocks", 0, {kPitch * cells.x, kPitch * cells.y});
}
