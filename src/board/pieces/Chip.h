#pragma once
// A piece on a board cell: the plain candies, the special chips, the goal
// pieces and the mix effects. It falls to the cell it belongs to by itself,
// goes through the one destroy protocol of every crush, answers taps and plays
// the hint gestures. The board-wide counters it raises (GameMain.gravity while
// it falls, GameMain.matching while it is being destroyed) are lowered again
// on every way out: landing, return to the pool, destruction, a stopped routine.
#include <array>
#include <cstdint>
#include <vector>

#include "board/MatchInputs.h"
#include "level/ChipType.h"
#include "foundation/Side.h"
#include "board/pieces/AnimationObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"

class BlockInterface;
class Slot;
class SlotForChip;

class Chip : public AnimationObject, public engine::IPoolable {
 public:
  // --- class-wide
  static constexpr float velocityLimit = 1000;
  static constexpr engine::Vec3 dropScale{1.05f, 1.2f, 1};
  static constexpr engine::Vec3 baseScale{1.1f, 1.1f, 1};
  static const std::array<engine::Color, 6> colors;
  static constexpr const char* idleAnimationName = "Idle";
  static constexpr const char* EndOfClickAnimationMethodName = "EndOfClickAnimation";

  // --- fields, in declared order
  float acceleration = 2000;
  engine::Animator* aniController = nullptr;
  engine::WeakRef<engine::GameObject> baseBlockAnimatedObject;
  MatchInput<bool> canMove{true};
  ChipType chipType = ChipType::None;
  MatchInput<bool> destroing{false};
  bool destroyable = true;
  MatchInput<int> id{0};
  engine::Vec3 impulse{};
  engine::Vec3 impulsParent{0, 0, -1};
  bool isBouncePlaying = false;
  bool isCandyMix = false;
  MatchInput<bool> isCombineBomb{false};
  bool isLockOnCrowMove = false;
  bool isMatching = false;
  MatchInput<bool> isMuteki{false};
  bool isPlayingClickAnimation = false;
  engine::Vec3 lastPosition{};
  // Counted as falling in GameMain.gravity.
  bool move = false;
  int movementID = 0;
  engine::Vec3 moveVector{};
  // Seconds of protection so far: its ticks times the step.
  float mutekiDurationTime = 0;
  int64_t mutekiTicks = 0;
  float mutekiSetTime = 0;
  engine::WeakRef<SlotForChip> parentSlot;
  int powerId = 0;
  Side swapDirection = Side::Null;
  engine::WeakRef<BlockInterface> targetAttakMagicCrow;
  float velocity = 0;
  engine::Vec3 zVector{};

  // --- properties
  bool IsMatching() const { return isMatching; }
  // true raises GameMain.matching; false lowers it (never below 0), whatever the flag was.
  void SetIsMatching(bool value);
  bool IsMuteki() const { return isMuteki; }

  // --- pool and lifecycle
  void OnSpawned() override;
  void OnDespawned() override;
  ~Chip() override;
  // Creation hook.
  void Awake() override;
  void OnDestroy() override;
  // The per-frame step: the fall, then the protection clock.
  void Update() override;

  virtual void ShowCreateEffect();
  bool IsMatchable() const;
  int GetPotential() const { return GetPotential(powerId); }
  static int GetPotential(int i);
  virtual void OnClick();
  void EndOfClickAnimation() { isPlayingClickAnimation = false; }
  void ParentRemove();
  void CommonCrush(bool enableCollect);
  void CombineBomb(int toX, int toY);
  // The destroy protocol of every crush.
  void DestroyChip(int fromCrushId, Side crushDir, bool ignoreBlockCrush);
  // The same after a delay, scoring the chip first when asked.
  void DestroyChip(float delayTime, bool showScoreEffect);
  // Leaves without a crush effect, straight back to the pool.
  void HideChip(bool enableCollect);
  void Flashing(int32_t eventCount);
  void LookAtMe(int32_t eventCount);
  void CloseToYou(int32_t eventCount, engine::Vec3 dir);
  virtual engine::Routine DestroyChipFunction();
  void SetMutekiTime(float sec);

