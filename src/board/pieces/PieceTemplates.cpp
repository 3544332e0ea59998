/*
 * Fills the engine's template registry with a build function per name, so that cells, walls,
 * layers, obstacles, chips and effects can later be made by name alone. PieceTemplates::Register
 * registers the pictures, defines the sorting layers, then runs the four group functions and adds
 * a few single templates. The names come from the SpawnString tables, the obstacle catalogue or
 * constants, and a build function puts a sprite renderer, often an animator, and the piece's own
 * component on the object it is given. Build functions run after registration has returned, so
 * they keep what they need by value, except for catalogue rows, which they hold by reference. Chip
 * templates share a single animator definition.
 */
#include "board/pieces/PieceTemplates.h"

#include <array>
#include <functional>
#include <set>
#include <string>

#include "board/Slot.h"
#include "board/ScoreEffect.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Wall.h"
#include "level/Powerup.h"
#include "board/pieces/BringDownChip.h"
#include "board/pieces/ChipAnimationEvent.h"
#include "board/pieces/ColorHBomb.h"
#include "board/pieces/ColorVBomb.h"
#include "board/pieces/HVBombMixEffect.h"
#include "board/pieces/OreoCracker.h"
#include "board/pieces/RainbowBomb.h"
#include "board/pieces/RainbowBombMixEffect.h"
#include "board/pieces/RainbowChipMixEffect.h"
#include "board/pieces/RainbowRainbowMixEffect.h"
#include "board/pieces/SimpleBomb.h"
#include "board/pieces/SimpleHBombMixEffect.h"
#include "board/pieces/SimpleSimpleMixEffect.h"
#include "board/pieces/SimpleVBombMixEffect.h"
#include "board/pieces/CandyFactory.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/Crow.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/MagicalCrow.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/Dig.h"
#include "board/pieces/DigBlank.h"
#include "board/pieces/GreenSlimeChild.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/ObstacleCatalogue.h"
#include "board/pieces/OutlineTemplates.h"
#include "board/pieces/PieceSprites.h"
#include "board/pieces/Pocket.h"
#include "board/pieces/RescueFriend.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SimpleChip.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "engine/TextRenderer.h"

using engine::Animator;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Templates;

