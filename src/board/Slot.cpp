/*
 * Runs one board cell: its links to the neighbours, its chip and obstacle, its gravity pause and
 * the timed effects on its floor. Initialize takes the neighbours from the board into nearSlot,
 * and RefreshFallNear derives from them the raw pointers the fall step reads, so a change to
 * nearSlot or to the drop direction has to end in that call. Cells and chips name each other
 * through raw pointers, which the destructor takes back on both sides. Jelly and milk play out in
 * routines that show their layer after a delay, so a flag and the picture can differ for a moment.
 */
#include "board/Slot.h"

#include <algorithm>
#include <utility>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "ui/CPanelGameUI.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The way the road's milk enters a cell from that side, in degrees about the view axis.
float FillAngle(Side side) {
  switch (side) {
    case Side::Top: return 180;
    case Side::Bottom: return 0;
    case Side::Right: return 90;
    case Side::Left: return -90;
    // A diagonal borrows the angle of one of its two straight sides: TopRight that of Right,
    // TopLeft that of Top, BottomRight that of Bottom, BottomLeft that of Left.
    case Side::TopRight: return 90;
    case Side::TopLeft: return 180;
    case Side::BottomRight: return 0;
    case Side::BottomLeft: return -90;
    default: return 0;
  }
}

GameObject* Item(const std::string& name) {
  return ContentAssistant::main != nullptr ? ContentAssistant::main->GetItem(name) : nullptr;
}

// Places a registry item under the cell at its centre.
GameObject* ItemUnder(const std::string& name, GameObject* cell) {
  GameObject* item = Item(name);
  if (item == nullptr) return nullptr;
  item->SetParent(cell, false);
  item->SetLocalPosition({});
  return item;
}

// Switches the renderer, not its object, and the first child's object along with it. A null layer
// is ignored, so callers can pass a weak link's Get() unchecked.
void ShowWithFirstChild(engine::SpriteRenderer* layer, bool show) {
  if (layer == nullptr) return;
  layer->SetEnabled(show);
  GameObject* go = layer->gameObject();
  if (go->ChildCount() > 0) go->Child(0)->SetActive(show);
}

// Runs `fn` when the routine that holds it ends, by any path.
template <class F>
class AtExit {
 public:
  explicit AtExit(F fn) : fn_(std::move(fn)) {}
  ~AtExit() { fn_(); }
  // A copy would run fn_ a second time.
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

 private:
  F fn_;
};

}  // namespace

void Slot::ResetClassState() {
  jellyModeTileTestLogicIndex = 0;
  isFirstJellyComplete = true;
}

Slot::~Slot() {
  // Every handle to this cell reads as gone from here on.
  BoardManager::RoadChanged();
  // Takes this cell out of the chip's namedByCells_, which would otherwise keep a pointer to a
  // gone cell.
  SetChipHere(nullptr);
  for (Slot* n : fallNear_)
    if (n != nullptr) n->fallNearOf_.erase(std::find(n->fallNearOf_.begin(), n->fallNearOf_.end(), this));
  // The cells above hold this one as a raw pointer. Their entry is emptied and their fallShape_
  // raised, so a fall step that kept an outcome for them looks again.
  for (Slot* above : fallNearOf_)
    for (Slot*& n : above->fallNear_)
      if (n == this) {
        n = nullptr;
        ++above->fallShape_;
      }
}

void Slot::Awake() { LinkCompanions(); }

void Slot::SetChipHere(Chip* c) {
  // The same chip again leaves chipLinks_ as it is, so handles renewed for it stay valid.
  if (chipHere_ == c) return;
  ++chipLinks_;
  MatchInputs::Changed();
  // Has to come before chipHere_ is replaced: it is the former chip whose restsOn_ must stop
  // naming this cell.
  if (chipAsleepHere_) {
    chipAsleepHere_ = false;
    chipHere_->restsOn_ = nullptr;
  }
  if (chipHere_ != nullptr) {
    auto& cells = chipHere_->namedByCells_;
    // The find cannot miss as long as chipHere_ is changed together with namedByCells_, as the
    // last line here does; erasing the end iterator would be undefined.
    cells.erase(std::find(cells.begin(), cells.end(), this));
  }
  chipHere_ = c;
  if (c != nullptr) c->namedByCells_.push_back(this);
}

