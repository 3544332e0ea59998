// The board's decoration: the border around the cells, assembled from pieces
// at the corners between cells; the frames of moving and rotating areas; the
// border's fades while areas move; and the tutorial guide, a frame round the
// tutorial pair with a cursor that acts the swap out. None of it changes
// what the board does, and none of it draws from a random source.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "board/Slot.h"
#include "board/pieces/OutlineTemplates.h"
#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using engine::GameObject;

namespace {

constexpr int kCorners = 10;  // corner points 0..9 each way round the 9 by 9 grid

// The road gate's corners open the border: the gate's outer corners become
// straight pieces that lead off the board.
void OpenGate(std::array<std::array<int, kCorners>, kCorners>& type, int gx, int gy) {
  // A negative coordinate stands for no gate, and the types stay as computed.
  if (gx < 0 || gy < 0) return;
  // Changes a corner only while it still has the outer type expected there. With a cell beside the
  // gate along the edge, that corner already has a straight type and keeps it. Corners off the 10
  // by 10 table are ignored.
  const auto swap = [&type](int i, int j, int from, int to) {
    if (i < 0 || j < 0 || i >= kCorners || j >= kCorners) return;
    int& t = type[static_cast<size_t>(i)][static_cast<size_t>(j)];
    if (t == from) t = to;
  };
  // The row tests come first, so a gate in a grid corner opens upward or downward: (0, 8) is
  // handled as a top gate, never as a left one. A gate on no edge changes nothing.
  if (gy == 8) {
    // For a gate at (4, 8) with no cells beside it, corners (4, 9) and (5, 9) go from outer types
    // 1 and 3 to the vertical pieces 10 and 11. Type 10 is then placed from position (4, 9),
    // outside the grid, so GetSlotPosition has to work there too.
    swap(gx, gy + 1, 1, 10);
    swap(gx + 1, gy + 1, 3, 11);
  } else if (gy == 0) {
    swap(gx, 0, 5, 10);
    swap(gx + 1, 0, 7, 11);
  } else if (gx == 0) {
    swap(0, gy + 1, 1, 8);
    swap(0, gy, 5, 9);
  } else if (gx == 8) {
    swap(gx + 1, gy + 1, 3, 8);
    swap(gx + 1, gy, 7, 9);
  }
}

// Takes the names from GameMain when there is one, and otherwise falls back to the fixed
// templates, so a board without GameMain still gets names.
std::string TutorialTemplate(bool cursor) {
  if (const GameMain* game = GameMain::main)
    return cursor ? game->TutorialGuideCursor : game->TutorialOutlineEffect;
  return cursor ? OutlineTemplates::kTutorialCursor : OutlineTemplates::kTutorialFrame;
}

}  // namespace

std::array<std::string, 18> BoardManager::DefaultOutlineObjects() {
  std::array<std::string, 18> names;
  // The index is the outline type itself, the same number OutlinePiece::piece carries. kTypeCount
  // must not exceed the 18 places of the array.
  for (int type = 0; type < OutlineTemplates::kTypeCount; ++type)
    names[static_cast<size_t>(type)] = OutlineTemplates::PieceName(type);
  return names;
}

int BoardManager::GetOutlineType(int mask) {
  // Masks 0 and 15, no cell or four cells round the corner, have no border. One cell gives an
  // outer corner (1, 3, 5, 7), three give an inner one (0, 2, 4, 6), two side by side a straight
  // piece (8 to 11), and two touching diagonally 12 or 13. Mask 3, both upper cells, gives type 9.
  // The numbers are tied to the cases of GetOutlinePosition and to the template order, so all
  // three must change together.
  static constexpr std::array<int, 16> type{-1, 7, 5, 9, 3, 11, 12, 0, 1, 13, 10, 2, 8, 4, 6, -1};
  return mask >= 0 && mask < 16 ? type[static_cast<size_t>(mask)] : -1;
}

