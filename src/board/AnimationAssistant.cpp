/*
 * Moves chips on the board outside the ordinary fall: swaps, shakes, teleports and the push of an
 * explosion. A swap first passes Refused, then holds the board through SwapHold while the pair
 * slides; after that it starts a mix of two specials, keeps the exchange, or slides back when
 * nothing matches. The routines keep chips and cells as weak references and test them again after
 * their waits, because a chip can be crushed or reused in between. Slides and scale changes count
 * engine ticks, so a frame in which no tick runs does not advance them.
 */
#include "board/AnimationAssistant.h"
#include "board/pieces/BombMixEffect.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/Lightning.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"

using engine::Vec3;

AnimationAssistant* AnimationAssistant::main = nullptr;
AnimationAssistant::MixHooks AnimationAssistant::mixHooks;

bool AnimationAssistant::ContainsMixPair(ChipType a, ChipType b) { return BombMixEffect::ContainsPair(a, b); }

// The second chip's cell comes before the first's, the order in which SwapTwoItemRoutine passes
// them to the mix hook, while the types stay first and second. Both slots are dereferenced and
// must not be null. The result tells whether an effect was made.
bool AnimationAssistant::StartMix(ChipType a, ChipType b, Slot* slotB, Slot* slotA, int targetId, int subId,
                                  Side swapDirection) {
  return BombMixEffect::Mix(a, b, slotB->slotForChip, slotA->slotForChip, targetId, subId, swapDirection) != nullptr;
}

void AnimationAssistant::InitializeMixes() { BombMixEffect::Initialize(); }

static const engine::ClassStateReset kClassStateReset{"AnimationAssistant", [] { AnimationAssistant::mixHooks = {}; }};

namespace {

// A chip that is still on the board in this life: not pooled, not leaving.
bool Alive(const Chip* chip) {
  // Null is accepted, so the result of a weak reference can be passed straight in. The pointer
  // alone proves little, since a pooled chip is still an object.
  return chip != nullptr && !chip->destroing && !chip->IsDestroying() && chip->gameObject()->ActiveInHierarchy();
}

// Null when there is no chip, when the chip sits in no holder, or when the holder has no cell.
Slot* CellOf(const Chip* chip) {
  SlotForChip* holder = chip != nullptr ? chip->ParentSlot() : nullptr;
  return holder != nullptr ? holder->slot : nullptr;
}

// Skips a dead chip, so a slide can go on for the other one when one of the pair is crushed on the
// way.
void Place(Chip* chip, Vec3 position) {
  if (Alive(chip)) chip->gameObject()->SetPosition(position);
}

}  // namespace

AnimationAssistant::AnimationAssistant() { main = this; }

AnimationAssistant::~AnimationAssistant() {
  // A newer instance may have taken over main by now, and its pointer must stay.
  if (main == this) main = nullptr;
}

void AnimationAssistant::Awake() { Lightning::RegisterTemplate(); }

void AnimationAssistant::Start() {
  if (mixHooks.initializeHook) mixHooks.initializeHook();
}

// Marks a swap as running, which makes Refused turn down another one. The animate count is raised
// by one rather than set, so that other holders of the count keep their share.
AnimationAssistant::SwapHold::SwapHold(AnimationAssistant* owner, GameMain* game) : owner_(owner), game_(game) {
  owner->swaping_ = true;
  game->animate += 1;
}

// held_ lets a second call do nothing, so one hold lowers the count just once. Owner and game are
// looked up again because either may be gone after the routine's waits.
void AnimationAssistant::SwapHold::Release() {
  if (!held_) return;
  held_ = false;
  if (AnimationAssistant* owner = owner_.Get()) owner->swaping_ = false;
  if (GameMain* game = game_.Get()) game->animate -= 1;
}

// Drops the request outside a running game; the tests of the pair itself are made by Refused at
// the start of the routine.
void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b, Side swapDirection) {
  if (GameMain::main == nullptr || !GameMain::main->isPlaying) return;
  StartRoutine(SwapTwoItemRoutine(a, b, swapDirection));
}

