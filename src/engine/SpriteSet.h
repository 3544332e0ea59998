#pragma once
// The game ships no art: every sprite name resolves to a shape drawn by
// SpriteCanvas, chosen by the name's pattern, drawn once per size step and
// cached. Names are paths of lower-case words; the first word picks the
// design. The engine draws its own generic shapes:
//
//   ui (stretched by nine slices): ui/button[/<colour>|/grey], ui/panel, ui/panel/dark,
//     ui/board, ui/bar, ui/bar/fill, ui/round, ui/shadow; and ui/white, ui/circle,
//     ui/background
//   effects: fx/spark, fx/glow, fx/star, fx/ring, fx/dot, fx/beam, fx/confetti
//
// (colour = red orange yellow green blue purple). A game adds
// the designs of its own pieces under first words of its own through
// RegisterDesign. Any other name draws a magenta and black checker and is
// logged once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpriteCanvas.h"

namespace engine {

// A drawing: width over height, the nine-slice border in pixels of a
// 128-pixel image (0: not sliced), and what it paints.
struct SpriteDesign {
  float aspect = 1;
  int slice = 0;
  std::function<void(SpriteCanvas&)> draw;
};
// The design of a name given as its words ("tile/red/2" is {"tile", "red",
// "2"}); nothing when the name is not one of its designs.
using SpriteResolver = std::function<std::optional<SpriteDesign>(const std::vector<std::string>& words)>;

class SpriteSet {
 public:
  // The sprite drawn for about `sizePx` pixels across its longer side (rounded up
  // to a size step). The reference stays valid until Clear() (or the
  // Release of that name and size).
  static const SpriteImage& Get(const std::string& name, int sizePx = 128);
  // The name resolves to a drawing (after aliases), not to the placeholder.
  static bool Has(const std::string& name);
  // Stretched by nine slices: its corners keep their pixel size. Such an image
  // drawn at 128 pixels is meant for a 1280-pixel-high screen.
  static bool IsSliced(const std::string& name);
  // Width / height of the sprite's image.
  static float Aspect(const std::string& name);
  // Lets another name draw as `target` (e.g. a pooled object's own name). Set
  // aliases before the name is first drawn: textures made from it are kept.
  static void AddAlias(const std::string& name, const std::string& target);

  // A picture made by the game at run time (a mask, say): the name draws
  // as this image at every size, until it is set again or Clear(). An empty
  // image (no pixels) forgets the name's picture.
  static void SetImage(const std::string& name, SpriteImage image);

  // Counts the changes that may change a name's picture (a set image, an
  // alias, a design, a clear): a screen drawn before one is out of date.
  static uint64_t Generation();
  // Calls `changed` with each name whose picture may have changed since
  // the reading `since` of Generation(); false when the change was wider
  // (a design, a clear, or too many names to keep): any picture may have.
  static bool ChangesSince(uint64_t since, const std::function<void(const std::string&)>& changed);

  // Forgets the image drawn for a name at a size, once its pixels are kept
  // elsewhere (a texture); a later Get draws it again. Set pictures stay.
  static void Release(const std::string& name, int sizePx);

  // The size step used for a wanted size.
  static int SizeStep(int sizePx);

  // Names whose first word is `firstWord` draw what `resolver` gives; an
  // empty resolver takes the word back. The engine's own words ("ui", "fx")
  // stay its own.
  static void RegisterDesign(const std::string& firstWord, SpriteResolver resolver);
  static bool HasDesign(const std::string& firstWord);

  // Drops the cache, the aliases, the memory of logged names and the
  // registered designs.
  static void Clear();
};

}  // namespace engine
