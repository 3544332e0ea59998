/*
 * Runs a ribbon piece through its hits, its cut and its roll-up. BlockCrush takes a knot off and
 * hands over to KnotRoutine; when the board agrees that the chain is free, that routine cuts the
 * piece and calls RemoveNextRibbon. This sets startDir and CanRemoveRibbon on the neighbours and
 * hits them, which starts their RollUpRoutine, and a middle piece then passes the roll-up on in
 * the same way until a chain end stops it. The shape name and startDir together choose the
 * effects, their turns and the roller's path. Waits use the same durations as the effects, so
 * pictures and removal stay in step.
 */
#include "board/pieces/Ribbon.h"

#include <array>
#include <string>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "foundation/SFXIndex.h"
#include "foundation/SoundSFX.h"

namespace {

using E = SpawnStringEffectType;

// A short roll step; a lone straight piece rolls up as an end, more slowly.
constexpr double kRollStep = 0.233;
constexpr double kRollLone = 0.5;
// Seconds the cut effect lives and also the wait before the roll-up starts in the neighbours.
constexpr double kCut = 1.167;

// Serves the log messages about an empty pool; an unlisted kind gives "?".
const char* EffectName(E kind) {
  switch (kind) {
    case E::RemoveRibbonHV: return "RemoveRibbonHV";
    case E::RemoveRibbonCorner: return "RemoveRibbonCorner";
    case E::RemoveRibbonCornerReverse: return "RemoveRibbonCornerReverse";
    case E::RemoveRibbonEdge: return "RemoveRibbonEdge";
    case E::RemoveRibbonStart: return "RemoveRibbonStart";
    case E::RemoveRibbonEnd: return "RemoveRibbonEnd";
    case E::RemoveRibbonRolling: return "RemoveRibbonRolling";
    case E::RemoveRibbonRollingEnd: return "RemoveRibbonRollingEnd";
    case E::RemoveKnotHP1: return "RemoveKnotHP1";
    case E::RemoveKnotHP2: return "RemoveKnotHP2";
    case E::RemoveKnotHP3: return "RemoveKnotHP3";
    default: return "?";
  }
}

// The corner names hold no 'S', so its presence alone marks a chain end.
bool IsEnd(const std::string& name) { return name.find('S') != std::string::npos; }
bool IsStraight(const std::string& name) { return name == "H" || name == "V"; }
// The side letter of a chain end ("ST" -> 'T'); 0 for other shapes.
char EndLetter(const std::string& name) {
  const size_t at = name.find('S');
  return at != std::string::npos && at + 1 < name.size() ? name[at + 1] : '\0';
}

// Half a pitch toward `side`, in the cell's own frame.
engine::Vec3 HalfPitchToward(Side side) {
  // y grows upwards here, and two halves of 34 make a cell 68 wide, the distance a roller covers
  // on a straight piece.
  switch (side) {
    case Side::Top: return {0, 34, 0};
    case Side::Right: return {34, 0, 0};
    case Side::Left: return {-34, 0, 0};
    case Side::Bottom: return {0, -34, 0};
    default: return {};
  }
}

// One way through a corner piece. rollerAt is relative to the pivot at CornerPoint, not to the
// cell: for "BL" from the left the pivot is (-34, -34), so (0, 34) puts the roller at (-34, 0) in
// the cell. The turn of 270, played as -90, carries it to (34, 0) from the pivot, which is (0,
// -34) in the cell, the middle of the bottom edge.
struct CornerRoll {
  const char* shape;
  Side startDir;
  engine::Vec3 rollerAt;
  float turnTo;
};
// In every row the roller goes from the middle of the startDir edge to the
// middle of the corner's other edge.
constexpr std::array<CornerRoll, 8> kCornerRolls{{{"BL", Side::Left, {0, 34, 0}, 270},
                                                  {"BL", Side::Bottom, {34, 0, 0}, 90},
                                                  {"TL", Side::Left, {0, -34, 0}, 90},
                                                  {"TL", Side::Top, {34, 0, 0}, 270},
                                                  {"TR", Side::Right, {0, -34, 0}, 270},
                                                  {"TR", Side::Top, {-34, 0, 0}, 90},
                                                  {"BR", Side::Right, {0, 34, 0}, 90},
                                                  {"BR", Side::Bottom, {-34, 0, 0}, 270}}};

// The cell corner between the two edges that the shape joins. A pivot here makes a quarter turn
// carry the roller along an arc of radius 34 from one edge to the other.
engine::Vec3 CornerPoint(const std::string& shape) {
  if (shape == "BL") return {-34, -34, 0};
  if (shape == "TL") return {-34, 34, 0};
  if (shape == "TR") return {34, 34, 0};
  if (shape == "BR") return {34, -34, 0};
  return {};
}

// Turns the roller to suit the side it comes from; with Side::Null it keeps the turn it has.
void TurnRoller(engine::GameObject& roller, Side startDir) {
  switch (startDir) {
    case Side::Right: roller.SetLocalEulerAngles({0, 180, 0}); break;
    case Side::Left: roller.SetLocalEulerAngles({0, 0, 0}); break;
    case Side::Top: roller.SetLocalEulerAngles({0, 180, 270}); break;
    case Side::Bottom: roller.SetLocalEulerAngles({0, 0, 90}); break;
    default: break;
  }
}

// Straight pieces turn by startDir, because their effect runs along the piece. Corners and ends
// turn by shape alone: for corners the way of rolling is already in the choice between the Corner
// and CornerReverse effects.
void TurnShape(engine::GameObject& effect, const std::string& name, Side startDir) {
  const char end = EndLetter(name);
  if (name == "H") {
    if (startDir == Side::Right) effect.SetLocalEulerAngles({0, 180, 0});
    if (startDir == Side::Left) effect.SetLocalEulerAngles({0, 0, 0});
  } else if (name == "V") {
    if (startDir == Side::Top) effect.SetLocalEulerAngles({0, 0, 270});
    if (startDir == Side::Bottom) effect.SetLocalEulerAngles({0, 0, 90});
  } else if (name == "BL" || end == 'T') {
    effect.SetLocalEulerAngles({0, 0, 0});
  } else if (name == "TL" || end == 'R') {
    effect.SetLocalEulerAngles({0, 0, 270});
  } else if (name == "TR" || end == 'B') {
    effect.SetLocalEulerAngles({0, 0, 180});
  } else if (name == "BR" || end == 'L') {
    effect.SetLocalEulerAngles({0, 0, 90});
  }
}

}  // namespace