// The order of the tests matters: the chips are known to be alive before their types are read, and
// the game and map data are known to exist before the move count is asked for.
bool AnimationAssistant::Refused(Chip* a, Chip* b) const {
  if (swaping_ || !Alive(a) || !Alive(b)) return true;
  Slot* cellA = CellOf(a);
  Slot* cellB = CellOf(b);
  if (cellA == nullptr || cellB == nullptr) return true;
  if (cellA->GetBlock() != nullptr || cellB->GetBlock() != nullptr) return true;
  if (a->chipType == ChipType::MouseChip || b->chipType == ChipType::MouseChip) return true;
  if (cellA->IsControlLock || cellB->IsControlLock) return true;
  if (BoardManager::main == nullptr || BoardManager::main->boardData == nullptr) return true;
  GameMain* game = GameMain::main;
  if (game == nullptr || !game->CanIAnimate()) return true;
  if (MapData::Main() == nullptr || game->MoveCount() < 1) return true;
  return PopupManager::AnyOpen();
}

// Returns the target id, then the other id. The partner of a single rainbow bomb gives the target
// whichever side it is on: a partner with id 3 yields 3 as a through the last return, and as b
// through the first. With a candy chip and no rainbow bomb the larger id leads, so 2 and 4 give
// {4, 2} in either order.
std::pair<int, int> AnimationAssistant::MixColours(const Chip& a, const Chip& b) {
  const bool rainbowA = a.chipType == ChipType::RainbowBomb, rainbowB = b.chipType == ChipType::RainbowBomb;
  if (rainbowA && !rainbowB) return {b.id, a.id};
  const bool candy = a.chipType == ChipType::CandyChip || b.chipType == ChipType::CandyChip;
  if (candy && !rainbowB) return {std::max(a.id, b.id), std::min(a.id, b.id)};
  return {a.id, b.id};
}

