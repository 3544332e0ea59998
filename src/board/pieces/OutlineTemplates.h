#pragma once
// The board's decoration pieces: the 18 border pieces by outline type (the
// corner pieces, the straight pieces, the diagonal pair pieces and the
// digging board's own outer corners 14..17), the frame edge of moving and
// rotating areas, and the tutorial guide's frame piece and cursor. Their
// pictures are drawn here too, under the sprite names "outline/...".
#include <string>

#include "engine/Math.h"

class OutlineTemplates {
 public:
  static constexpr int kTypeCount = 18;
  static constexpr const char* kTutorialFrame = "TutorialOutlineEffect";
  static constexpr const char* kTutorialCursor = "TutorialGuideCursor";

  // "BoardOutline_<type>", the template (and object) name of a border piece.
  static std::string PieceName(int type);
  // Where the corner point lies from the centre of a piece of `type` placed
  // with the default offsets; the picture is drawn around it.
  static engine::Vec2 CornerFromPiece(int type);
  // The cells around the corner a piece of `type` borders, as the corner
  // mask sums them (1 upper left, 2 upper right, 4 lower left, 8 lower right).
  static int MaskOfType(int type);

  static void Register();
};