namespace {

// Side of one board cell and the default sprite size. Effect sizes are written as multiples of it,
// so kPitch * 3 is 204, three cells across.
constexpr float kPitch = 68;
// Name endings of the plus-move chips, indexed by colour id. The order has to stay that of the
// colour ids 0..5, because BlockPoolName picks the letter by offset from the red kind.
const std::array<std::string, 6> kLetters{"R", "O", "Y", "G", "B", "P"};

// at() throws for an id outside the list; a negative id wraps to a huge index in the cast and
// throws as well, so -1 for colourless must not be passed here.
const std::string& ColourName(int c) { return PieceSprites::ColorNames().at(static_cast<size_t>(c)); }

// Hands the new renderer back so that the caller can tint it, switch it off or keep it in the
// piece's component. The size is set explicitly, so the drawn size does not hang on the picture.
SpriteRenderer* Sprite(GameObject& go, const std::string& sprite, const char* layer, int order = 0,
                       engine::Vec2 size = {kPitch, kPitch}) {
  auto* r = go.AddComponent<SpriteRenderer>(sprite);
  r->SetSize(size);
  r->SetSortingLayerName(layer);
  r->SetSortingOrder(order);
  return r;
}

// Rest, bounce on landing, a nod when tapped and a glow while hinted.
// Built once when the chip templates are registered and kept by them: every
// chip made shares it and keeps only its own state and trigger values.
using ChipStates = std::shared_ptr<const engine::AnimatorDefinition>;
// Bounce and Click are timed, 0.3 and 0.5, and fall back to the rest state by themselves. Hint has
// no time and so holds until its flag is cleared.
ChipStates MakeChipAnimatorDefinition() {
  const std::string idle = Chip::idleAnimationName, any;
  auto d = std::make_shared<engine::AnimatorDefinition>();
  d->AddState(idle);
  d->AddState("Bounce", 0.3, idle);
  d->AddState("Click", 0.5, idle);
  d->AddState("Hint");
  d->AddTriggerTransition(any, "setBounce", "Bounce");
  d->AddTriggerTransition(any, "setClick", "Click");
  // The hint is a flag and not a trigger: it is entered from the rest state while isHint is true,
  // and the matching transition below leads back when it turns false. Without that second one a
  // hinted chip would keep glowing until it was tapped or bounced.
  d->AddBoolTransition(idle, "isHint", true, "Hint");
  d->AddBoolTransition("Hint", "isHint", false, idle);
  return d;
}

void ChipAnimator(GameObject& go, const ChipStates& states) {
  go.AddComponent<Animator>()->UseDefinition(states);
  go.AddComponent<ChipAnimationEvent>();
}

// An obstacle that rests until the director lets it play its idle wobble.
void IdleAnimator(GameObject& go) {
  // The wobble lasts 0.6 and then returns to rest; the stop trigger cuts it short. Trigger names
  // are matched as text, so they come from the AnimationController constants and are not spelled
  // out again here.
  auto* a = go.AddComponent<Animator>();
  a->AddState(AnimationController::NoAnimationName);
  a->AddState("Idle", 0.6, AnimationController::NoAnimationName);
  a->AddTriggerTransition("", AnimationController::IdleAnimationName, "Idle");
  a->AddTriggerTransition("", AnimationController::IdleStopAnimationName, AnimationController::NoAnimationName);
}

// Hit-point states "<prefix>lv3" .. "<prefix>lv1", "Break": each "SetLevelDown"
// (or "SetSkip") goes one down and shows the picture of the points left.
void LevelAnimator(GameObject& go, SpriteRenderer* sprite, int startLevel, const std::string& prefix,
                   const std::string& suffix, std::function<std::string(int)> pictureOf) {
  // With startLevel 3 and the prefix "Crunky_lv" this makes Crunky_lv3, Crunky_lv2, Crunky_lv1 and
  // Break. The owner's own level has to start at the same number, or picture and hit points drift
  // apart.
  auto* a = go.AddComponent<Animator>();
  auto state = [prefix, suffix](int level) { return prefix + std::to_string(level) + suffix; };
  a->AddState(state(startLevel));
  for (int level = startLevel - 1; level >= 1; --level) a->AddState(state(level));
  a->AddState("Break");
  // Both triggers lead from a level to the one below it, and from level 1 to Break. Break has no
  // way out, so further triggers leave the piece broken.
  for (int level = startLevel; level >= 1; --level) {
    const std::string to = level > 1 ? state(level - 1) : "Break";
    a->AddTriggerTransition(state(level), "SetLevelDown", to);
    a->AddTriggerTransition(state(level), "SetSkip", to);
  }
  a->SetDefaultState(state(startLevel));
  // The callback is stored in the animator and could run after the renderer is gone, so it holds a
  // weak reference and checks it at each state change.
  engine::WeakRef<SpriteRenderer> look(sprite);
  // The picture follows the state name, not a counter: entering Crunky_lv2 matches level 2 and
  // asks pictureOf(2). The lambda copies the state and pictureOf functions, as the arguments of
  // LevelAnimator are gone by the time it runs.
  a->onStateChanged = [look, state, startLevel, pictureOf](const std::string& name) {
    SpriteRenderer* r = look.Get();
    if (r == nullptr) return;
    for (int level = startLevel; level >= 1; --level)
      if (name == state(level)) r->SetSprite(pictureOf(level));
    // Break matches no level, so the last picture would stay visible; the renderer is switched off
    // instead. The object itself is not removed here.
    if (name == "Break") r->SetEnabled(false);
  };
}

// A short-lived effect: a tinted sprite.
void Effect(const std::string& name, const std::string& sprite, engine::Color tint = {1, 1, 1, 1},
            engine::Vec2 size = {kPitch, kPitch}, const char* layer = "GameEffect") {
  // A kind without a name in its table gets no template. This lets the callers below pass whatever
  // Get returns without testing it first.
  if (name.empty()) return;
  // The sprite name, tint and size are copied into the build function, but the layer is kept as a
  // bare pointer. Pass a string literal, or text that lives as long as the template. The order of
  // 10 draws the effect above chips, which use 0, when both share a layer.
  Templates::Register(name, [sprite, tint, size, layer](GameObject& go) {
    Sprite(go, sprite, layer, 10, size)->SetColor(tint);
  });
}

// A special chip of colour `id` (-1 colourless) and strength `powerId`.
template <class T>
void Special(const std::string& name, const std::string& sprite, int id, int powerId, const ChipStates& states) {
  // As with effects, an unnamed kind is skipped. T has to be a component with id and powerId
  // members; both are set right after it is added, since AddComponent gets no arguments here.
  if (name.empty()) return;
  Templates::Register(name, [sprite, id, powerId, states](GameObject& go) {
    Sprite(go, sprite, "Chips", 0, {60, 60});
    ChipAnimator(go, states);
    auto* chip = go.AddComponent<T>();
    chip->id = id;
    chip->powerId = powerId;
  });
}

// Builds the object that carries out a combination of two specials. T needs an id, set to -1 as
// for other colourless pieces. setUp runs last, when the component exists, and may be left out: an
// empty function tests false and is not called.
template <class T>
void MixObject(SpawnStringBlockType kind, std::function<void(T&)> setUp = nullptr) {
  const std::string name = SpawnStringBlock::Get(kind);
  if (name.empty()) return;
  Templates::Register(name, [setUp](GameObject& go) {
    Sprite(go, "fx/glow", "Chips", 5, {60, 60})->SetColor({1, 1, 1, 0.6f});
    auto* mix = go.AddComponent<T>();
    mix->id = -1;
    if (setUp) setUp(*mix);
  });
}

void RegisterCells() {
  // Both names get the same build, so a rail cell starts out exactly like a plain one.
  for (const char* name : {"SlotEmpty", "SlotEmptyRail"}) {
    Templates::Register(name, [](GameObject& go) {
      Sprite(go, "cell/light", "Board");
      go.AddComponent<Slot>();
      go.AddComponent<SlotForChip>();
      go.AddComponent<SlotGravity>();
      // The board input finds the cell under the pointer through it.
      go.AddComponent<engine::Collider2D>(engine::Vec2{kPitch, kPitch});
    });
  }
  // Built with the upright picture, 16 wide and one cell tall. Order 5 lifts it over the obstacle
  // pictures, which use 0 to 3 in the same layer.
  Templates::Register("Wall", [](GameObject& go) {
    Sprite(go, "wall/v", "Blocks", 5, {16, kPitch});
    go.AddComponent<Wall>();
  });
  // Order 1 covers the cell picture at 0, and the shine lies over the milk at 2. The shine needs a
  // child object of its own because it has a second renderer and a smaller size, 0.6 of a cell or
  // 40.8.
  Templates::Register("MilkLayer", [](GameObject& go) {
    Sprite(go, "cell/milk", "Board", 1);
    GameObject* shine = GameObject::Create("Shine", &go);
    Sprite(*shine, "fx/glow", "Board", 2, {kPitch * 0.6f, kPitch * 0.6f});
  });
  Templates::Register("JellyLayer", [](GameObject& go) { Sprite(go, "cell/jelly", "Board", 1); });
  // A picture per layer; the second renderer shows the layer coming or going.
  Templates::Register("RockCandy", [](GameObject& go) {
    // Starts with the two-layer picture. The child's renderer lies one order higher, so a layer
    // that is coming or going is drawn over the one that stays; it starts switched off because
    // nothing is changing yet.
    auto* main = Sprite(go, "block/rockcandy/2", "Blocks", 2);
    GameObject* change = GameObject::Create("Change", &go);
    auto* changing = Sprite(*change, "block/rockcandy/2", "Blocks", 3);
    changing->SetEnabled(false);
    auto* rock = go.AddComponent<RockCandy>();
    rock->mainRenderer = main;
    rock->effSr = changing;
    // Lowest first: entry 0 is the picture for one layer, entry 1 the picture for two.
    rock->sprites = {"block/rockcandy/1", "block/rockcandy/2"};
  });
  Effect("BlockCrush", "fx/ring");
}

// The picture of `row`'s kind with `level` hit points.
std::string PictureAt(const ObstacleRow& row, int level) {
  // Looks up the sibling row with the wanted hit points. If the catalogue has none, the row's own
  // picture is used, so a level without a row still shows something.
  const ObstacleRow* at = ObstacleCatalogue::AtLevel(row, level);
  return at != nullptr ? at->sprite : row.sprite;
}

// Animator state names of a dig item: "<prefix><hit points><suffix>".
std::pair<std::string, std::string> DigStates(DigContent content) {
  // The hit points go between the two parts: Candy at 2 gives "Obstacle_D_normal_lv2_Candy", Line
  // at 3 gives "Obstacle_D_b3_lv3". Candy shares its prefix with the plain dig item and differs by
  // the suffix alone. Content without a case of its own uses the plain names.
  switch (content) {
    case DigContent::Candy: return {"Obstacle_D_normal_lv", "_Candy"};
    case DigContent::Bomb: return {"Obstacle_D_b1_lv", ""};
    case DigContent::Moves: return {"Obstacle_D_b2_lv", ""};
    case DigContent::Line: return {"Obstacle_D_b3_lv", ""};
    case DigContent::TreasureG1: return {"Obstacle_D_Treasure_G1_lv", ""};
    case DigContent::TreasureG2: return {"Obstacle_D_Treasure_G2_lv", ""};
    case DigContent::TreasureG3: return {"Obstacle_D_Treasure_G3_lv", ""};
    default: return {"Obstacle_D_normal_lv", ""};
  }
}

// The item of an obstacle row, as its family builds it; nothing for the
// families without a class yet.
Templates::Build ObstacleItem(const ObstacleRow& row) {
  // The returned functions hold the row by reference and read it whenever an item is built. The
  // row must therefore outlive the templates; never pass a temporary or a local copy.
  switch (row.family) {
    case ObstacleFamily::ChocolateJail:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks", 3);
        IdleAnimator(go);
        auto* jail = go.AddComponent<ChocolateJail>();
        jail->blockType = row.kind;
        // The name of the crush effect, not an object. RegisterEffects registers a template under
        // the same constant, so the two have to change together.
        jail->PrefabCrushPoolObject = PieceTemplates::kChocolateJailCrush;
      };
    case ObstacleFamily::Crunky:
      return [&row](GameObject& go) {
        auto* sprite = Sprite(go, row.sprite, "Blocks");
        // The animator and the component below both start at row.level. The picture function
        // captures the row, so a drop from 3 to 2 shows the catalogue's picture for level 2.
        LevelAnimator(go, sprite, row.level, "Crunky_lv", "", [&row](int l) { return PictureAt(row, l); });
        auto* crunky = go.AddComponent<Crunky>();
        crunky->level = row.level;
        crunky->blockType = row.kind;
      };
    // The crow's picture stands on a child, so it can hide and turn round
    // while the crow's own object keeps its place.
    case ObstacleFamily::Crow:
    // Both families share one build, as MagicalCrow is a kind of Crow and can be set up through
    // the base pointer. The family is read when the item is built, which is when the component
    // class is chosen.
    case ObstacleFamily::MagicalCrow:
      return [&row](GameObject& go) {
        GameObject* look = GameObject::Create("ObjHide", &go);
        Sprite(*look, row.sprite, "Blocks", 3);
        // Shrinks just the picture to 0.9 of a cell, about 61; the crow's own object keeps its
        // full scale.
        look->SetLocalScale({0.9f, 0.9f, 0.9f});
        IdleAnimator(go);
        Crow* crow = row.family == ObstacleFamily::Crow ? go.AddComponent<Crow>() : go.AddComponent<MagicalCrow>();
        crow->blockType = row.kind;
        crow->ObjHide = look;
      };
    case ObstacleFamily::PastryBag:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks", 3);
        IdleAnimator(go);
        go.AddComponent<PastryBag>()->blockType = row.kind;
      };
    case ObstacleFamily::RescueFriend:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        IdleAnimator(go);
        go.AddComponent<RescueFriend>()->blockType = row.kind;
      };
    case ObstacleFamily::Dig:
      return [&row](GameObject& go) {
        // The state names depend on what is buried, while the pictures come from the row. Items
        // with different contents can so share the same hit-point logic in LevelAnimator.
        const auto [prefix, suffix] = DigStates(row.dig);
        auto* sprite = Sprite(go, row.sprite, "Blocks");
        LevelAnimator(go, sprite, row.level, prefix, suffix, [&row](int l) { return PictureAt(row, l); });
        auto* dig = go.AddComponent<Dig>();
        dig->level = row.level;
        dig->blockType = row.kind;
      };
    case ObstacleFamily::DigBlank:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        go.AddComponent<DigBlank>()->blockType = row.kind;
      };
    case ObstacleFamily::MilkCarton:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        go.AddComponent<MilkCarton>()->blockType = row.kind;
      };
    case ObstacleFamily::Pocket:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        go.AddComponent<Pocket>();
      };
    // One item per colour: it shows the full drink, and its kind comes with
    // the level it is set up at.
    case ObstacleFamily::SpriteDrink:
      // No blockType is set here, because it is not known until the level is. The component gets
      // the renderer and all three pictures, so it can change its look without the catalogue.
      return [&row](GameObject& go) {
        auto* drink = go.AddComponent<SpriteDrink>();
        drink->spriteRenderer = Sprite(go, PictureAt(row, 3), "Blocks");
        // Levels count from 1 and the array from 0, so level 3, the full drink, lies in entry 2.
        for (int level = 1; level <= 3; ++level) drink->levelSprites[static_cast<size_t>(level - 1)] = PictureAt(row, level);
      };
    // One item for every colour: the colour and the number come at set-up.
    case ObstacleFamily::NumberChocolate:
      return [&row](GameObject& go) {
        auto* block = go.AddComponent<NumberChocolateBlock>();
        block->spriteRenderer = Sprite(go, row.sprite, "Blocks");
        // The number n lies in entry n - 1: the picture for 9 is entry 8.
        for (int n = 1; n <= 9; ++n) block->deactiveBlockSprites[static_cast<size_t>(n - 1)] = "block/numberchoc/" + std::to_string(n);
      };
    // The bottle glows with its jam while it is full and while it sprays.
    case ObstacleFamily::CandyFactory:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        GameObject* jam = GameObject::Create("Jam", &go);
        auto* glow = Sprite(*jam, "fx/glow", "Blocks", 1);
        // row.colour indexes the colour table directly, so a factory row must carry a real colour
        // id. The colour is copied, so lowering its alpha does not touch the shared table.
        engine::Color tint = Chip::colors[static_cast<size_t>(row.colour)];
        tint.a = 0.7f;
        glow->SetColor(tint);
        glow->SetEnabled(false);
        auto* a = go.AddComponent<Animator>();
        // Jam coming in plays Filling for 0.3 and returns to Idle. Full has no time and waits for
        // its trigger, then Spraying runs for 1.2 and ends in Idle.
        a->AddState("Idle");
        a->AddState("Filling", 0.3, "Idle");
        a->AddState("Full");
        // About as long as a spray's drops fly.
        a->AddState("Spraying", 1.2, "Idle");
        a->AddTriggerTransition("Idle", "InputJam", "Filling");
        a->AddTriggerTransition("", "ExplodeJam", "Full");
        a->AddTriggerTransition("Full", "EndWating", "Spraying");
        // Jam that arrives during a spray starts filling at once and does not have to wait for the
        // 1.2 to run out. The glow goes off with it, because Filling is not one of the lit states.
        a->AddTriggerTransition("Spraying", "InputJam", "Filling");
        a->SetDefaultState("Idle");
        engine::WeakRef<SpriteRenderer> look(glow);
        // The glow is worked out afresh from the name of the new state, so there is no separate on
        // and off to keep in step. The weak reference covers the renderer being destroyed before
        // the animator.
        a->onStateChanged = [look](const std::string& name) {
          if (SpriteRenderer* r = look.Get()) r->SetEnabled(name == "Full" || name == "Spraying");
        };
        auto* factory = go.AddComponent<CandyFactory>();
        factory->blockType = row.kind;
        factory->SpewCandyID = row.colour;
      };
    case ObstacleFamily::GreenSlime:
      return [&row](GameObject& go) {
        Sprite(go, row.sprite, "Blocks");
        auto* a = go.AddComponent<Animator>();
        // Like IdleAnimator, but the wobble state has the slime's own name and there is no stop
        // trigger, so a started wobble runs its full 0.6.
        a->AddState(AnimationController::NoAnimationName);
        a->AddState("Obstacle_Slime_body_idle", 0.6, AnimationController::NoAnimationName);
        a->AddTriggerTransition("", AnimationController::IdleAnimationName, "Obstacle_Slime_body_idle");
        go.AddComponent<GreenSlimeParent>()->blockType = row.kind;
      };
    // An empty function, which RegisterObstacles tests for; such a row gets no template.
    default: return nullptr;
  }
}

