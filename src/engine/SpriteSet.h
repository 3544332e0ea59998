#pragma once
// The game ships no art: every sprite name resolves to a shape drawn by
// SpriteCanvas, chosen by the name's pattern, drawn once per size step and
// cached. Names are paths of lower-case words:
//
//   chips (colour = red orange yellow green blue purple, or its id 0..5):
//     chip/<colour>                  plain candy; each colour has its own shape
//                                    (red heart, orange ball, yellow star, green
//                                    square, blue drop, purple gem)
//     chip/<colour>/hbomb            horizontal stripes (clears a row)
//     chip/<colour>/vbomb            vertical stripes (clears a column)
//     chip/<colour>/bomb             wrapped: wrapper ears and a ring (area bomb)
//     chip/<colour>/chameleon        a curl on the candy
//     chip/<colour>/plus5            "+5" on the candy
//     chip/<colour>/candy            icing and sprinkles on the candy
//     chip/<colour>/number/<1..9>    numbered-chocolate chip
//     chip/rainbow                   colour bomb, a many-coloured ball
//     chip/bringdown[/<n>]           the sack that is brought down
//     chip/cracker                   the sandwich cookie
//     chip/candy                     the swirled peppermint
//   cells and walls:
//     cell/light, cell/dark          board cells (chequered)
//     cell/jelly, cell/jelly/2       jelly layer over a cell (one or two layers)
//     cell/milk, cell/hole, cell/exit
//     wall/h, wall/v                 a wall along a cell edge (4:1 and 1:4)
//   blocks:
//     block/jail, block/crunky/<1..3>, block/crow, block/magicalcrow,
//     block/pastrybag, block/slime, block/slime/child, block/dig/<1..3>
//     [/collect|/bomb|/move|/line|/treasure], block/digblank,
//     block/numberchoc/<1..9>, block/drink/<colour>/<1..3>, block/milkcarton,
//     block/pocket, block/factory[/<colour>], block/rescue, block/fruitsbox,
//     block/ribbon, block/yarn, block/knot, block/rockcandy, block/weed, block/mouse
//   icons: icon/star, icon/star/empty, icon/heart, icon/coin, icon/lock, icon/check,
//     icon/cross, icon/plus, icon/play, icon/pause, icon/gear, icon/clock,
//     icon/gift, icon/hammer, icon/move, icon/shuffle
//   goals: goal/<x>                  x (a chip, block, cell or icon name without its
//                                    first word, e.g. goal/red, goal/jail, goal/jelly)
//                                    on a round badge
//   ui (stretched by nine slices): ui/button[/<colour>|/grey], ui/panel, ui/panel/dark,
//     ui/board, ui/bar, ui/bar/fill, ui/round, ui/shadow; and ui/white, ui/circle,
//     ui/background
//   effects: fx/spark, fx/glow, fx/star, fx/ring, fx/dot, fx/beam, fx/confetti
//
// Any other name draws a magenta and black checker and is logged once.
#include <string>
#include <vector>

#include "engine/SpriteCanvas.h"

namespace engine {

class SpriteSet {
 public:
  // The sprite drawn for about `sizePx` pixels across its longer side (rounded up
  // to a size step). The reference stays valid until Clear().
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

  // The size step used for a wanted size.
  static int SizeStep(int sizePx);
  static const std::vector<std::string>& ColorNames();  // red .. purple, by colour id
  // The base colour of the chips of a colour id 0..5; white for any other id.
  static Color ChipColor(int colourId);
  // Chip kinds that every colour has ("" is the plain chip).
  static const std::vector<std::string>& ChipKinds();

  // Drops the cache, the aliases and the memory of logged names.
  static void Clear();
};

}  // namespace engine