void Slot::RefreshFallNear() {
  // The old three cells forget this one before fallNear_ is overwritten, since afterwards nothing
  // here would tell which cells still list it.
  for (Slot* n : fallNear_)
    if (n != nullptr) n->fallNearOf_.erase(std::find(n->fallNearOf_.begin(), n->fallNearOf_.end(), this));
  // Relative to the drop direction: Down gives Bottom, BottomLeft, BottomRight, while the
  // direction with index 1 gives Right, BottomRight, TopRight.
  fallNear_ = {GetNearSlotDropDown(), GetNearSlotDropDownLeft(), GetNearSlotDropDownRight()};
  ++fallShape_;
  for (Slot* n : fallNear_)
    if (n != nullptr) n->fallNearOf_.push_back(this);
}

// Fills only the links that are still empty, so it can run from Awake and again from Initialize,
// which picks up companions added in between.
void Slot::LinkCompanions() {
  if (slotForChip == nullptr) slotForChip = gameObject()->GetComponent<SlotForChip>();
  if (slotGravity == nullptr) slotGravity = gameObject()->GetComponent<SlotGravity>();
  if (!SlotSpriteRenderer) SlotSpriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
}

// --- set-up

void Slot::Initialize() {
  if (initialized) return;
  initialized = true;
  LinkCompanions();
  BoardManager* board = BoardManager::main;
  for (Side side : Utils::allSides)
    nearSlot[SideIndex(side)] = board != nullptr ? board->GetNearSlot(x, y, side) : nullptr;
  // Reads nearSlot, so it has to follow the loop that fills it.
  RefreshFallNear();
  BoardManager::RoadChanged();
  for (Side side : Utils::straightSides) {
    wallMask[SideIndex(side)] = false;
    dropWallMask[SideIndex(side)] = false;
  }
  // Other targets get no milk layer; MilkLayer then stays empty and the calls that show or hide it
  // do nothing.
  if (MapData* level = MapData::Main();
      level != nullptr && (level->target == GoalTarget::Pennivale || level->target == GoalTarget::CollectCracker)) {
    if (GameObject* milk = ItemUnder("MilkLayer", gameObject())) {
      MilkLayer = milk->GetComponent<engine::SpriteRenderer>();
      ShowWithFirstChild(MilkLayer.Get(), false);
    }
  }
  isPausingGravity = false;
}

void Slot::SetRailRoad(bool value) {
  isRailRoad = value;
  BoardManager::RoadChanged();
}

void Slot::SetPositionByGrid() {
  gameObject()->SetPosition(BoardManager::main != nullptr ? BoardManager::main->GetSlotPosition(x, y) : Vec3{});
}

// Moves the cell's object as well as its row, where MoveGrid changes the row alone. The neighbour
// links stay as they were until RefreshNear takes them again.
void Slot::Dig() {
  y += 1;
  SetPositionByGrid();
}

void Slot::SetSlotBackground(int index) {
  if (BoardManager::main == nullptr || index < 0 || index > 1) return;
  if (engine::SpriteRenderer* r = SlotSpriteRenderer.Get())
    r->SetSprite(BoardManager::main->SpritesSlotBackground[static_cast<size_t>(index)]);
}

// --- chip and obstacle

Chip* Slot::GetChip() const { return slotForChip != nullptr ? slotForChip->GetChip() : nullptr; }

void Slot::SetChip(Chip* c) {
  // Without a SlotForChip the grid is left alone too, so that it does not name a chip the cell
  // cannot hold.
  if (slotForChip == nullptr) return;
  if (c != nullptr) {
    WriteChipGrid(c->id);
    slotForChip->SetChip(c);
  } else {
    WriteChipGrid(-1);
    slotForChip->Link(nullptr);
  }
}

void Slot::SetBlock(BlockInterface* b) {
  BoardManager::RoadChanged();
  if (b != nullptr) b->gameObject()->SetParent(gameObject());
  // With nullptr the grid gets 0 and the link is emptied; the former block is neither destroyed
  // nor moved to another parent here.
  WriteBlockGrid(b != nullptr ? static_cast<int>(b->blockType) : 0);
  block = b;
}

void Slot::WriteChipGrid(int value) const {
  BoardManager* board = BoardManager::main;
  // The Contains test is what permits the unchecked write below it.
  if (board == nullptr || board->boardData == nullptr || !BoardGrid<int>::Contains(x, y)) return;
  board->boardData->chips.Unchecked(x, y) = value;
}

void Slot::WriteBlockGrid(int value) const {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || !BoardGrid<int>::Contains(x, y)) return;
  board->boardData->blocks.Unchecked(x, y) = static_cast<IBlockType>(value);
}