void RegisterObstacles() {
  // Several rows can share one template name, such as the hit-point levels of one item. The first
  // row with a name decides the build and later ones are passed over, so the order of the
  // catalogue matters. The name is marked as done before the build is asked for, even if that
  // turns out empty.
  std::set<std::string> done;
  for (const ObstacleRow& row : ObstacleCatalogue::Rows()) {
    if (row.templateName.empty() || !done.insert(row.templateName).second) continue;
    if (Templates::Build build = ObstacleItem(row)) Templates::Register(row.templateName, std::move(build));
  }
  // Bred by a slime body over a chip, never built from a level.
  Templates::Register("Obstacle_Slime_idle", [](GameObject& go) {
    Sprite(go, "block/slime/child", "Blocks", 3);
    IdleAnimator(go);
    go.AddComponent<GreenSlimeChild>()->blockType = IBlockType::GreenSlimeChild;
  });
}

void RegisterChips() {
  // One definition for all chips. The build functions capture the shared pointer by value, which
  // keeps the definition alive after this function returns.
  const ChipStates states = MakeChipAnimatorDefinition();
  for (int c = 0; c < 6; ++c) {
    // Casting the colour id straight to a kind relies on the first six enum values being the plain
    // chips in colour order: 3 is the green chip with the picture chip/green.
    Templates::Register(SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(c)),
                        [c, sprite = "chip/" + ColourName(c), states](GameObject& go) {
      Sprite(go, sprite, "Chips", 0, {60, 60});
      ChipAnimator(go, states);
      auto* chip = go.AddComponent<SimpleChip>();
      chip->id = c;
      chip->powerId = 0;
    });
  }
  // The specials: area, row and column bombs of each colour, the colour bomb.
  using K = SpawnStringBlockType;
  for (int c = 0; c < 6; ++c) {
    const std::string colour = ColourName(c);
    // Steps from the red member of a family to colour c, so HBombRed + 4 is the blue row bomb.
    // Each family's six members must stay next to each other in the enum, in colour order.
    const auto family = [c](K red) { return SpawnStringBlock::Get(static_cast<K>(static_cast<int>(red) + c)); };
    // The strength is the last number: 1 for the area bomb, 2 for the row and column bombs.
    Special<SimpleBomb>(family(K::BombRed), "chip/" + colour + "/bomb", c, 1, states);
    Special<ColorHBomb>(family(K::HBombRed), "chip/" + colour + "/hbomb", c, 2, states);
    Special<ColorVBomb>(family(K::VBombRed), "chip/" + colour + "/vbomb", c, 2, states);
    // Goes through BlockPoolName because this kind may have no name in the table; the name is then
    // put together from a prefix and the colour letter. Code that asks for the chip has to use the
    // same function to reach this template.
    Templates::Register(PieceTemplates::BlockPoolName(static_cast<K>(static_cast<int>(K::PlusMoveChipRed) + c)),
                        [c, sprite = "chip/" + colour + "/plus5", states](GameObject& go) {
                          Sprite(go, sprite, "Chips", 0, {60, 60});
                          ChipAnimator(go, states);
                          auto* chip = go.AddComponent<SimpleChip>();
                          chip->id = c;
                          // Sets this chip apart from a plain one: it has the same class and
                          // colour id, but carries the flag for extra moves.
                          chip->increaseMoveCount = true;
                        });
    // The make effects sit on the new special.
    const engine::Color tint = Chip::colors[static_cast<size_t>(c)];
    Effect(family(K::BombMakeRed), "fx/star", tint, {60, 60}, "Chips");
    // One beam picture serves both directions: 60 by 30 lies flat for the row bomb, 30 by 60
    // stands upright for the column bomb.
    Effect(family(K::HBombMakeRed), "fx/beam", tint, {60, 30}, "Chips");
    Effect(family(K::VBombMakeRed), "fx/beam", tint, {30, 60}, "Chips");
  }
  // Strength 5: two colour bombs side by side weigh 25, which the hint counts as 100.
  Special<RainbowBomb>(SpawnStringBlock::Get(K::RainbowBomb), "chip/rainbow", -1, 3, states);
  Effect(SpawnStringBlock::Get(K::RainbowBombMake), "fx/star", {1, 1, 1, 1}, {60, 60}, "Chips");
  Effect(SpawnStringBlock::Get(K::RainbowBombUse), "fx/glow", {1, 1, 1, 1}, {90, 90}, "Chips");
  // 140 is slightly more than two cells (136), so the star covers both colour bombs.
  Effect(SpawnStringBlock::Get(K::RainbowRainbowMixMake), "fx/star", {1, 1, 1, 1}, {140, 140}, "Chips");
  Templates::Register(SpawnStringBlock::Get(K::BringDownObjectBag), [states](GameObject& go) {
    Sprite(go, "chip/bringdown", "Chips", 0, {60, 60});
    ChipAnimator(go, states);
    go.AddComponent<BringDownChip>()->id = -1;
  });
  // The cracker also takes its name from BlockPoolName, which falls back to a constant when the
  // table has none.
  Templates::Register(PieceTemplates::BlockPoolName(K::OreoCracker), [states](GameObject& go) {
    Sprite(go, "chip/cracker", "Chips", 0, {60, 60});
    ChipAnimator(go, states);
    go.AddComponent<OreoCracker>()->id = -1;
  });
  // The mix objects: a glow on the mix cell while the effect plays.
  MixObject<SimpleSimpleMixEffect>(K::SimpleSimpleMixEffect);
  MixObject<HVBombMixEffect>(K::HVBombMixEffect);
  MixObject<SimpleHBombMixEffect>(K::SimpleHBombMixEffect);
  MixObject<SimpleVBombMixEffect>(K::SimpleVBombMixEffect);
  MixObject<RainbowChipMixEffect>(K::RainbowChipMixEffect);
  MixObject<RainbowRainbowMixEffect>(K::RainbowRainbowMixEffect);
  // One class handles the colour bomb with any of three partners. The table pairs the kind with
  // the bomb, and the set-up step writes it into targetBomb.
  const std::pair<K, Powerup> rainbowBombMixes[] = {{K::RainbowSimpleMixEffect, Powerup::SimpleBomb},
                                                    {K::RainbowHBombMixEffect, Powerup::ColorHBomb},
                                                    {K::RainbowVBombMixEffect, Powerup::ColorVBomb}};
  // The bomb is copied into the lambda under its own name, since a structured binding cannot be
  // captured directly before C++20 and a reference would dangle after the loop.
  for (const auto& [kind, bomb] : rainbowBombMixes)
    MixObject<RainbowBombMixEffect>(kind, [bomb = bomb](RainbowBombMixEffect& mix) { mix.targetBomb = bomb; });
  Templates::Register(PieceTemplates::kNumberChocolateChip, [states](GameObject& go) {
    auto* chip = go.AddComponent<NumberChocolateChip>();
    // Red 1 is a first picture to build with; one template serves all colours and numbers, and the
    // component holds the full set to pick from.
    chip->spriteRenderer = Sprite(go, "chip/red/number/1", "Chips", 0, {60, 60});
    // Nine pictures per colour in one flat array: yellow (2) with number 5 lies at 9 * 2 + 5 - 1 =
    // 22, and the last, purple 9, at 53. Code that reads the array has to use the same formula.
    for (int c = 0; c < 6; ++c)
      for (int n = 1; n <= 9; ++n)
        chip->activeBlockSprites[static_cast<size_t>(9 * c + n - 1)] =
            "chip/" + ColourName(c) + "/number/" + std::to_string(n);
    ChipAnimator(go, states);
  });
}