engine::Routine AnimationAssistant::SwapTwoItemRoutine(engine::WeakRef<Chip> refA, engine::WeakRef<Chip> refB,
                                                       Side swapDirection) {
  // Passing this test also guarantees what the next lines dereference: both chips, their cells,
  // the game, the board data and the map data. The raw pointers taken here hold until the first
  // wait.
  if (Refused(refA.Get(), refB.Get())) co_return;
  GameMain* game = GameMain::main;
  Chip* a = refA.Get();
  Chip* b = refB.Get();
  Slot* cellA = CellOf(a);
  Slot* cellB = CellOf(b);

  // The level's first swap tells whether it followed the tutorial's pair.
  MapBoardData* subBoard = BoardManager::main->boardData;
  if (game->MoveCount() == MapData::Main()->moveCount) {
    AppEventTempBox& box = AppEventManager::m_TempBox;
    // Stays 0 when the board names no tutorial pair, that is when a coordinate is -1. Otherwise it
    // becomes 1 for that pair in either order and -1 for other cells.
    box.didAreaTutorialPlay = 0;
    if (subBoard->tutorial1X != -1 && subBoard->tutorial1Y != -1 && subBoard->tutorial2X != -1 &&
        subBoard->tutorial2Y != -1) {
      auto is = [](const Slot* cell, int x, int y) { return cell->x == x && cell->y == y; };
      const bool forward = is(cellA, subBoard->tutorial1X, subBoard->tutorial1Y) &&
                           is(cellB, subBoard->tutorial2X, subBoard->tutorial2Y);
      const bool backward = is(cellB, subBoard->tutorial1X, subBoard->tutorial1Y) &&
                            is(cellA, subBoard->tutorial2X, subBoard->tutorial2Y);
      box.didAreaTutorialPlay = forward || backward ? 1 : -1;
    }
  }

  game->EventCounter();
  game->TurnStart();

  // Decided before the slide, because in a mix b stays where it is and a alone moves onto it. With
  // either hook empty, two specials swap like ordinary chips.
  const bool mix =
      mixHooks.containsPairHook && mixHooks.mixHook && mixHooks.containsPairHook(a->chipType, b->chipType);
  int move = 0;
  // Taken before the first wait, so no second swap can start during the slide, and after Refused,
  // whose tests of swaping_ and CanIAnimate it would otherwise disturb.
  SwapHold hold(this, game);
  SlotForChip* slotA = a->ParentSlot();
  SlotForChip* slotB = b->ParentSlot();
  // The holders stay raw pointers across the waits; these weak references show whether the cells
  // still exist before a holder is used again.
  engine::WeakRef<Slot> refCellA = cellA, refCellB = cellB;
  const Vec3 posA = cellA->gameObject()->Position();
  const Vec3 posB = cellB->gameObject()->Position();
  const double duration = swapDuration;
  // The clock counts ticks: 0.2 s is ten frames of 0.02 s at any frame rate.
  const int64_t length = engine::Time::TicksFor(duration);
  int64_t tick = 0;
  // Points across the direction of the swap: sideways for two cells in one column, upwards
  // otherwise. The chips take opposite signs of it, so they pass beside each other.
  const Vec3 normal = cellA->x == cellB->x ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  SoundSFX::Play(SFXIndex::BlockSwap);

  // Gives the share of the way covered and the sideways lift. At tick 5 of 10, t is 0.5 and the
  // lift is at its peak of about 0.2; at both ends it is about 0. A length of 0 never gets here,
  // as neither loop runs then.
  auto arc = [length](int64_t at) {
    const float t = static_cast<float>(static_cast<double>(at) / static_cast<double>(length));
    const float s = std::sin(3.14f * t);
    return std::pair<float, float>{t, s * 0.2f};
  };
  while (tick < length) {
    const auto [t, lift] = arc(tick);
    Place(refA.Get(), Lerp(posA, posB, t) + normal * lift);
    if (!mix) Place(refB.Get(), Lerp(posB, posA, t) - normal * lift);
    if (engine::Time::TickRuns()) ++tick;
    co_await engine::NextFrame{};
  }
  // The waits may have ended either chip, so both are read again. The loop's last placement is at
  // tick 9 of 10, so the end positions are set outright.
  a = refA.Get();
  b = refB.Get();
  Place(a, posB);
  if (!mix) Place(b, posA);

  // A chip or cell gone meanwhile: the exchange is off and no move is spent;
  // a chip left over falls back to its own cell.
  const bool intact = Alive(a) && Alive(b) && refCellA.Get() != nullptr && refCellB.Get() != nullptr &&
                      a->ParentSlot() == slotA && b->ParentSlot() == slotB;
  if (!intact) co_return;
  // One stamp for both: the special of the match lands on the moved pair.
  a->movementID = b->movementID = game->GetMovementID();

  if (mix) {
    // Ids and types are read before the chips are hidden, so the mix does not depend on what
    // hiding does to them.
    const auto [targetId, subId] = MixColours(*a, *b);
    const ChipType typeA = a->chipType, typeB = b->chipType;
    // Let go before the mix, so the effect and TurnEnd run without this swap's share of the
    // animate count.
    hold.Release();
    a->HideChip(true);
    b->HideChip(true);
    if (!mixHooks.mixHook(typeA, typeB, cellB, cellA, targetId, subId, swapDirection))
      engine::Log::Warning("swap: the mix of two specials did not start");
    // Reached even when the mix did not start, because both chips have been hidden by then.
    game->TurnEnd(true);
    co_return;
  }

  a->swapDirection = Side::Null;
  b->swapDirection = Side::Null;
  // The holders must have exchanged their chips before the match test below, which analyses each
  // holder with its new chip.
  slotB->SetChip(a);
  slotA->SetChip(b);
  move += 1;

  // Counts box combinations as well as chips, so a box combination alone keeps the exchange. No
  // solution counts as 0.
  auto matched = [](const SlotForChip* holder) {
    const auto solution = holder->MatchAnaliz(false);
    return solution ? solution->boxCombinationCount + solution->count : 0;
  };
  // Both cells are added up, so a match at either end is enough. forceSwap keeps the exchange even
  // without one.
  if (matched(slotA) + matched(slotB) == 0 && !forceSwap) {
    SoundSFX::Play(SFXIndex::BlockMismatch);
    AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount += 1;
    // Back on the other side of each other.
    while (tick > 0) {
      // tick still stands at the full length, so the same arc is run backwards, from 10 down to 1
      // in the example above.
      const auto [t, lift] = arc(tick);
      Place(refA.Get(), Lerp(posA, posB, t) - normal * lift);
      Place(refB.Get(), Lerp(posB, posA, t) + normal * lift);
      if (engine::Time::TickRuns()) --tick;
      co_await engine::NextFrame{};
    }
    a = refA.Get();
    b = refB.Get();
    Place(a, posA);
    Place(b, posB);
    const int32_t stamp = game->GetMovementID();
    // Each chip is put back on its own, if it and its cell are still there; losing one during the
    // return does not keep the other from its cell.
    if (Alive(b) && refCellB.Get() != nullptr) {
      b->movementID = stamp;
      slotB->SetChip(b);
    }
    if (Alive(a) && refCellA.Get() != nullptr) {
      a->movementID = stamp;
      slotA->SetChip(a);
    }
    move -= 1;
  } else {
    game->swapEvent += 1;
  }

  game->firstChipGeneration = false;
  // move is 1 for a kept exchange and 0 after a slide back, so a swap without a match does not end
  // the turn. Unlike in a mix, the hold lasts until TurnEnd has returned.
  if (move > 0 && game->CurrentTurn() == VSTurn::Player) game->TurnEnd(false);
  hold.Release();
}

