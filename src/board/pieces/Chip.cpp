/*
 * Moves one piece to its cell, lands it, and takes it off the board again. Update either puts a
 * resting piece to sleep or calls RunDrop, which goes on to RunImpulse for a pushed piece and to
 * Land at the end of a fall. The move flag is this piece's own share of GameMain::gravity, so
 * LowerFallCount gives it back just once. Pooled pieces are used again, so routines on the shared
 * scheduler carry a weak reference and the life_ they started in, and check both after waiting.
 */
#include "board/pieces/Chip.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/BombMixEffect.h"
#include "board/pieces/SpawnStringBlock.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using engine::GameObject;
using engine::Vec3;

const std::array<engine::Color, 6> Chip::colors{
    engine::Color{0.75f, 0.3f, 0.3f},  engine::Color{0.3f, 0.75f, 0.3f}, engine::Color{0.3f, 0.5f, 0.75f},
    engine::Color{0.75f, 0.75f, 0.3f}, engine::Color{0.75f, 0.3f, 0.75f}, engine::Color{0.75f, 0.6f, 0.3f}};

namespace {

// A bit of the result is clear only where all three parts have it clear. For {0, -0, 0} the result
// is 0x80000000: IsZero masks the sign bit away and says true, AllBitsZero says false.
uint32_t BitsOr(Vec3 v) {
  return std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) | std::bit_cast<uint32_t>(v.z);
}
// Every part == 0 (+0 or -0), read from the bits: one test instead of three.
bool IsZero(Vec3 v) { return (BitsOr(v) & 0x7fffffffu) == 0; }
// +0 in every part, to the bit (a -0 is not what the fall step writes).
bool AllBitsZero(Vec3 v) { return BitsOr(v) == 0; }

// A zero vector comes back as zero instead of NaN; RunDrop passes one in on the tick a chip
// reaches its cell.
Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec3{};
}

}  // namespace

Chip::MatchingHold::~MatchingHold() {
  // A routine that has already lowered the flag must not do so again: the counter is shared, and a
  // second step would take away another chip's count.
  if (Chip* chip = chip_.Get(); chip != nullptr && chip->isMatching) chip->SetIsMatching(false);
}

// --- properties

void Chip::SetIsMatching(bool value) {
  if (GameMain* game = GameMain::main) {
    if (value)
      game->matching += 1;
    else
      game->matching = std::max(0, game->matching - 1);
  }
  isMatching = value;
}

// --- pool and lifecycle

Chip::~Chip() {
  for (Slot* cell : namedByCells_) {
    cell->chipHere_ = nullptr;
    cell->chipAsleepHere_ = false;
    ++cell->chipLinks_;
    MatchInputs::Changed();
  }
}

void Chip::OnSpawned() {
  // Makes waits left from the last use give up. The number is 1 after the first hand-out, 2 after
  // the return and 3 after the next hand-out, so a wait carrying 1 finds no match.
  life_ += 1;
  movementID = 0;
  isMatching = false;
  velocity = 1;
  canMove = true;
  gameObject()->SetLocalScale({1, 1, 1});
  destroing = false;
  isBouncePlaying = false;
  isCandyMix = false;
  isCombineBomb = false;
  isPlayingClickAnimation = false;
  isLockOnCrowMove = false;
  targetAttakMagicCrow.Reset();
  impulse = {};
  Wake();
  // Counted as falling from the hand-out on; without a game nothing counts it.
  move = GameMain::main != nullptr;
  // With move up, the rest test in Update fails, so even a chip handed out right on its cell goes
  // through Land, which gives this count back and sets the base scale.
  if (move) GameMain::main->gravity += 1;
  if (GameObject* visual = baseBlockAnimatedObject.Get()) visual->SetLocalPosition({});
  Utils::EnableAllSpriteRenderer(gameObject());
}

void Chip::Woken() {
  if (restsOn_ == nullptr) return;
  restsOn_->chipAsleepHere_ = false;
  restsOn_ = nullptr;
}