void RegisterEffects() {
  using E = SpawnStringEffectType;
  // As with the chips, c is added to the red member of each effect family, so their six colours
  // must be consecutive in the enum. Names that come back empty are skipped inside Effect.
  for (int c = 0; c < 6; ++c) {
    const engine::Color tint = Chip::colors[static_cast<size_t>(c)];
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::SimpleChipCrushRed) + c)), "fx/spark", tint);
    // The size shows the reach: the ring spans 3 by 3 cells, while the beams below are nine cells
    // long and one wide, 612 by 68.
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::BombCrushRed) + c)), "fx/ring", tint,
           {kPitch * 3, kPitch * 3});
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::HBombCrushRed) + c)), "fx/beam", tint,
           {kPitch * 9, kPitch});
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::VBombCrushRed) + c)), "fx/beam", tint,
           {kPitch, kPitch * 9});
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::CandyCollectTailBlockRed) + c)), "fx/dot", tint,
           {24, 24});
    // A special made for a goal flies to it as a bigger dot of its colour.
    Effect(SpawnStringEffect::Get(static_cast<E>(static_cast<int>(E::CandyCollectTailRed) + c)), "fx/dot", tint,
           {34, 34});
  }
  Effect(SpawnStringEffect::Get(E::CollectMakeRainbowBlock), "chip/rainbow", {1, 1, 1, 1}, {48, 48});
  Effect(SpawnStringEffect::Get(E::JellyLayerMake), "cell/jelly");
  Effect(SpawnStringEffect::Get(E::RainbowThrow), "fx/star", {1, 1, 1, 1}, {30, 30});
  // The mixes reach further than single bombs, and their sizes say so: a ring of 5 by 5 cells,
  // then beams three cells wide. They share a warm tint because no single colour owns them.
  Effect(SpawnStringEffect::Get(E::BombBombMixCrush), "fx/ring", {1, 0.9f, 0.6f, 1}, {kPitch * 5, kPitch * 5});
  Effect(SpawnStringEffect::Get(E::HBombBombMixCrush), "fx/beam", {1, 0.9f, 0.6f, 1}, {kPitch * 9, kPitch * 3});
  Effect(SpawnStringEffect::Get(E::VBombBombMixCrush), "fx/beam", {1, 0.9f, 0.6f, 1}, {kPitch * 3, kPitch * 9});
  Effect(SpawnStringEffect::Get(E::HVBombMixCrush), "fx/star", {1, 0.9f, 0.6f, 1}, {kPitch * 9, kPitch * 9});
  Effect(SpawnStringEffect::Get(E::RainbowRainbowMixRemove), "fx/ring", {1, 1, 1, 1}, {kPitch * 9, kPitch * 9});
  Effect(SpawnStringEffect::Get(E::BringDownEffectLight), "fx/glow", {1, 0.95f, 0.7f, 1});
  Effect(SpawnStringEffect::Get(E::BringDownEffectSwallowBag), "chip/bringdown", {1, 1, 1, 1}, {60, 60});
  // The jam tints are written out, not taken from Chip::colors, so a change to the chip colours
  // does not reach them.
  Effect(SpawnStringEffect::Get(E::JamShootPurple), "fx/glow", {0.75f, 0.3f, 0.75f, 1}, {40, 40});
  Effect(SpawnStringEffect::Get(E::JamSpreadPurple), "fx/ring", {0.75f, 0.3f, 0.75f, 1});
  Effect(SpawnStringEffect::Get(E::BringDownEffectTrail), "fx/glow", {1, 0.95f, 0.7f, 1}, {30, 30});
  Effect(SpawnStringEffect::Get(E::SuccessBuyMove), "icon/move", {1, 1, 1, 1}, {48, 48});
  // A bought booster flies to its button as its own picture.
  const std::pair<E, const char*> bought[] = {{E::SuccessBuyMagicHammer, "icon/hammer"},
                                              {E::SuccessBuyCandyPack, "goal/bomb"},
                                              {E::SuccessBuyBoosterHBomb, "goal/hbomb"},
                                              {E::SuccessBuyBoosterVBomb, "goal/vbomb"}};
  for (const auto& [kind, sprite] : bought) Effect(SpawnStringEffect::Get(kind), sprite, {1, 1, 1, 1}, {48, 48});
  // A flash on the score target's prize when the score reaches it.
  Effect(SpawnStringEffect::Get(E::CollectBonusReward), "fx/star", {1, 0.9f, 0.45f, 1}, {kPitch * 1.4f, kPitch * 1.4f});
  // The pre-level boosters: a burst on the cell that took the gift, a flash
  // where bought moves land and the count they add.
  Effect(PieceTemplates::kGiftBurst, "fx/star", {1, 0.9f, 0.45f, 1}, {kPitch * 1.8f, kPitch * 1.8f});
  Effect(SpawnStringEffect::Get(E::UIEffectAddMove), "fx/glow", {1, 0.95f, 0.6f, 1}, {kPitch * 2.4f, kPitch * 2.4f});
  // Registered by hand because Effect builds sprites and this one is text, so the test for an
  // empty name is repeated here. The string starts as "+0"; order 100 keeps it in front of the
  // flashes, which use 10 in the same layer.
  if (const std::string& added = SpawnStringEffect::Get(E::TextEffectAddStuffs); !added.empty())
    Templates::Register(added, [](GameObject& go) {
      auto* text = go.AddComponent<engine::TextRenderer>("+0");
      text->fontSize = 44;
      text->SetColor({1, 0.92f, 0.35f, 1});
      text->shadowColor = {0.25f, 0.1f, 0.05f, 0.9f};
      text->SetSortingLayerName("GameEffect");
      text->SetSortingOrder(100);
    });
  // The board's banners: five moves left, the shuffle, the end bonus party.
  Effect(SpawnStringEffect::Get(E::TextEffect5Move), "icon/move", {1, 1, 1, 1}, {kPitch * 3, kPitch * 3});
  Effect(SpawnStringEffect::Get(E::TextEffectShuffle), "icon/shuffle", {1, 1, 1, 1}, {kPitch * 3, kPitch * 3});
  Effect(SpawnStringEffect::Get(E::TextEffectMellithParty), "fx/star", {1, 0.9f, 0.5f, 1}, {kPitch * 4, kPitch * 4});
  Effect(SpawnStringEffect::Get(E::BringDownUIEffectDecrease), "fx/glow", {1, 0.95f, 0.7f, 1});
  Effect("Eff_Finale", "fx/confetti", {1, 0.85f, 0.4f, 1}, {kPitch * 9, kPitch * 9});

  using P = SpawnStringGamePlayingType;
  Effect(SpawnStringGamePlaying::Get(P::EffectDiggingCollect), "goal/dig/1/collect", {1, 1, 1, 1}, {48, 48});
  // The three treasure grades share one picture but keep separate names. The cast needs G1 to G3
  // to be consecutive in the enum.
  for (int g = 0; g < 3; ++g)
    Effect(SpawnStringGamePlaying::Get(static_cast<P>(static_cast<int>(P::EffectDiggingCollectTreasureG1) + g)),
           "goal/dig/1/treasure", {1, 1, 1, 1}, {48, 48});
  Effect(SpawnStringGamePlaying::Get(P::PocketCollect), "goal/pocket", {1, 1, 1, 1}, {48, 48});
  // Answers to the name that the jail obstacle stores as its crush effect.
  Effect(PieceTemplates::kChocolateJailCrush, "fx/confetti", {0.55f, 0.35f, 0.2f, 1});
  Effect(SpawnStringEffect::Get(E::ChocolateJailMake), "block/jail", {1, 1, 1, 0.7f}, {kPitch * 1.2f, kPitch * 1.2f});

  // The crows' walks, hits and leaves: the bird itself in flight, a flash where it strikes.
  const std::pair<P, const char*> birds[] = {
      {P::CrowMove, "block/crow"},          {P::CrowBeAttacked, "block/crow"},
      {P::CrowRemove, "block/crow"},        {P::MagicalCrowMove, "block/magicalcrow"},
      {P::MagicalCrowBeAttacked, "block/magicalcrow"}, {P::MagicalCrowRemove, "block/magicalcrow"},
      {P::MagicalCrowAttack, "block/magicalcrow"},
  };
  // Move, hit and removal are separate templates with the same look, so the code that spawns them
  // can ask by event without knowing the picture.
  for (const auto& [kind, sprite] : birds) Effect(SpawnStringGamePlaying::Get(kind), sprite);
  Effect(SpawnStringGamePlaying::Get(P::MagicalCrowAttackedBlock), "fx/star", {0.75f, 0.45f, 1, 1});
}

}  // namespace