// Exchanges the chips at once, with no slide, no match test and no end of turn. It does not pass
// through Refused, so it makes its own tests: live, different chips, both in holders, and no block
// on either cell. Without a game the exchange still happens, but the chips keep their old movement
// stamps.
void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b) {
  if (!Alive(a) || !Alive(b) || a == b) return;
  SlotForChip* holderA = a->ParentSlot();
  SlotForChip* holderB = b->ParentSlot();
  if (holderA == nullptr || holderB == nullptr) return;
  Slot* cellA = holderA->slot;
  Slot* cellB = holderB->slot;
  if ((cellA != nullptr && cellA->GetBlock() != nullptr) || (cellB != nullptr && cellB->GetBlock() != nullptr)) return;
  if (GameMain* game = GameMain::main) {
    const int id = game->GetMovementID();
    a->movementID = id;
    b->movementID = id;
  }
  holderB->SetChip(a);
  holderA->SetChip(b);
}

void AnimationAssistant::ShakeChip(Chip* chip) {
  if (!Alive(chip)) return;
  engine::GameObject* go = chip->gameObject();
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.SetTarget(go);
  // Seven yoyo passes are an odd number, so the swing that starts at -10 ends at +10 before the
  // chip turns back to 0. The whole shake lasts 0.05 + 7 x 0.06 + 0.05 = 0.52 s.
  sequence.Append(engine::Tweens::LocalRotate(go, {0, 0, -10}, 0.05))
      .Append(engine::Tweens::LocalRotate(go, {0, 0, 10}, 0.06).SetLoops(7, engine::LoopType::Yoyo))
      .Append(engine::Tweens::LocalRotate(go, {0, 0, 0}, 0.05));
}

void AnimationAssistant::TeleportChip(Chip* chip, Slot* target) { StartRoutine(TeleportRoutine(chip, target)); }