void Chip::OnDespawned() {
  StopBounceEffect();
  ReleaseMakeEffect();
  if (isMatching) SetIsMatching(false);
  // A chip crushed in mid-fall does not reach Land; without this its count would keep gravity
  // above zero.
  LowerFallCount();
  gameObject()->SetLocalScale(baseScale);
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({1, 1, 1, 1});
  if (GameObject* visual = baseBlockAnimatedObject.Get()) visual->SetLocalPosition({});
  life_ += 1;
}

void Chip::Awake() {
  velocity = 1;
  // Nothing has counted this chip yet; the pool's hand-out that follows does.
  move = false;
  aniController = gameObject()->GetComponent<engine::Animator>();
}

void Chip::OnDestroy() {
  // Destroyed without going back to the pool: what it still holds is let go.
  ReleaseMakeEffect();
  if (isMatching) SetIsMatching(false);
  LowerFallCount();
}

void Chip::LowerFallCount() {
  if (!move) return;
  move = false;
  if (GameMain::main != nullptr) GameMain::main->gravity -= 1;
}

void Chip::Update() {
  // A chip at rest on its cell: the fall step below would change nothing (it
  // would only write the zero move it already holds), so it is not taken.
  if (!move && !isMuteki && IsZero(impulse) && AllBitsZero(moveVector)) {
    // The flags alone do not prove rest: a chip whose cell has changed still has them down and
    // must take the fall step. A chip with no cell counts as resting.
    const SlotForChip* holder = ParentSlot();
    Slot* cell = holder != nullptr ? holder->slot : nullptr;
    if (cell == nullptr || gameObject()->Position() == cell->gameObject()->Position()) {
      if (SleepsAtRest()) Sleep(cell);
      return;
    }
  }
  RunDrop();
  if (!isMuteki) return;
  // Protection ends at the set time or as soon as the board can match, whichever is first. Time is
  // worked out anew from a whole number of ticks, so no rounding error builds up.
  if (mutekiDurationTime >= mutekiSetTime || (GameMain::main != nullptr && GameMain::main->CanIMatch()))
    isMuteki = false;
  else if (engine::Time::TickRuns())
    mutekiDurationTime = static_cast<float>(engine::Time::TickSeconds(++mutekiTicks));
}

void Chip::Sleep(Slot* cell) {
  SetAsleep(true);
  if (cell != nullptr && cell->chipHere_ == this) {
    restsOn_ = cell;
    cell->chipAsleepHere_ = true;
  }
  // The rest test compares two positions, so a move of either the chip or the cell has to end the
  // sleep; otherwise the chip would hang where it was.
  gameObject()->WakeOnMove(this);
  if (cell != nullptr) cell->gameObject()->WakeOnMove(this);
}

// --- the fall