// --- neighbours

Slot* Slot::GetNearSlotDropHead() const {
  // Each side with the drop direction that points back at this cell.
  static constexpr std::array<std::pair<Side, DropDirection>, 4> kFeeders{{{Side::Top, DropDirection::Down},
                                                                           {Side::Bottom, DropDirection::Up},
                                                                           {Side::Right, DropDirection::Left},
                                                                           {Side::Left, DropDirection::Right}}};
  // Should two neighbours drop into this cell, the first in table order is taken: Top, then
  // Bottom, Right, Left. A neighbour behind a wall is not seen, because Near finds its link empty.
  for (const auto& [side, dir] : kFeeders)
    if (Slot* n = Near(side); n != nullptr && n->dropDirection == dir) return n;
  return nullptr;
}

bool Slot::GetShadow() const { return slotGravity != nullptr && slotGravity->shadow; }

// Walks up the chain of drop heads, starting at the feeder and not at this cell, until it meets a
// chip, a cell that cannot pass one on, or the end of the chain.
bool Slot::GetChipShadow() const {
  Slot* first = GetNearSlotDropHead();
  Slot* s = first;
  // A cell feeds at most one other, so the chain can only close on its first cell;
  // the bound is there for a board that breaks that rule.
  for (int step = 0; step < BoardGrid<int>::Width * BoardGrid<int>::Height; ++step) {
    // Tested before the chip, so a chip standing on a paused cell, or on one without gravity, does
    // not count as coming.
    if (s == nullptr || !s->gravity || s->isPausingGravity) return false;
    if (s->GetChip() != nullptr) return true;
    s = s->GetNearSlotDropHead();
    // The chain has closed on itself with every cell able to pass chips on and none holding one;
    // this also answers true.
    if (s == first) return true;
  }
  return false;
}

void Slot::RefreshNear() {
  BoardManager* board = BoardManager::main;
  for (Side side : Utils::allSides)
    nearSlot[SideIndex(side)] = board != nullptr ? board->GetNearSlot(x, y, side) : nullptr;
  RefreshFallNear();
  BoardManager::RoadChanged();
}

// --- walls

void Slot::SetWall(Side side) {
  const size_t i = SideIndex(side);
  if (i == 0) return;
  wallMask[i] = true;
  BoardManager::RoadChanged();
  Slot* n = nearSlot[i].Get();
  // The own link may already be empty, for instance when the wall was set from the other side. The
  // board still knows the cell there, so its link back can be checked.
  if (n == nullptr && BoardManager::main != nullptr) n = BoardManager::main->GetNearSlot(x, y, side);
  if (n != nullptr) {
    auto& back = n->nearSlot[SideIndex(Utils::MirrorSide(side))];
    // Only a link that really names this cell is cut. The neighbour's wallMask is not touched: the
    // wall is recorded on this side alone.
    if (back.Get() == this) {
      back.Reset();
      n->RefreshFallNear();
    }
  }
  nearSlot[i].Reset();
  // Both cells work out their fall cells again, or chips could still fall through the new wall by
  // the kept pointers.
  RefreshFallNear();
}

// Only marks the side; unlike SetWall it leaves the neighbour links whole, so the cell beyond is
// still found. IsExistDropWall reads the mark.
void Slot::SetDropWall(Side side) {
  if (const size_t i = SideIndex(side); i != 0) dropWallMask[i] = true;
}

bool Slot::IsExistDropWall() const {
  // Asks only about the side chips leave by: with direction Down that is the mark on Bottom, and
  // marks on the other sides have no say until the direction changes.
  const size_t i = SideIndex(ByDrop(kDropDown, dropDirection));
  return i != 0 && dropWallMask[i];
}

// --- gravity pause

void Slot::PauseGravity(float time) {
  // Stops the timer of an earlier pause, which would otherwise end this one too soon: after a
  // pause of 1 s, a second one of 3 s counts its full 3 s.
  pauseRoutine_.Stop();
  isPausingGravity = true;
  if (time > 0) {
    isInfinityPauseGravity = false;
    pauseRoutine_ = StartRoutine(WaitPauseGravity(time));
  } else {
    isInfinityPauseGravity = true;
  }
}

engine::Routine Slot::WaitPauseGravity(float time) {
  if (time > 0) co_await engine::WaitSeconds{time};
  // A pause without end is left standing even if a timed wait runs out during it.
  if (!isInfinityPauseGravity) isPausingGravity = false;
}