void Ribbon::Awake() {
  BlockInterface::Awake();
  blockType = IBlockType::Ribbon;
}

void Ribbon::OnDestroy() {
  // A roll cut short must not leave its loop playing.
  if (loopSound) loopSound->Stop();
  loopSound.reset();
}

// Clears both links, so a chain must be linked after its pieces are initialized. Knots, startDir
// and the roll-up flags are left as they are.
void Ribbon::Initialize(const std::string& ribbonName) {
  HoldCell();
  nextRibbon = nullptr;
  prevRibbon = nullptr;
  curRibbonName = ribbonName;
}

// prevRibbon is tried first and returned even when empty: coming from nextRibbon at the start of a
// chain gives nullptr. With `from` null, the result is whichever neighbour exists, prevRibbon
// before nextRibbon.
Ribbon* Ribbon::GetOtherRibbon(const Ribbon* from) const {
  if (Ribbon* prev = prevRibbon.Get(); prev != from) return prev;
  if (Ribbon* next = nextRibbon.Get(); next != from) return next;
  return nullptr;
}

// The level and name are stored before the picture is looked for, so the knot counts even if no
// picture can be made. A level outside 1 to 3 changes nothing.
void Ribbon::CreateKnot(int level, const std::string& ribbonName) {
  if (level < 1 || level > 3) return;
  knotLevel = level;
  curRibbonName = ribbonName;
  // A level that already has an entry gets no second picture on top.
  if (dicKnot.contains(level) || ContentAssistant::main == nullptr) return;
  engine::GameObject* picture = ContentAssistant::main->GetItem("Obstacle_Knot_" + std::to_string(level));
  if (picture == nullptr) return;
  picture->SetParent(gameObject(), false);
  picture->SetLocalPosition({});
  picture->SetAsLastSibling();
  TurnAsKnot(*picture);
  dicKnot[level] = picture;
}

// The crush ids play no part. Without a knot and without CanRemoveRibbon the hit does nothing.
void Ribbon::BlockCrush(int, int) {
  if (knotLevel > 0) {
    if (auto it = dicKnot.find(knotLevel); it != dicKnot.end()) {
      if (engine::GameObject* picture = it->second.Get()) engine::GameObject::Destroy(picture);
      dicKnot.erase(it);
    }
    // Lowered before the routine starts, because KnotRoutine reads knotLevel as the knots left
    // after this hit.
    knotLevel -= 1;
    StartRoutine(KnotRoutine());
  } else if (CanRemoveRibbon) {
    // Cleared at once, so another hit during the roll-up can't start a second one.
    CanRemoveRibbon = false;
    StartRoutine(RollUpRoutine());
  }
}