void Chip::RunDrop() {
  GameMain* game = GameMain::main;
  if (destroing || isCombineBomb || game == nullptr || (!game->isPlaying && !game->isGameResult) ||
      game->doingStartCameraTween)
    return;
  // A z of -1 in impulsParent means no anchor has been taken yet. A push with neither anchor nor
  // cell is treated as a plain fall. This comes before CanIGravity, so a push runs even while
  // falling is held.
  if (!IsZero(impulse) && (impulsParent.z != -1 || ParentSlot() != nullptr)) {
    RunImpulse();
    return;
  }
  if (!game->CanIGravity() || !canMove) return;
  // Written as plain +0 so that AllBitsZero holds on the next Update and a landed chip can go to
  // sleep.
  moveVector = {};

  SlotForChip* holder = ParentSlot();
  Slot* cell = holder != nullptr ? holder->slot : nullptr;
  GameObject* go = gameObject();
  if (cell == nullptr || go->Position() == cell->gameObject()->Position()) {
    Land();
    return;
  }
  Vec3 target = cell->gameObject()->Position();
  Vec3 pos = go->Position();
  // A gap of 0.1 or less is closed without counting as a fall, so no stretch, bounce or sound
  // follows. A chip with move already up, fresh from the pool or handed on by a cell, keeps its
  // speed.
  if (!move && (target - pos).Length() > 0.1f) {
    move = true;
    velocity = 2;
    go->SetLocalScale(dropScale);
    game->gravity += 1;
  }
  // One tick of the fall: the same path at any frame rate of the window.
  const float dt = static_cast<float>(engine::Time::TickStep());
  // With the default acceleration and, say, a tick of 0.02 s, speed goes from 2 to 42 and the step
  // is 0.84; the cap of 1000 is met on the 25th tick, where a step is 20.
  velocity = std::min(velocity + acceleration * dt, velocityLimit);
  lastPosition = pos;

  const float step = velocity * dt;
  // Each axis snaps by itself once it is closer than one step. Without the snap the chip would
  // jump past the cell and back, and the exact comparison with target below would fail.
  if (std::fabs(pos.x - target.x) < step) go->SetPosition({target.x, pos.y, pos.z});
  pos = go->Position();
  if (std::fabs(pos.y - target.y) < step) go->SetPosition({pos.x, target.y, pos.z});
  pos = go->Position();

  if (pos == target) {
    // GravityReaction may give the chip to another cell, which shows as a changed ParentSlot. If
    // it does not, the direction below stays zero and the next tick's exact test calls Land.
    if (cell->slotGravity != nullptr) cell->slotGravity->GravityReaction();
    if (ParentSlot() != holder) {
      // Handed on: it keeps its speed towards the next cell.
      go->SetPosition(lastPosition);
      pos = lastPosition;
    }
    holder = ParentSlot();
    cell = holder != nullptr ? holder->slot : nullptr;
    if (cell == nullptr) return;
    target = cell->gameObject()->Position();
  }

  // Only the sign of each axis matters, as Normalized drops the 10. With both axes off, speed 42
  // gives about 29.7 along each; a tick of 0.02 s then moves 0.59, less than the 0.84 that would
  // have snapped, so an unsnapped axis stays short of the same target.
  Vec3 direction{};
  if (pos.x < target.x) direction.x = 10;
  if (pos.x > target.x) direction.x = -10;
  if (pos.y < target.y) direction.y = 10;
  if (pos.y > target.y) direction.y = -10;
  moveVector = Normalized(direction) * velocity;
  go->SetPosition(pos + moveVector * dt);
}

void Chip::Land() {
  // A chip already at rest comes here too, for example while its protection runs; it must not
  // bounce or sound again.
  if (!move) return;
  gameObject()->SetLocalScale(baseScale);
  velocity = 0;
  LowerFallCount();
  SetBoundEffect();
}

void Chip::RunImpulse() {
  GameMain* game = GameMain::main;
  GameObject* go = gameObject();
  // The first tick of a push takes the cell's position as the anchor to swing about. Counting the
  // chip in gravity keeps it out of matches through IsMatchable until it settles.
  if (impulsParent.z == -1) {
    SlotForChip* holder = ParentSlot();
    if (holder == nullptr || holder->slot == nullptr) {
      impulse = {};
      return;
    }
    if (!move && game != nullptr) {
      game->gravity += 1;
      move = true;
    }
    StopBounceEffect();
    impulsParent = holder->slot->gameObject()->Position();
  }
  const float dt = static_cast<float>(engine::Time::TickStep());
  // With a tick of 0.02 s, anchor 0 and impulse 100, the chip goes to 2 and is drawn back to 1.96,
  // while the impulse falls to 98, then 96.04, then about 84.5. The offset is subtracted whole,
  // not per second, so another tick length gives a different swing.
  Vec3 pos = go->Position() + impulse * dt;
  pos = pos + (impulsParent - pos) * dt;
  go->SetPosition(pos);
  impulse = impulse - impulse * dt;
  impulse = impulse - (pos - impulsParent);
  impulse = impulse * (1 - 6 * dt);
  // Both tests are needed: near alone would stop a chip racing through the anchor, slow alone
  // would stop it at the far turn of its swing.
  if ((pos - impulsParent).Length() < 2 * dt && impulse.Length() < 2) {
    impulse = {};
    go->SetPosition(impulsParent);
    impulsParent.z = -1;
    if (move) {
      LowerFallCount();
      go->SetLocalScale(baseScale);
    }
  }
}