void Slot::ResumeGravity() {
  pauseRoutine_.Stop();
  isPausingGravity = false;
  isInfinityPauseGravity = false;
}

// --- jelly

void Slot::GenerateJellyLayer() {
  if (GameObject* layer = ItemUnder("JellyLayer", gameObject())) {
    JellyLayer = layer->GetComponent<engine::SpriteRenderer>();
    // Hidden until the cell is painted; JellyAppear or the first jelly's flight shows it.
    if (engine::SpriteRenderer* r = JellyLayer.Get()) r->SetEnabled(false);
  }
}

void Slot::PaintJelly(bool decreaseCollect) {
  MapData* level = MapData::Main();
  if (isRailRoad || IsPaintedJelly || level == nullptr || level->target != GoalTarget::Jelly) return;
  // Set at once, though the layer appears later, so a second call during the delay stops at the
  // test above and the goal is not lowered twice.
  IsPaintedJelly = true;
  if (decreaseCollect && GameMain::main != nullptr) GameMain::main->DecreaseCollect(CollectBlockType::Jelly, false);
  if (PoolExtension::IsEnablePoolGameEffect()) {
    const std::string name = SpawnStringEffect::Get(SpawnStringEffectType::JellyLayerMake);
    if (GameObject* effect = name.empty() ? nullptr : PoolExtension::PoolGameEffect().Spawn(name, gameObject())) {
      effect->SetLocalPosition({});
      effect->SetLocalScale({1, 1, 1});
      for (auto* r : effect->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName("Default");
      // The effect goes back after the same delay that JellyAppear waits, so the layer takes over
      // as the effect leaves.
      PoolExtension::PoolGameEffect().Despawn(effect, delayPaintJellyTime);
    }
  }
  SoundSFX::Play(SFXIndex::JellyMake);
  StartRoutine(JellyAppear());
}

engine::Routine Slot::JellyAppear() {
  co_await engine::WaitSeconds{delayPaintJellyTime};
  if (engine::SpriteRenderer* r = JellyLayer.Get()) r->SetEnabled(true);
}

void Slot::PaintJellyFirst() {
  MapData* level = MapData::Main();
  if (isRailRoad || IsPaintedJelly || level == nullptr || level->target != GoalTarget::Jelly) return;
  // Marked before the flight starts, so PaintJelly leaves this cell alone meanwhile. Unlike
  // PaintJelly, this path does not lower the goal.
  IsPaintedJelly = true;
  StartRoutine(PaintJellyFirstRoutine());
}

engine::Routine Slot::PaintJellyFirstRoutine() {
  // However the flight ends (the cell may go first), input is let go and the
  // camera comes back.
  bool raisedCamera = false;
  // The guard is declared after raisedCamera and so is destroyed before it, which keeps the
  // captured reference valid. The depth is put back only if this routine raised it.
  AtExit landed([&raisedCamera] {
    if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr && raisedCamera) camera->depth = 0;
    isFirstJellyComplete = true;
  });
  co_await engine::WaitSeconds{1.0};
  SoundSFX::Play(SFXIndex::JellyMake);
  if (engine::Camera* camera = engine::Camera::Main()) {
    camera->depth = 1;
    raisedCamera = true;
  }

  CPanelGameUI* hud = CPanelGameUI::Instance();
  const Vec3 own = gameObject()->Position();
  // The flight starts from the jelly goal on the HUD, or from the cell itself when there is no
  // HUD.
  const Vec3 from = hud != nullptr ? hud->GetCollectObjectGameCameraPosition(CollectBlockType::Jelly) : own;
  // Held weakly because the effect may go during the flight; each frame asks for it again, and the
  // timing runs on without it.
  engine::WeakRef<GameObject> shot;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::JamShootPurple)) {
      e->SetParent(gameObject());
      e->SetPosition(from);
      engine::Tweens::Scale(e, 1.0f, 0.74).SetEase(engine::Ease::OutBack);
      shot = e;
    }
  }
  const Vec3 start = shot ? shot->Position() : from;
  const Vec3 target = BoardManager::main != nullptr ? BoardManager::main->GetSlotPosition(x, y) : own;
  // The bend of the curve lies at least 300 above the cell: with own.y and target.y both 100, the
  // control point is at 400.
  const Vec3 control{(own.x + target.x) / 2, std::max(target.y, own.y + 300), 0};
  const Vec3 scale1{1, 1, 1};
  const Vec3 scale2{3, 3, 3};
  // The flight counts ticks, so it lands on the same frame at any frame rate.
  int64_t tick = 0;
  float t = 0;
  while (t < 1) {
    if (GameObject* e = shot.Get()) {
      e->SetPosition(Utils::Bezier(t, start, control, target));
      // Grows and shrinks again along the way. The 3 is a control value that is not reached:
      // halfway the scale is 0.25 + 0.5 * 3 + 0.25 = 2.
      e->SetLocalScale(Utils::Bezier(t, scale1, scale2, scale1));
    }
    if (engine::Time::TickRuns()) ++tick;
    // The flight lasts 1 / jellyEffectSpeed seconds of ticks: 1 s at speed 1, half a second at
    // speed 2. Frames in which no tick runs do not advance it.
    t = static_cast<float>(engine::Time::TickSeconds(tick)) * jellyEffectSpeed;
    co_await engine::NextFrame{};
  }
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (GameObject* e = shot.Get()) PoolExtension::PoolGameEffect().Despawn(e);
    if (GameObject* spread = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::JamSpreadPurple)) {
      spread->SetPosition(target);
      PoolExtension::PoolGameEffect().Despawn(spread, 1.9);
    }
  }
  SoundSFX::Play(SFXIndex::JamDrop);
  // Outside the pool test, so the jelly shows even when no effect could be played.
  if (engine::SpriteRenderer* r = JellyLayer.Get()) r->SetEnabled(true);
}