// Shrinks the chip on its cell, moves it while it is small, then grows it again. When the target
// has been filled or has gone by the time of the jump, the chip grows back where it was.
engine::Routine AnimationAssistant::TeleportRoutine(engine::WeakRef<Chip> ref, engine::WeakRef<Slot> target) {
  Chip* chip = ref.Get();
  if (chip == nullptr || CellOf(chip) == nullptr) co_return;
  engine::WeakRef<engine::TrailRenderer> trail = chip->gameObject()->GetComponentInChildren<engine::TrailRenderer>();
  const double trailTime = trail ? trail->time : 0;
  // A trail time of 0 keeps the jump from drawing a streak across the board.
  if (trail) trail->time = 0;
  const float fullScale = chip->gameObject()->LocalScale().x;
  // In flight the chip is neither matched, nor stepped by the fall, nor sent
  // again: it stays on its cell until the jump and holds the target after it.
  chip->canMove = false;
  const uint64_t life = chip->Life();
  // Only this life of the chip: a chip crushed meanwhile may be out again as another.
  auto same = [&ref, life]() -> Chip* {
    Chip* c = ref.Get();
    return c != nullptr && c->Life() == life ? c : nullptr;
  };

  // Goes through same(), so a chip that has begun another life keeps the scale it was given there.
  auto setScale = [&same](float value) {
    if (Chip* c = same()) c->gameObject()->SetLocalScale({value, value, value});
  };
  // Shrinks and grows at 10 a second, counted in ticks like every board timer.
  const auto change = [](int64_t ticks) { return 10 * static_cast<float>(engine::Time::TickSeconds(ticks)); };
  // A scale of 1 takes 0.1 s, which is 5 ticks of 0.02 s, each taking off 0.2. The clamp in the
  // loop keeps a rounded-up tick count from giving a negative scale.
  const int64_t shrinkTicks = engine::Time::TicksFor(fullScale / 10.0);
  for (int64_t tick = 0; tick < shrinkTicks;) {
    if (engine::Time::TickRuns()) ++tick;
    setScale(std::max(0.0f, fullScale - change(tick)));
    co_await engine::NextFrame{};
  }

  chip = same();
  Slot* to = target.Get();
  Slot* from = CellOf(chip);
  // Everything is tested again after the waits, above all that the target is still empty, since
  // SetChip would otherwise put a second chip on it.
  if (Alive(chip) && from != nullptr && to != nullptr && to->GetChip() == nullptr) {
    // Ids 0 to 5 index the colour table; other ids take white rather than read outside it.
    const engine::Color colour = chip->id >= 0 && chip->id < 6 ? Chip::colors[static_cast<size_t>(chip->id)]
                                                               : engine::Color{1, 1, 1, 1};
    Lightning::RegisterTemplate();  // also where no animator registered it
    // Runs between the two cells, not to the chip, and is held weakly because it may be gone after
    // the wait below.
    engine::WeakRef<Lightning> lightning =
        Lightning::CreateLightning(5, from->gameObject(), to->gameObject(), colour);
    to->SetChip(chip);
    chip->gameObject()->SetPosition(to->gameObject()->Position());
    co_await engine::NextFrame{};
    if (Lightning* l = lightning.Get()) l->end = nullptr;
  }

  // Not tied to the chip's life as the scale is: the trail was set to 0 here, and a reused chip
  // would otherwise go without it.
  if (engine::TrailRenderer* t = trail.Get()) t->time = trailTime;
  constexpr float kGrowFrom = 0.2f;
  setScale(kGrowFrom);
  // From 0.2 to a scale of 1 takes 0.08 s, or 4 ticks. This loop waits before it steps, so the
  // starting size of 0.2 gets a frame of its own.
  const int64_t growTicks = fullScale > kGrowFrom ? engine::Time::TicksFor((fullScale - kGrowFrom) / 10.0) : 0;
  for (int64_t tick = 0; tick < growTicks;) {
    co_await engine::NextFrame{};
    if (engine::Time::TickRuns()) ++tick;
    setScale(std::min(kGrowFrom + change(tick), fullScale));
  }
  // A chip in another life, or one that is leaving, keeps its own canMove.
  if (Chip* c = same(); Alive(c)) c->canMove = true;
}

// Pushes live chips within the radius away from the centre; a negative force would pull them in. A
// radius of 0 or less is refused, as the falloff divides by it.
void AnimationAssistant::Explode(Vec3 center, float radius, float force) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || radius <= 0) return;
  for (const auto& [key, ref] : board->slots) {
    Slot* cell = ref.Get();
    Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
    if (!Alive(chip)) continue;
    const Vec3 offset = chip->gameObject()->Position() - center;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    if (distance > radius) continue;
    // Falls from 1 at the centre to 0 at the rim. The offset is not normalised, so distance counts
    // too: with radius 4 and force 1, a chip at distance 1 gets 1 x 0.75 x 0.75 = 0.5625, one at 2
    // gets 0.5, and one at the centre or on the rim gets 0.
    const float k = (radius - distance) / radius;
    // Added to the impulse already there, so explosions close together build up.
    chip->impulse = chip->impulse + offset * force * k * k;
    chip->Wake();
  }
}
