#pragma once
// The pieces of the sheets the local stand-ins of outside services draw
// where the platform would show its own screen (a payment, a login): built
// in code from the procedural sprites, in the game's own look.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace platform {

class StandInSheet {
 public:
  // The sheet's root in the never-unloaded scene, over everything at
  // `sortingOrder`, with a dimmer that takes every tap beside its panel.
  static engine::GameObject* Root(const std::string& name, int sortingOrder);
  // A box of `size` at `at` from its parent's centre.
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size);
  // A label filling its parent.
  static engine::Text* Label(engine::GameObject* parent, const std::string& value, int size, engine::Color color);
  // A raised button with its caption in white.
  static engine::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                engine::Vec2 size, const std::string& sprite, const std::string& caption,
                                int captionSize, std::function<void()> onClick);
};

}  // namespace platform