// checkRemove keeps the roll-up going one way: a neighbour that was already handed the roll-up is
// skipped, so it isn't sent back along the chain.
void Ribbon::RemoveNextRibbon() {
  BoardManager* board = BoardManager::main;
  for (const engine::WeakRef<Ribbon>* link : {&prevRibbon, &nextRibbon}) {
    Ribbon* other = link->Get();
    if (other == nullptr || other->checkRemove) continue;
    // startDir and CanRemoveRibbon must be set before BlockCrush, which tests the flag and starts
    // the routine that reads the side.
    other->startDir = GetDirectionStartEffect(other->slot.Get());
    if (board != nullptr && board->CheckCanRemoveRibbonBlock(0, 0, this)) other->CanRemoveRibbon = true;
    other->BlockCrush(-1, -1);
    other->checkRemove = true;
  }
}

void Ribbon::RemoveCurrentRibbon() {
  if (destroying) return;
  Removal();
}

// Compares cell positions, x before y. With this piece at x = 3 and the target at x = 4 the result
// is Left, as this piece lies to the left of the target. A missing slot on either side gives Null.
Side Ribbon::GetDirectionStartEffect(const Slot* target) const {
  const Slot* own = slot.Get();
  if (target == nullptr || own == nullptr) return Side::Null;
  if (target->x < own->x) return Side::Right;
  if (target->x > own->x) return Side::Left;
  if (target->y < own->y) return Side::Top;
  if (target->y > own->y) return Side::Bottom;
  return Side::Null;
}

engine::GameObject* Ribbon::CellEffect(SpawnStringEffectType kind, double back) {
  engine::GameObject* effect = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (effect == nullptr) {
    engine::Log::Debug(gameObject()->Name() + ": no effect " + EffectName(kind));
    return nullptr;
  }
  // The return to the pool is booked first, so it holds even for a piece without a parent, whose
  // effect is not placed in a cell.
  SpawnStringEffect::Despawn(effect, back);
  if (engine::GameObject* cell = gameObject()->Parent()) {
    effect->SetParent(cell, false);
    effect->SetLocalPosition({0, 0, -10});
    effect->SetAsLastSibling();
  }
  return effect;
}

// Knot pictures are drawn for a horizontal piece, and a name containing 'V' turns them by 270. A
// name with neither letter leaves the target's turn alone.
void Ribbon::TurnAsKnot(engine::GameObject& target) const {
  if (curRibbonName.find('H') != std::string::npos)
    target.SetLocalEulerAngles({0, 0, 0});
  else if (curRibbonName.find('V') != std::string::npos)
    target.SetLocalEulerAngles({0, 0, 270});
}