void Chip::SetBoundEffect() {
  GameObject* go = gameObject();
  if (aniController != nullptr && !isBouncePlaying && go->ActiveInHierarchy()) {
    static const std::string bounce = "setBounce";
    if (BouncesOnLanding()) aniController->SetTrigger(bounce);
    engine::Scheduler::Shared().Start(BounceWait(this, life_));
    isBouncePlaying = true;
  }
  if (GameMain::main != nullptr) GameMain::main->PlaySoundBlockDrop();
}

bool Chip::StopBounceEffect() {
  if (aniController == nullptr || !isBouncePlaying) return false;
  engine::Scheduler::Shared().Start(BounceWait(this, life_));
  isBouncePlaying = false;
  return true;
}

engine::Routine Chip::BounceWait(engine::WeakRef<Chip> chip, uint64_t life) {
  co_await engine::WaitSeconds{GameMain::BounceTweenTime};
  if (Chip* c = chip.Get(); c != nullptr && c->life_ == life) c->isBouncePlaying = false;
}

// --- queries

bool Chip::IsMatchable() const {
  GameMain* game = GameMain::main;
  if (id < 0 || destroing || isCombineBomb || !canMove || game == nullptr) return false;
  // With nothing falling anywhere the chip is taken as settled, and its speed and position are not
  // looked at.
  if (game->gravity == 0) return true;
  // The chip's own flags first: a moving chip answers without reaching its cell.
  if (move || velocity != 0) return false;
  SlotForChip* holder = ParentSlot();
  Slot* cell = holder != nullptr ? holder->slot : nullptr;
  if (cell == nullptr || gameObject()->Position() != cell->gameObject()->Position()) return false;
  // Next to a cell that is about to be refilled, it waits.
  for (Side side : Utils::straightSides) {
    Slot* near = (*cell)[side];
    if (near != nullptr && near->gravity && !near->GetShadow() && near->GetChip() == nullptr) return false;
  }
  return true;
}

int Chip::GetPotential(int i) {
  switch (i) {
    case 0: return 1;
    case 1: return 7;
    case 2: return 12;
    case 3: return 5;
    default: return 0;
  }
}

void Chip::ShowCreateEffect() {
  gameObject()->SetLocalScale(baseScale);
  Utils::DisableAllSpriteRenderer(gameObject());
}

void Chip::SetMutekiTime(float sec) {
  // A new call starts the clock over and does not add to the time left. Ticks and seconds are
  // cleared together because one is computed from the other.
  mutekiDurationTime = 0;
  mutekiTicks = 0;
  isMuteki = true;
  mutekiSetTime = sec;
  Wake();
}

// --- tap and links

void Chip::OnClick() {
  if (aniController == nullptr || isPlayingClickAnimation) return;
  if (const PopupManager* popups = PopupManager::Existing(); popups != nullptr && popups->CurrentPopupObject() != nullptr)
    return;
  aniController->SetTrigger("setClick");
  isPlayingClickAnimation = true;
  if (GameMain* game = GameMain::main) {
    game->EventCounter();
    game->shuffleOrder += 1;
  }
  StartRoutine(InvokeEndOfClick());
  SoundSFX::Play(SFXIndex::ClickBlock);
}

engine::Routine Chip::InvokeEndOfClick() {
  co_await engine::WaitSeconds{0.5};
  EndOfClickAnimation();
}

void Chip::Swap(Side side) {
  SlotForChip* holder = ParentSlot();
  if (holder == nullptr || AnimationAssistant::main == nullptr) return;
  Slot* near = (*holder)[side];
  if (near == nullptr) return;
  AnimationAssistant::main->SwapTwoItem(this, near->GetChip(), side);
}

void Chip::ParentRemove() {
  SlotForChip* holder = ParentSlot();
  if (holder == nullptr) return;
  // The cell's link goes first, then the chip's own, so neither side names the other. Losing the
  // cell changes what the rest test reads, hence the wake.
  holder->Link(nullptr);
  parentSlot.Reset();
  Wake();
}