// --- road milk

void Slot::FillMilk() {
  if (IsFilledMellith) return;
  BoardManager::RoadChanged();
  std::vector<float> straight;
  std::vector<float> diagonal;
  bool isDiagonal = false;
  // fillingSide outlives the call, so a side that has already poured in gets no second effect if
  // FillMilk comes again before the cell is full.
  auto alreadyIn = [this](Side s) { return std::find(fillingSide.begin(), fillingSide.end(), s) != fillingSide.end(); };

  BoardManager* board = BoardManager::main;
  // The road's entrance cell can fill with no filled neighbour: the gate's own direction counts as
  // the side the milk comes from.
  if (board != nullptr && board->boardData != nullptr && x == board->boardData->gateEnterX &&
      y == board->boardData->gateEnterY) {
    const Side gate = board->GetGateDirection(x, y);
    if (!alreadyIn(gate)) {
      fillingSide.push_back(gate);
      straight.push_back(FillAngle(gate));
    }
  }
  for (Side side : Utils::allSides) {
    Slot* n = Near(side);
    if (n == nullptr || alreadyIn(side) || !n->IsFilledMellith) continue;
    if (!Utils::IsDiagonalSide(side)) {
      fillingSide.push_back(side);
      straight.push_back(FillAngle(side));
      continue;
    }
    // A diagonal counts only while no straight side has been found, and only if a straight cell
    // beside it has at least begun to fill.
    if (!straight.empty()) continue;
    Slot* vertical = Near(Utils::SideVertical(side));
    Slot* horizontal = Near(Utils::SideHorizontal(side));
    if ((vertical != nullptr && vertical->isFillMellith) || (horizontal != nullptr && horizontal->isFillMellith)) {
      fillingSide.push_back(side);
      diagonal.push_back(FillAngle(side));
      isDiagonal = true;
    }
  }

  ShowWithFirstChild(MilkLayer.Get(), false);

  const auto kind = isDiagonal ? SpawnStringEffectType::FillingMellithMilkDiagonal
                               : SpawnStringEffectType::FillingMellithMilk;
  // One group plays, not both: as soon as a diagonal was taken, the diagonal angles are used with
  // the diagonal effect.
  for (float angle : isDiagonal ? diagonal : straight) {
    if (!PoolExtension::IsEnablePoolGameEffect()) break;
    GameObject* effect = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (effect == nullptr) continue;  // no effect, nothing to count
    effect->SetPosition(gameObject()->Position());
    effect->SetEulerAngles({0, 0, angle});
    PoolExtension::PoolGameEffect().Despawn(effect, fillingMilkEffectTime);
    // Raised once for each effect and lowered by the routine started with it: milk from two
    // straight sides adds 2, and two routines take it off again.
    if (GameMain::main != nullptr) GameMain::main->fillingMilkEffectCount += 1;
    StartRoutine(BubbleEffectDespawnAfter(fillingMilkEffectTime));
  }
  StartRoutine(FillMilkRoutine());
  StartRoutine(MarkFillStarted());
}