// Corner (i, j) is the lower left corner of cell (i, j), so the four cells round it are (i - 1 or
// i, j - 1 or j). Each case starts from one of them and steps toward the corner. With the default
// offsets a straight piece, at 34 or half a pitch, lands on the corner point, while a round one,
// at 20, stays 14 short of it inside its cell.
engine::Vec3 BoardManager::GetOutlinePosition(int type, int i, int j) const {
  const float r = outlineRoundObjectOffset, q = outlineRectObjectOffset;
  const float hx = outlineStraightHOffsetX, hy = outlineStraightHOffsetY;
  const float vx = outlineStraightVOffsetX, vy = outlineStraightVOffsetY;
  switch (type) {
    case 7: return GetSlotPosition(i - 1, j) + engine::Vec3{r, -r, 0};
    case 5: return GetSlotPosition(i, j) + engine::Vec3{-r, -r, 0};
    case 3: return GetSlotPosition(i - 1, j - 1) + engine::Vec3{r, r, 0};
    case 1: return GetSlotPosition(i, j - 1) + engine::Vec3{-r, r, 0};
    case 9: return GetSlotPosition(i, j) + engine::Vec3{-hx, -hy, 0};
    case 8: return GetSlotPosition(i, j - 1) + engine::Vec3{-hx, hy, 0};
    case 11: return GetSlotPosition(i - 1, j) + engine::Vec3{vx, -vy, 0};
    case 10: return GetSlotPosition(i, j) + engine::Vec3{-vx, -vy, 0};
    // Types 12, 13 and the inner corners 0, 2, 4 and 6 are measured from an empty position, not
    // from a cell: type 0, where only the lower right cell is missing, starts from (i, j - 1).
    case 12: return GetSlotPosition(i - 1, j) + engine::Vec3{q, -q, 0};
    case 13: return GetSlotPosition(i, j) + engine::Vec3{-q, -q, 0};
    case 0: return GetSlotPosition(i, j - 1) + engine::Vec3{-q, q, 0};
    case 2: return GetSlotPosition(i - 1, j - 1) + engine::Vec3{q, q, 0};
    case 4: return GetSlotPosition(i, j) + engine::Vec3{-q, -q, 0};
    case 6: return GetSlotPosition(i - 1, j) + engine::Vec3{q, -q, 0};
    default: return GetSlotPosition(i, j) + engine::Vec3{-slotoffset / 2, -slotoffset / 2, 0};
  }
}

// --- the border