Slot* Chip::ParentCell() const {
  SlotForChip* holder = ParentSlot();
  return holder != nullptr ? holder->slot : nullptr;
}

void Chip::CommonCrush(bool enableCollect) {
  if (enableCollect && id >= 0 && GameMain::main != nullptr)
    GameMain::main->DecreaseCollectCandy(gameObject()->Position(), id);
}

void Chip::ReturnToPool() {
  GameObject* go = gameObject();
  if (engine::SpawnPool* pool = PoolExtension::FindPoolGameBlocks(); pool != nullptr && pool->IsSpawned(go))
    pool->Despawn(go);
  else
    GameObject::Destroy(go);
}

void Chip::ReturnBlocksObject(GameObject* go) {
  if (go == nullptr) return;
  if (engine::SpawnPool* pool = PoolExtension::FindPoolGameBlocks(); pool != nullptr && pool->IsSpawned(go))
    pool->Despawn(go);
}

// --- shared by the specials and the mixes

int Chip::BoardWidth() {
  const BoardManager* board = BoardManager::main;
  return board != nullptr && board->boardData != nullptr ? board->boardData->width : BoardManager::width();
}

int Chip::BoardHeight() {
  const BoardManager* board = BoardManager::main;
  return board != nullptr && board->boardData != nullptr ? board->boardData->height : BoardManager::height();
}

void Chip::RevealWith(GameObject* makeEffect, double holdFor, double showAfter) {
  ReleaseMakeEffect();
  if (makeEffect != nullptr) {
    makeEffect->SetPosition(gameObject()->Position());
    makeEffect->SetParent(gameObject());
    makeEffect->SetLocalScale({1, 1, 1});
    makeEffect_ = makeEffect;
  }
  // While canMove is down the chip neither falls nor matches. With holdFor 0.2 and showAfter 0.3
  // it may fall at 0.2 s but is shown at 0.5 s.
  canMove = false;
  StartRoutine(RevealRoutine(holdFor, showAfter));
}

engine::Routine Chip::RevealRoutine(double holdFor, double showAfter) {
  if (holdFor > 0) co_await engine::WaitSeconds{holdFor};
  canMove = true;
  co_await engine::WaitSeconds{showAfter};
  ReleaseMakeEffect();
  if (!destroing) Utils::EnableAllSpriteRenderer(gameObject());
}

void Chip::ReleaseMakeEffect() {
  GameObject* effect = makeEffect_.Get();
  // Reset before the return, so a second call finds nothing and cannot give back an object the
  // pool may have handed out again.
  makeEffect_.Reset();
  ReturnBlocksObject(effect);
}

void Chip::PlayEffectHere(GameObject* effect, double seconds, Vec3 scale) {
  engine::SpawnPool* pool = effect != nullptr ? PoolExtension::FindPoolGameEffect() : nullptr;
  if (pool == nullptr) return;
  effect->SetPosition(gameObject()->Position());
  effect->SetLocalScale(scale);
  pool->Despawn(effect, seconds);
}

void Chip::PlayAllParticles() {
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
}

void Chip::PlayIdleTrigger(const AnimationProperty* prop) {
  if (aniController != nullptr) aniController->SetTrigger(AnimationController::IdleAnimationName);
  if (prop != nullptr && !prop->isLoop) StartRoutine(StopIdleAfter(prop->time));
}

engine::Routine Chip::StopIdleAfter(double seconds) {
  co_await engine::WaitSeconds{seconds};
  if (aniController != nullptr) aniController->SetTrigger(AnimationController::IdleStopAnimationName);
}

void Chip::HideChip(bool enableCollect) {
  if (destroing) return;
  // Set first so that a second call does nothing. The cell must let go before the pool takes the
  // object, or it would still hold a chip that is out of play.
  destroing = true;
  CommonCrush(enableCollect);
  ParentRemove();
  ReturnToPool();
}