engine::Routine Slot::BubbleEffectDespawnAfter(float seconds) {
  // Lowered once, also when the cell goes before the effect has played out.
  AtExit lower([] {
    if (GameMain::main != nullptr)
      GameMain::main->fillingMilkEffectCount = std::max(0, GameMain::main->fillingMilkEffectCount - 1);
  });
  co_await engine::WaitSeconds{seconds};
}

engine::Routine Slot::FillMilkRoutine() {
  fillMilkFrameCount = 0;
  IsFilledMellith = false;
  co_await engine::WaitSeconds{0.12};
  // From here IsEnableContinuousDiagonalFill answers true, about 0.12 s before the cell itself
  // counts as filled.
  fillMilkFrameCount = 1;
  BoardManager::RoadChanged();
  co_await engine::WaitSeconds{0.12};
  if (engine::SpriteRenderer* r = MilkLayer.Get(); r != nullptr && GameMain::main != nullptr)
    r->SetSprite(GameMain::main->SpriteFilledMilk);
  ShowWithFirstChild(MilkLayer.Get(), true);
  // Neighbours take milk from this cell only once this is set, so it paces the road: roughly 0.24
  // s from cell to cell.
  IsFilledMellith = true;
  BoardManager::RoadChanged();
  BoardManager* board = BoardManager::main;
  if (board != nullptr && board->boardData != nullptr && board->boardData->IsExitPosition(x, y))
    board->StartEffectPennivaleGateFillMilk(false);
}

engine::Routine Slot::MarkFillStarted() {
  // Waiting for the end of the frame keeps cells filled in the same frame from seeing each other
  // as begun, whatever order they are called in.
  co_await engine::EndOfFrame{};
  isFillMellith = true;
  BoardManager::RoadChanged();
}

// Shows the layer only; the fill flags and the sprite stay as they are.
void Slot::FillMilkTile() { ShowWithFirstChild(MilkLayer.Get(), true); }

// Takes one off the count by hand, stopping at 0. It does not stop a running
// BubbleEffectDespawnAfter, which still takes off its own one.
void Slot::InvokeBubbleEffectDespawn() {
  if (GameMain::main != nullptr)
    GameMain::main->fillingMilkEffectCount = std::max(0, GameMain::main->fillingMilkEffectCount - 1);
}

// --- rock candy

void Slot::GenerateRockCandy(int level) {
  GameObject* item = ItemUnder("RockCandy", gameObject());
  if (item == nullptr) return;
  rockCandy = item->GetComponent<RockCandy>();
  BoardManager::RoadChanged();
  if (RockCandy* r = rockCandy.Get()) r->SetLevel(level);
}

void Slot::RockCandyCrush() {
  RockCandy* r = rockCandy.Get();
  // The rescue check follows only a crush that reports true.
  if (r != nullptr && r->Crush() && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(x, y);
}

void Slot::RockCandyRemove() {
  if (RockCandy* r = rockCandy.Get()) r->Remove();
}

bool Slot::IsExistRockCandy() const {
  const RockCandy* r = rockCandy.Get();
  // A candy at level 0 counts as gone even while its object is still linked.
  return r != nullptr && r->Level() > 0;
}

// --- under-layer

void Slot::GenerateEmptyLayer() {
  GameObject* item = nullptr;
  // The index picks the picture under the cell; with 0, the reset value, none is made and
  // EmptyLayer stays empty.
  switch (jellyModeTileTestLogicIndex) {
    case 1: item = ItemUnder("JellyLayer", gameObject()); break;
    case 2: item = ItemUnder("Obstacle_D_Blank", gameObject()); break;
    case 3:
      item = ItemUnder("Obstacle_pastrybag_tray", gameObject());
      if (item != nullptr) item->SetLocalScale({1.1f, 1.1f, 1.1f});
      break;
    default: return;
  }
  if (item == nullptr) return;
  EmptyLayer = item->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (engine::SpriteRenderer* r = EmptyLayer.Get()) {
    if (jellyModeTileTestLogicIndex == 3) r->SetSortingOrder(-150);
    // Starts hidden; EnableEmptyLayer shows it.
    r->SetEnabled(false);
  }
}

void Slot::EnableEmptyLayer() {
  if (engine::SpriteRenderer* r = EmptyLayer.Get()) r->SetEnabled(true);
}

void Slot::DisableEmptyLayer() {
  if (engine::SpriteRenderer* r = EmptyLayer.Get()) r->SetEnabled(false);
}
