#pragma once
// Plays and judges the player's swap (static `main`): the two chips pass each
// other in swapDuration, then a pair of specials is handed to the mix, an
// exchange that makes a match is kept and spends a move, and any other goes
// back for free. Also the instant exchange of the shuffle, the teleport jump
// and the refusal shake.
#include <functional>

#include "level/ChipType.h"
#include "foundation/Side.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Chip;
class GameMain;
class Slot;

class AnimationAssistant : public engine::Component {
 public:
  static AnimationAssistant* main;

  // --- the mix dispatch; the mix effects' own by default (ResetMixHooks),
  // replaceable so a test can watch it; unset means "no mix"
  // Whether two chip kinds swapped together mix.
  static std::function<bool(ChipType a, ChipType b)> containsPairHook;
  // Starts the mix of two kinds on b's cell and a's cell; true when one started.
  static std::function<bool(ChipType a, ChipType b, Slot* slotB, Slot* slotA, int targetId, int subId,
                            Side swapDirection)>
      mixHook;
  // Builds the pair table when the scene starts.
  static std::function<void()> initializeHook;
  static void ResetMixHooks();

  // Keep a swap even when it makes no match.
  bool forceSwap = false;
  // Seconds each way.
  float swapDuration = 0.2f;

  AnimationAssistant();
  ~AnimationAssistant() override;
  void Awake() override;
  void Start() override;

  bool Swaping() const { return swaping_; }

  // Starts the swap of a towards b (b may be none: refused), only while playing.
  void SwapTwoItem(Chip* a, Chip* b, Side swapDirection);
  // Exchanges the two chips' cells at once; their fall carries them over.
  // Refused when either cell holds an obstacle. Needs no animator in the scene.
  static void SwapTwoItemNow(Chip* a, Chip* b);
  void ShakeChip(Chip* chip);
  // Shrinks the chip, jumps it to `target` with a lightning, grows it back.
  void TeleportChip(Chip* chip, Slot* target);
  // The jump itself, on whichever object runs it: a board without the
  // scene's animator runs it on the teleport cell.
  static engine::Routine TeleportRoutine(engine::WeakRef<Chip> chip, engine::WeakRef<Slot> target);
  // Pushes every chip within `radius` of `center` away from it.
  void Explode(engine::Vec3 center, float radius, float force);

  // The colour pair a mix of a and b works on: (targetId, subId).
  static std::pair<int, int> MixColours(const Chip& a, const Chip& b);

 private:
  // Holds Swaping and one unit of GameMain.animate; lets both go however the
  // swap ends, the routine stopped included.
  class SwapHold {
   public:
    SwapHold(AnimationAssistant* owner, GameMain* game);
    ~SwapHold() { Release(); }
    SwapHold(const SwapHold&) = delete;
    SwapHold& operator=(const SwapHold&) = delete;
    void Release();

   private:
    engine::WeakRef<AnimationAssistant> owner_;
    engine::WeakRef<GameMain> game_;
    bool held_ = true;
  };

  bool Refused(Chip* a, Chip* b) const;
  engine::Routine SwapTwoItemRoutine(engine::WeakRef<Chip> a, engine::WeakRef<Chip> b, Side swapDirection);

  bool swaping_ = false;
};