void Chip::CombineBomb(int toX, int toY) {
  const Vec3 target =
      BoardManager::main != nullptr ? BoardManager::main->GetSlotPosition(toX, toY) : gameObject()->Position();
  // This flag stops RunDrop and IsMatchable, so the tween alone moves the chip. It stays linked to
  // its old cell until CombineWait unlinks and hides it.
  isCombineBomb = true;
  CommonCrush(true);
  engine::Tweens::Move(gameObject(), target, GameMain::BlockDropDelayTime);
  engine::Scheduler::Shared().Start(CombineWait(this, life_));
}

engine::Routine Chip::CombineWait(engine::WeakRef<Chip> chip, uint64_t life) {
  co_await engine::WaitSeconds{GameMain::BlockDropDelayTime};
  Chip* c = chip.Get();
  if (c == nullptr || c->life_ != life) co_return;
  c->ParentRemove();
  // Passes false because CombineBomb has already counted the chip; true would count it twice.
  c->HideChip(false);
}

// --- destroy protocol

void Chip::DestroyChip(int fromCrushId, Side crushDir, bool ignoreBlockCrush) {
  SlotForChip* holder = ParentSlot();
  if (!destroyable || destroing || holder == nullptr || holder->slot == nullptr) return;
  Slot* cell = holder->slot;
  StopBounceEffect();
  if (!ignoreBlockCrush) {
    if (BlockInterface* block = cell->GetBlock(); block != nullptr && !block->destroying) {
      // The obstacle takes the hit; the chip stays.
      block->BlockCrush(fromCrushId, -1);
      return;
    }
  }
  switch (chipType) {
    case ChipType::BringDown: return;
    case ChipType::RainbowBomb: {
      // Read before HideChip, as the chip has left play afterwards; from there on only locals, the
      // argument and the cell are used.
      const Vec3 at = gameObject()->Position();
      HideChip(true);
      GameObject* go = PoolExtension::IsEnablePoolGameBlocks()
                           ? SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowChipMixEffect)
                           : nullptr;
      auto* mix = go != nullptr ? go->GetComponent<BombMixEffect>() : nullptr;
      if (mix == nullptr) {
        if (go != nullptr) PoolExtension::PoolGameBlocks().Despawn(go);
        return;
      }
      cell->SetChip(mix);
      mix->canMove = false;
      go->SetPosition(at);
      mix->targetId = fromCrushId;
      mix->StartMixEffect();
      return;
    }
    case ChipType::CandyChip: {
      // The candy leaves its cell; its rolling small candy (which would roll
      // across crushDir) has no pooled object, so nothing rolls on.
      (void)crushDir;
      if (Chip* candy = cell->GetChip(); candy != nullptr && candy->chipType == ChipType::CandyChip) {
        candy->ParentRemove();
        candy->ReturnToPool();
      }
      return;
    }
    default:
      // Raised first so that another hit stops at the guard above. The chip is counted at once,
      // but unlinking it and returning it to the pool are left to DestroyChipFunction.
      destroing = true;
      CommonCrush(true);
      swapDirection = Side::Null;
      StartRoutine(DestroyChipFunction());
      if (GameMain::main != nullptr) GameMain::main->PlaySoundBlockRemove();
      return;
  }
}

void Chip::DestroyChip(float delayTime, bool showScoreEffect) {
  engine::Scheduler::Shared().Start(DelayedDestroy(this, life_, delayTime, showScoreEffect));
}

engine::Routine Chip::DelayedDestroy(engine::WeakRef<Chip> chip, uint64_t life, float delayTime,
                                     bool showScoreEffect) {
  co_await engine::WaitSeconds{delayTime};
  Chip* c = chip.Get();
  if (c == nullptr || c->life_ != life) co_return;
  SlotForChip* holder = c->ParentSlot();
  if (showScoreEffect && holder != nullptr && holder->slot != nullptr && BoardManager::main != nullptr)
    BoardManager::main->SetScore(holder->slot->x, holder->slot->y, ScoreType::ChipCrushByItemBlock, c->id, 0);
  c->DestroyChip(-1, Side::Null, false);
}