std::vector<BoardManager::OutlinePiece> BoardManager::OutlinePiecesOf(const MapBoardData& data, int mapIndex) {
  std::vector<OutlinePiece> pieces;
  const MapData* level = MapData::Main();
  const bool digging = level != nullptr && level->target == GoalTarget::Digging;
  const auto has = [&data](int x, int y) { return data.GetSlot(x, y); };
  std::array<std::array<int, kCorners>, kCorners> type{};
  for (int i = 0; i < kCorners; ++i)
    for (int j = 0; j < kCorners; ++j) {
      // A lone cell (3, 3) shows the bits: corner (3, 3) gets mask 2 and type 5, (4, 3) mask 1 and
      // type 7, (3, 4) mask 8 and type 1, (4, 4) mask 4 and type 3. Corners on the rim ask for
      // positions -1 and 9, which must count as empty for the border to close.
      const int mask = (has(i - 1, j) ? 1 : 0) + (has(i, j) ? 2 : 0) + (has(i - 1, j - 1) ? 4 : 0) +
                       (has(i, j - 1) ? 8 : 0);
      type[static_cast<size_t>(i)][static_cast<size_t>(j)] = GetOutlineType(mask);
    }
  // Gates are opened between the two passes: they rewrite finished types, and the pieces below are
  // chosen from the result.
  if (level != nullptr && level->target == GoalTarget::Pennivale) {
    OpenGate(type, data.gateEnterX, data.gateEnterY);
    // The last sub-board's exit stays closed: with three sub-boards, index 2 opens only its
    // entrance.
    if (mapIndex + 1 != level->SubMapCount()) OpenGate(type, data.gateExitX, data.gateExitY);
  }
  for (int i = 0; i < kCorners; ++i)
    for (int j = 0; j < kCorners; ++j) {
      const int t = type[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (t < 0) continue;
      int piece = t;
      // A digging board's outer corners have pieces of their own, placed as the plain ones.
      if (digging) {
        // Only the drawn piece changes. The type stays 1, 3, 5 or 7, because GetOutlinePosition
        // has no cases for 14 to 17 and would use its default place.
        switch (t) {
          case 1: piece = 14; break;
          case 3: piece = 15; break;
          case 5: piece = 16; break;
          case 7: piece = 17; break;
          default: break;
        }
      }
      pieces.push_back({t, piece, i, j});
    }
  return pieces;
}

void BoardManager::DrawBoardOutline() {
  if (GameObject* old = BoardOutlineGroup.Get()) {
    old->SetActive(false);
    GameObject::Destroy(old);
  }
  // Cleared before the checks below, so when nothing can be drawn the fades find no border and do
  // nothing.
  BoardOutlineGroup = nullptr;
  GameObject* group = slotGroup.Get();
  if (group == nullptr || boardData == nullptr || ContentAssistant::main == nullptr) return;
  GameObject* outline = GameObject::Create("outline", group);
  outline->SetLocalPosition({});
  BoardOutlineGroup = outline;

  const MapData* level = MapData::Main();
  const bool digging = level != nullptr && level->target == GoalTarget::Digging;
  for (const OutlinePiece& p : OutlinePiecesOf(*boardData, CurrentMapIndex)) {
    GameObject* piece = ContentAssistant::main->GetItem(BoardOutlineObjects[static_cast<size_t>(p.piece)]);
    if (piece == nullptr) continue;
    piece->SetParent(outline, false);
    // The place is a world position, so it is set after the piece has its parent.
    piece->SetPosition(GetOutlinePosition(p.type, p.i, p.j));
    if (digging)
      for (auto* sprite : piece->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetSortingOrder(0);
  }
}

void BoardManager::SetOutlineColor(engine::Color color) {
  GameObject* outline = BoardOutlineGroup.Get();
  if (outline == nullptr) return;
  // The whole colour is replaced, not just the alpha, so a tint set on a piece does not outlive a
  // fade or OffBoardOutline.
  for (auto* sprite : outline->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetColor(color);
}

void BoardManager::OffBoardOutline() { SetOutlineColor({1, 1, 1, 0}); }

void BoardManager::FadeBoardOutline(bool isFadeIn) {
  // Two fades running together would both write the colour every frame, so the earlier one stops
  // first.
  fadeBoardOutlineRoutine_.Stop();
  fadeBoardOutlineRoutine_ = StartRoutine(ProcessFadeBoardOutline(isFadeIn));
}

engine::Routine BoardManager::ProcessFadeBoardOutline(bool isFadeIn) {
  // Time from the frame clock, not summed from steps.
  const double start = engine::Time::TimeSinceStart();
  for (;;) {
    const double t = engine::Time::TimeSinceStart() - start;
    if (t >= kOutlineFadeTime - engine::Time::kEpsilon) break;
    // A quarter of the way, at 0.105 of the 0.42 seconds, a fade in gives alpha 0.25 and a fade
    // out 0.75.
    const double a = isFadeIn ? t / kOutlineFadeTime : (kOutlineFadeTime - t) / kOutlineFadeTime;
    SetOutlineColor({1, 1, 1, static_cast<float>(std::clamp(a, 0.0, 1.0))});
    co_await engine::NextFrame{};
  }
}

// --- frames of moving and rotating areas

int BoardManager::GetOutlineSideType(const BoardGrid<bool>& flags, int x, int y) {
  // In an area of just (3, 4) and (4, 4), the left cell gives 1 + 8 + 4 = 13 and the right one 2 +
  // 8 + 4 = 14: the edge between them is left out, and the pieces close into one frame.
  int sides = 0;
  if (x <= 0 || !flags.Get(x - 1, y, false)) sides += 1;
  if (x >= 8 || !flags.Get(x + 1, y, false)) sides += 2;
  if (y <= 0 || !flags.Get(x, y - 1, false)) sides += 8;
  if (y >= 8 || !flags.Get(x, y + 1, false)) sides += 4;
  return sides;
}

void BoardManager::DrawOutlineEffect(std::vector<engine::WeakRef<GameObject>>* list, Slot& cell, int sides) {
  // Without the play pool (the editor's board) the frame is left out.
  if (!engine::Pools::Has("GamePlaying")) return;
  struct Edge {
    int bit;
    engine::Vec3 at;
    float turn;
  };
  // The offsets are half a pitch, 34 of 68, which puts each piece on the cell's edge. The template
  // is drawn for the left edge, and the turn fits it to the others.
  static constexpr Edge kEdges[] = {
      {1, {-34, 0, 0}, 0}, {2, {34, 0, 0}, 180}, {4, {0, 34, 0}, 270}, {8, {0, -34, 0}, 90}};
  for (const Edge& edge : kEdges) {
    if ((sides & edge.bit) == 0) continue;
    GameObject* piece = SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::MovableBoardEffect);
    if (piece == nullptr) continue;
    // As a child of the cell, the piece travels with it when the area moves. Scale, angles and
    // position are all set afresh, so nothing left from an earlier use of the pooled piece shows.
    piece->SetParent(cell.gameObject(), false);
    piece->SetLocalScale({1, 1, 1});
    piece->SetLocalEulerAngles({0, 0, edge.turn});
    piece->SetLocalPosition(edge.at);
    if (list != nullptr) list->emplace_back(piece);
  }
}

namespace {

// The flags of one area's positions, the model's cell flags there.
template <class Walk>
BoardGrid<bool> AreaFlags(const MapBoardData& data, Walk walk) {
  // Positions the walk does not visit stay false, so a cell just outside the area counts as
  // missing and the area's rim gets its edges. The walk must stay on the grid, as it does in both
  // callers.
  BoardGrid<bool> flags(false);
  walk([&](int x, int y) { flags.At(x, y) = data.GetSlot(x, y); });
  return flags;
}

}  // namespace

void BoardManager::DrawMovingSlotOutlineEffect(MapDataMovingSlot& movingSlot) {
  // The old frame goes before anything else, so a redraw does not stack a second set of pieces on
  // the cells.
  movingSlot.ClearEffects();
  if (boardData == nullptr) return;
  // The origin is the area's upper left cell, taken from the target while isMoveReverse() holds.
  // From origin (4, 6), width 2 and height 3 cover x 4 to 5 and y 6 down to 4.
  const int ox = movingSlot.isMoveReverse() ? movingSlot.targetX : movingSlot.startX;
  const int oy = movingSlot.isMoveReverse() ? movingSlot.targetY : movingSlot.startY;
  const auto walk = [&](auto visit) {
    for (int x = ox; x < ox + movingSlot.width; ++x)
      for (int y = oy; y > oy - movingSlot.height; --y)
        if (BoardGrid<bool>::Contains(x, y)) visit(x, y);
  };
  const BoardGrid<bool> flags = AreaFlags(*boardData, walk);
  // A second walk is needed because a cell's sides depend on neighbours that the first walk may
  // reach only after it.
  walk([&](int x, int y) {
    if (Slot* cell = GetSlot(x, y)) DrawOutlineEffect(&movingSlot.listEffects, *cell, GetOutlineSideType(flags, x, y));
  });
}

void BoardManager::DrawRotationSlotOutlineEffect(MapDataRotationSlot& rotationSlot) {
  rotationSlot.ClearEffects();
  if (boardData == nullptr) return;
  const int left = rotationSlot.centerX - rotationSlot.size / 2;
  // Size 3 round (4, 4) without isGrid covers 3 to 5 both ways, centred on the cell. Size 2 with
  // isGrid covers 3 to 4 both ways, so the middle is the lower left corner of cell (4, 4).
  const int top = rotationSlot.centerY + rotationSlot.size / 2 - (rotationSlot.isGrid ? 1 : 0);
  const auto walk = [&](auto visit) {
    for (int x = left; x < left + rotationSlot.size; ++x)
      for (int y = top; y > top - rotationSlot.size; --y)
        if (BoardGrid<bool>::Contains(x, y)) visit(x, y);
  };
  const BoardGrid<bool> flags = AreaFlags(*boardData, walk);
  walk([&](int x, int y) {
    if (Slot* cell = GetSlot(x, y))
      DrawOutlineEffect(&rotationSlot.listEffects, *cell, GetOutlineSideType(flags, x, y));
  });
}

// --- the tutorial guide

void BoardManager::DrawTutorialOutlineEffect() {
  // A guide drawn before goes first, cursor and all.
  RemoveTutorialOutlineEffect();
  if (boardData == nullptr || ContentAssistant::main == nullptr) return;
  const int x1 = boardData->tutorial1X, y1 = boardData->tutorial1Y;
  const int x2 = boardData->tutorial2X, y2 = boardData->tutorial2Y;
  // A coordinate of -1 means the board has no tutorial pair. A pair that is not two direct
  // neighbours is refused below as well, with the guide flag still false.
  if (x1 == -1 || y1 == -1 || x2 == -1 || y2 == -1) return;
  const bool horizontal = y1 == y2 && std::abs(x1 - x2) == 1;
  const bool vertical = x1 == x2 && std::abs(y1 - y2) == 1;
  if (!horizontal && !vertical) return;
  enabledTutorialOutlineEffect = true;
  // The start is the left cell of a row pair and the lower one of a column pair.
  const bool firstStarts = horizontal ? x1 < x2 : y1 < y2;
  // From here on the start is left of or below the end, whichever way the data names the pair. The
  // fixed side lists below rely on this.
  const int sx = firstStarts ? x1 : x2, sy = firstStarts ? y1 : y2;
  const int ex = firstStarts ? x2 : x1, ey = firstStarts ? y2 : y1;

  if (GameObject* cursor = ContentAssistant::main->GetItem(TutorialTemplate(true))) {
    if (GameObject* group = slotGroup.Get()) cursor->SetParent(group, false);
    cursor->SetPosition(GetSlotPosition(sx, sy));
    // The shift of 10 is in the group's own units, so it is added to the local position after the
    // world position has been set.
    cursor->SetLocalPosition(cursor->LocalPosition() + engine::Vec3{10, 10, 0});
    objTutorialGuideCursor = cursor;
  }
  if (horizontal) {
    // The start leaves out its right side and the end its left, so three pieces each make one
    // frame round both cells.
    for (Side side : {Side::Bottom, Side::Left, Side::Top}) createTutorialOutlineEffect(sx, sy, side);
    for (Side side : {Side::Bottom, Side::Right, Side::Top}) createTutorialOutlineEffect(ex, ey, side);
    // The cursor has to be stored before this call, because the routine takes its reference from
    // objTutorialGuideCursor.
    StartRoutine(doTutorialCursorAnimation(sx, sy, ex, ey));
  } else {
    for (Side side : {Side::Bottom, Side::Left, Side::Right}) createTutorialOutlineEffect(sx, sy, side);
    for (Side side : {Side::Left, Side::Right, Side::Top}) createTutorialOutlineEffect(ex, ey, side);
    // The cursor acts from the upper cell to the lower one.
    StartRoutine(doTutorialCursorAnimation(ex, ey, sx, sy));
  }
}

void BoardManager::createTutorialOutlineEffect(int x, int y, Side side) {
  // A pair may name a position without a cell: its side of the frame is left out.
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr) return;
  // ContentAssistant::main is used unchecked here; DrawTutorialOutlineEffect has tested it before
  // calling, and a new caller must do the same.
  GameObject* piece = ContentAssistant::main->GetItem(TutorialTemplate(false));
  if (piece == nullptr) return;
  piece->SetParent(cell->gameObject(), false);
  switch (side) {
    case Side::Top:
      piece->SetLocalPosition({0, 34, 0});
      piece->SetLocalEulerAngles({0, 0, 90});
      break;
    case Side::Bottom:
      piece->SetLocalPosition({0, -34, 0});
      piece->SetLocalEulerAngles({0, 0, 90});
      break;
    // The template stands upright, so left and right need no turn, while top and bottom are turned
    // by 90 degrees.
    case Side::Right: piece->SetLocalPosition({34, 0, 0}); break;
    default: piece->SetLocalPosition({-34, 0, 0}); break;
  }
  objTutorialEffects.emplace_back(piece);
}

void BoardManager::RemoveTutorialOutlineEffect() {
  enabledTutorialOutlineEffect = false;
  // Pieces are children of cells and may already be gone with them; the weak references then give
  // null. Calling this with no guide drawn is harmless.
  for (const auto& ref : objTutorialEffects)
    if (GameObject* piece = ref.Get()) GameObject::Destroy(piece);
  objTutorialEffects.clear();
  if (GameObject* cursor = objTutorialGuideCursor.Get()) GameObject::Destroy(cursor);
  objTutorialGuideCursor = nullptr;
}

engine::Routine BoardManager::doTutorialCursorAnimation(int startX, int startY, int endX, int endY) {
  // Each step's wait runs even when the cursor went during it. The first
  // pass starts from the cursor's first place; the later ones, alike, are
  // one looping sequence made once, not tweens made each pass: the guide
  // acts the swap out for as long as the board waits, and a board at rest
  // allocates nothing. The sequence dies with the cursor.
  const engine::WeakRef<GameObject> cursor = objTutorialGuideCursor;
  // Both places are read once, so the cursor does not follow cells that move afterwards.
  const engine::Vec3 a = GetSlotPosition(startX, startY), b = GetSlotPosition(endX, endY);
  co_await engine::WaitSeconds{0.2};
  if (GameObject* c = cursor.Get()) engine::Tweens::Scale(c, 1.0f, 0.2);
  co_await engine::WaitSeconds{0.7};
  if (GameObject* c = cursor.Get()) engine::Tweens::Move(c, b, 1.0);
  co_await engine::WaitSeconds{1.0};
  if (GameObject* c = cursor.Get()) engine::Tweens::Scale(c, 1.3f, 0.2);
  co_await engine::WaitSeconds{0.2};
  // The way back ends on the cell's position without the shift of 10 the cursor began with, which
  // is where each looped pass starts.
  if (GameObject* c = cursor.Get()) engine::Tweens::Move(c, a, 0.74);
  co_await engine::WaitSeconds{0.74};
  GameObject* c = cursor.Get();
  if (c == nullptr) co_return;
  // The insert times are the running sums of the waits above: 0.2, 0.2 + 0.7 = 0.9, 1.9 and 2.1,
  // and the last move ends at 2.84, equal to kTutorialCursorPassTime. A changed step has to be
  // changed in both places.
  engine::Tweens::Sequence()
      .Insert(0.2, engine::Tweens::Scale(c, 1.0f, 0.2))
      .Insert(0.9, engine::Tweens::Move(c, b, 1.0))
      .Insert(1.9, engine::Tweens::Scale(c, 1.3f, 0.2))
      .Insert(2.1, engine::Tweens::Move(c, a, 0.74))
      .SetTarget(c)
      .SetLoops(-1);
}
