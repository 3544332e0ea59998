#pragma once
// The pictures of the game's pieces and screens, drawn by the engine's sprite
// set in its painting style. Registered at start and with the piece templates.
// The names:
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
//     block/ribbon, block/yarn, block/knot, block/rockcandy[/<1..2>], block/weed, block/mouse
//   icons: icon/star, icon/star/empty, icon/heart, icon/coin, icon/lock, icon/check,
//     icon/cross, icon/plus, icon/play, icon/pause, icon/gear, icon/clock,
//     icon/gift, icon/hammer, icon/move, icon/shuffle
//   goals: goal/<x>                  x (a chip, block, cell or icon name without its
//                                    first word, e.g. goal/red, goal/jail, goal/jelly)
//                                    on a round badge
#include <string>
#include <vector>

#include "engine/Math.h"

class PieceSprites {
 public:
  // Registers the designs once; again after the sprite set was cleared.
  static void Register();
  // Chip kinds that every colour has ("" is the plain chip).
  static const std::vector<std::string>& ChipKinds();
  // The candies' colour words, red .. purple, by colour id.
  static const std::vector<std::string>& ColorNames();
  // The base colour of a colour id 0..5; white for any other id.
  static engine::Color ChipColor(int colourId);
};