engine::Routine Chip::DestroyChipFunction() { co_return; }

// --- hint gestures

namespace {
// No game counts as a change, so a hint does not wait for ever once the board is gone.
bool EventCountChanged(int32_t eventCount) {
  return GameMain::main == nullptr || GameMain::main->eventCount != eventCount;
}
}  // namespace

void Chip::Flashing(int32_t eventCount) {
  engine::Scheduler::Shared().Start(FlashingRoutine(this, life_, eventCount));
}

engine::Routine Chip::FlashingRoutine(engine::WeakRef<Chip> chip, uint64_t life, int32_t eventCount) {
  if (Chip* c = chip.Get(); c != nullptr && c->aniController != nullptr) c->aniController->SetBool("isHint", true);
  co_await engine::WaitUntil{[eventCount] { return EventCountChanged(eventCount); }};
  if (Chip* c = chip.Get(); c != nullptr && c->life_ == life && c->aniController != nullptr)
    c->aniController->SetBool("isHint", false);
}

void Chip::LookAtMe(int32_t eventCount) {
  engine::Scheduler::Shared().Start(LookAtMeRoutine(this, life_, eventCount));
}

engine::Routine Chip::LookAtMeRoutine(engine::WeakRef<Chip> chip, uint64_t life, int32_t eventCount) {
  Chip* c = chip.Get();
  if (c == nullptr) co_return;
  GameObject* go = c->gameObject();
  const Vec3 scale = go->LocalScale();
  const Vec3 rotation = go->LocalEulerAngles();
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.SetTarget(go);
  sequence.Append(engine::Tweens::Scale(go, {1.3f, 1.3f, 1.3f}, 0.3))
      .Append(engine::Tweens::LocalRotate(go, {0, 0, -15}, 0.1))
      .Append(engine::Tweens::LocalRotate(go, {0, 0, 15}, 0.2).SetLoops(8, engine::LoopType::Yoyo))
      .Append(engine::Tweens::LocalRotate(go, {0, 0, 0}, 0.1))
      .Append(engine::Tweens::Scale(go, scale, 0.3));
  co_await engine::WaitUntil{[eventCount] { return EventCountChanged(eventCount); }};
  // Killed first, since a running tween would write over the values restored below. The life test
  // leaves a reused chip's own scale alone.
  sequence.Kill();
  c = chip.Get();
  if (c == nullptr || c->life_ != life) co_return;
  c->gameObject()->SetLocalScale(scale);
  c->gameObject()->SetLocalEulerAngles(rotation);
}

void Chip::CloseToYou(int32_t eventCount, Vec3 dir) { StartRoutine(CloseToYouRoutine(eventCount, dir)); }

engine::Routine Chip::CloseToYouRoutine(int32_t eventCount, Vec3 dir) {
  GameObject* go = gameObject();
  const Vec3 scale = go->LocalScale();
  const Vec3 rotation = go->LocalEulerAngles();
  const Vec3 target = go->LocalPosition() + dir * 14;
  if (GameMain::main != nullptr) GameMain::main->isLockDrop = true;
  // The drop lock is let go however the gesture ends.
  struct ReleaseDrop {
    ~ReleaseDrop() {
      if (GameMain::main != nullptr) GameMain::main->isLockDrop = false;
    }
  } release;
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.SetTarget(go);
  sequence.Append(engine::Tweens::Scale(go, 1.3f, 0.3))
      .Append(engine::Tweens::LocalMove(go, target, 0.5).SetLoops(6, engine::LoopType::Yoyo))
      .Append(engine::Tweens::Scale(go, scale, 0.3));
  co_await engine::WaitUntil{[eventCount] { return EventCountChanged(eventCount); }};
  sequence.Kill();
  // The position is not restored. A kill halfway leaves the chip off its cell, and RunDrop brings
  // it home once falling is allowed; beyond 0.1 units that counts as a fall.
  go->SetLocalScale(scale);
  go->SetLocalEulerAngles(rotation);
}