// Must run before a piece is built by name. The build functions refer to pictures and layers by
// text, so both are put in place ahead of the templates that name them.
void PieceTemplates::Register() {
  PieceSprites::Register();
  for (const char* layer : {"Board", "Chips", "Blocks", "GameEffect"}) engine::SortingLayers::Define(layer);
  RegisterCells();
  RegisterObstacles();
  RegisterChips();
  RegisterEffects();
  // One link of the fruits-box drag chain, upright and one pitch long.
  Templates::Register("DragLine", [](GameObject& go) {
    // Ten wide and one pitch long, so links placed a cell apart meet without a gap. White at 0.85
    // lets the board show through a little.
    Sprite(go, "ui/white", "GameEffect", 10, {10, kPitch})->SetColor({1, 1, 1, 0.85f});
  });
  const std::string score = SpawnStringEffect::Get(SpawnStringEffectType::ScoreEffect);
  // The name is tested here because this template does not pass through Effect. The build is left
  // to ScoreEffect, which knows its own parts.
  if (!score.empty()) Templates::Register(score, [](GameObject& go) { ScoreEffect::Build(go); });
  OutlineTemplates::Register();
}

// Gives the template name of a block kind. A name in the table wins; the fallbacks cover the
// plus-move chips, the cracker and the numbered chip. Registration and lookup have to agree on the
// result, so a new kind without a table name needs its fallback here.
std::string PieceTemplates::BlockPoolName(SpawnStringBlockType kind) {
  std::string name = SpawnStringBlock::Get(kind);
  if (!name.empty()) return name;
  const int k = static_cast<int>(kind);
  const int plusMove = static_cast<int>(SpawnStringBlockType::PlusMoveChipRed);
  // The range test keeps the letter index within 0..5. For example PlusMoveChipRed + 2 gives
  // kPlusMoveChip followed by "Y".
  if (k >= plusMove && k < plusMove + 6) return kPlusMoveChip + kLetters[static_cast<size_t>(k - plusMove)];
  if (kind == SpawnStringBlockType::OreoCracker) return kOreoCracker;
  if (kind == SpawnStringBlockType::NumberChocolate) return kNumberChocolateChip;
  // The name is empty at this point, which tells the caller that the kind has no template name.
  return name;
}