void Ribbon::SwitchOffRenderer() {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

// Runs after BlockCrush has lowered knotLevel. It either cuts the piece and starts the roll-up on
// both sides, or plays the loss of one knot and shows the next knot picture.
engine::Routine Ribbon::KnotRoutine() {
  BoardManager* board = BoardManager::main;
  if (knotLevel == 0 && board != nullptr && board->CheckCanRemoveRibbonBlock(0, 0, this)) {
    board->ReplaceRibbonLink(0, 0, this);
    SwitchOffRenderer();
    if (engine::GameObject* effect = CellEffect(E::RemoveRibbonStart, kCut)) TurnAsKnot(*effect);
    SoundSFX::Play(SFXIndex::RibbonCut);
    co_await engine::WaitSeconds{kCut};
    // The neighbours go first: their startDir is worked out from this piece's own slot, and
    // without a slot it would be Null.
    RemoveNextRibbon();
    RemoveCurrentRibbon();
    co_return;
  }
  // A piece whose last knot goes while the chain keeps knots elsewhere stays, knot-free.
  const double d = knotLevel == 0 ? 1.0 : 0.75;
  // Relies on the three knot kinds following one another in the enum. A hit at level 3 leaves
  // knotLevel 2, and HP1 + 2 is HP3, the effect of the knot just lost.
  if (engine::GameObject* effect =
          CellEffect(static_cast<E>(static_cast<int>(E::RemoveKnotHP1) + knotLevel), d))
    TurnAsKnot(*effect);
  SoundSFX::Play(SFXIndex::RibbonCut);
  co_await engine::WaitSeconds{d};
  // knotLevel is read again after the wait, so if further hits came meanwhile the picture shows
  // the knots left now, and none appears at zero.
  if (knotLevel > 0) CreateKnot(knotLevel, curRibbonName);
}

// Hides the piece, plays the effect of its shape with a roller over it, then passes the roll-up on
// or, at a chain end, plays the closing effect, and leaves the cell.
engine::Routine Ribbon::RollUpRoutine() {
  SwitchOffRenderer();
  // Taken before the wait, as the links are weak and may empty while it runs. An unlinked piece
  // gets no roller.
  const bool linked = prevRibbon.Get() != nullptr || nextRibbon.Get() != nullptr;
  E shape = E::RemoveRibbonCorner;
  double d = kRollStep;
  if (IsStraight(curRibbonName) && !linked) {
    shape = E::RemoveRibbonEnd;
    d = kRollLone;
  } else if (IsStraight(curRibbonName)) {
    shape = E::RemoveRibbonHV;
  } else if (IsEnd(curRibbonName)) {
    // The reverse effect covers the corner entries that turn by 90 in kCornerRolls; those with 270
    // keep the plain corner effect.
    shape = E::RemoveRibbonEdge;
  } else if ((curRibbonName == "BL" && startDir == Side::Bottom) || (curRibbonName == "TL" && startDir == Side::Left) ||
             (curRibbonName == "TR" && startDir == Side::Top) || (curRibbonName == "BR" && startDir == Side::Right)) {
    shape = E::RemoveRibbonCornerReverse;
  }
  if (engine::GameObject* effect = CellEffect(shape, d)) TurnShape(*effect, curRibbonName, startDir);
  // Held weakly across the wait, because the pool is due to take the roller back after the same d
  // seconds.
  engine::WeakRef<engine::GameObject> roller;
  if (linked) {
    roller = CellEffect(E::RemoveRibbonRolling, d);
    if (engine::GameObject* r = roller.Get()) {
      TurnRoller(*r, startDir);
      MoveRoller(*r, d);
    }
  }
  // Kept in the member rather than in the routine, so that OnDestroy can stop the loop if the
  // piece goes in mid-roll.
  loopSound = SoundSFX::Play(SFXIndex::RibbonRoll, true);
  co_await engine::WaitSeconds{d};
  if (loopSound) loopSound->Stop();
  loopSound.reset();
  // A roller still hanging on this piece's pivot goes back before the piece goes.
  if (engine::GameObject* r = roller.Get(); r != nullptr && r->Parent() != nullptr &&
                                            r->Parent()->Parent() == gameObject())
    SpawnStringEffect::Despawn(r, 0);
  // A chain end has nobody further to pass to. It shows the closing effect instead, on the edge
  // the roller has reached: entered from the left, startDir gives (-34, 0) and the effect sits at
  // (34, 0).
  if (!IsEnd(curRibbonName)) {
    RemoveNextRibbon();
  } else if (engine::GameObject* end = SpawnStringEffect::GetSpawnEffectObject(E::RemoveRibbonRollingEnd)) {
    SpawnStringEffect::Despawn(end, 0.5);
    if (engine::GameObject* cell = gameObject()->Parent()) end->SetParent(cell, false);
    const engine::Vec3 at = HalfPitchToward(startDir);
    end->SetLocalPosition({-at.x, -at.y, 0});
    end->SetAsLastSibling();
    TurnRoller(*end, startDir);
  } else {
    engine::Log::Debug(gameObject()->Name() + ": no effect " + EffectName(E::RemoveRibbonRollingEnd));
  }
  RemoveCurrentRibbon();
}

// Straight pieces and ends slide the roller from the startDir edge to the opposite one. Corners
// swing it round a pivot placed at the corner point.
void Ribbon::MoveRoller(engine::GameObject& roller, double d) {
  if (IsStraight(curRibbonName) || IsEnd(curRibbonName)) {
    const engine::Vec3 from = HalfPitchToward(startDir);
    roller.SetLocalPosition({from.x, from.y, -10});
    engine::Tweens::LocalMove(&roller, {-from.x, -from.y, 0}, d).SetEase(engine::Ease::Linear);
    return;
  }
  // The pivot is a child of this piece and goes with it, which is why RollUpRoutine takes a roller
  // off it first.
  engine::GameObject* pivot = engine::GameObject::Create("PivotParent", gameObject());
  pivot->SetLocalScale({1, 1, 1});
  pivot->SetLocalPosition(CornerPoint(curRibbonName));
  roller.SetParent(pivot, false);
  roller.SetLocalPosition({0, 0, -10});
  for (const CornerRoll& row : kCornerRolls) {
    // Each shape has two rows, one per entry side. If startDir fits neither, the roller stays on
    // the pivot without moving.
    if (curRibbonName != row.shape || startDir != row.startDir) continue;
    roller.SetLocalPosition({row.rollerAt.x, row.rollerAt.y, -10});
    // The shortest way round: 270 is a quarter turn back.
    engine::Tweens::LocalRotateZ(pivot, row.turnTo > 180 ? row.turnTo - 360 : row.turnTo, d)
        .SetEase(engine::Ease::Linear);
  }
}