  void SetBoundEffect();
  bool StopBounceEffect();
  // A mix object lands without the bounce of a chip.
  virtual bool BouncesOnLanding() const { return true; }
  // A chip at rest leaves the update walk until something wakes it; a class
  // whose Update does more than this one's says false.
  virtual bool SleepsAtRest() const { return true; }

  // --- input and swap
  // Asks the swap animator to exchange this chip with its neighbour on `side`;
  // nothing without a cell or a neighbour there.
  void Swap(Side side);

  // Rises whenever the chip is handed out or taken back, so a waiting routine
  // of one life never acts on the next.
  uint64_t Life() const { return life_; }

  SlotForChip* ParentSlot() const { return parentSlot.Get(); }
  // Back into the update walk after a write to what the rest test reads
  // (move, isMuteki, impulse, moveVector, parentSlot) from outside Update;
  // moves of the chip or of its cell wake it by themselves.
  void Wake() {
    if (Asleep()) SetAsleep(false);
  }
  // The cell the chip belongs to, or nullptr.
  Slot* ParentCell() const;

 protected:
  // Held by a destruction routine that raised IsMatching: lowers it when the
  // routine ends or is stopped with the flag still up.
  class MatchingHold {
   public:
    explicit MatchingHold(Chip* chip) : chip_(chip) {}
    ~MatchingHold();
    MatchingHold(const MatchingHold&) = delete;
    MatchingHold& operator=(const MatchingHold&) = delete;

   private:
    engine::WeakRef<Chip> chip_;
  };

  // Back to the "Blocks" pool, or gone when no pool handed it out.
  void ReturnToPool();

  // --- shared by the specials and the mixes
  // The reveal of a special: the make effect (nullptr: none) sits on the chip
  // while the chip is held; it may move after `holdFor` seconds, and after
  // `showAfter` more the effect goes and the chip shows (unless it is being
  // destroyed by then).
  void RevealWith(engine::GameObject* makeEffect, double holdFor, double showAfter);
  // A "GameEffect" object (nullptr: none) placed at the chip, taken back after `seconds`.
  void PlayEffectHere(engine::GameObject* effect, double seconds, engine::Vec3 scale = {1, 1, 1});
  // Every particle system under the chip plays.
  void PlayAllParticles();
  // The director's idle trigger; a one-off idle is stopped again after its time.
  void PlayIdleTrigger(const AnimationProperty* prop);
  // Width and height of the sub-board in play (9 by 9 without one).
  static int BoardWidth();
  static int BoardHeight();
  // A "Blocks" object goes back when the pool still has it out.
  static void ReturnBlocksObject(engine::GameObject* go);

 private:
  void RunDrop();
  void RunImpulse();
  void Land();
  void LowerFallCount();
  engine::Routine InvokeEndOfClick();
  engine::Routine RevealRoutine(double holdFor, double showAfter);
  engine::Routine StopIdleAfter(double seconds);
  void ReleaseMakeEffect();
  engine::Routine CloseToYouRoutine(int32_t eventCount, engine::Vec3 dir);
  static engine::Routine BounceWait(engine::WeakRef<Chip> chip, uint64_t life);
  static engine::Routine CombineWait(engine::WeakRef<Chip> chip, uint64_t life);
  static engine::Routine DelayedDestroy(engine::WeakRef<Chip> chip, uint64_t life, float delayTime,
                                        bool showScoreEffect);
  static engine::Routine FlashingRoutine(engine::WeakRef<Chip> chip, uint64_t life, int32_t eventCount);
  static engine::Routine LookAtMeRoutine(engine::WeakRef<Chip> chip, uint64_t life, int32_t eventCount);

  // Leaves the update walk, at rest on `cell` (nullptr: held by no cell),
  // and marks the cell when it is the chip's copy there.
  void Sleep(Slot* cell);
  void Woken() override;

  // The cell marked as this chip's rest while it sleeps; the cell empties
  // this when another chip takes its copy or it goes.
  Slot* restsOn_ = nullptr;

  friend class Slot;
  uint64_t life_ = 0;
  // The cells whose copy of their chip link names this chip (Slot::ChipHere);
  // emptied when the chip goes, so no cell keeps a gone chip.
  std::vector<Slot*> namedByCells_;
  // The make effect of a running reveal, a child of the chip.
  engine::WeakRef<engine::GameObject> makeEffect_;
};
