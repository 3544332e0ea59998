#pragma once
// Plays and judges the player's swap (static `main`): the two chips pass each
// other in swapDuration, then a pair of specials is handed to the mix, an
// exchange that makes a match is kept and spends a move, and any other goes
// back for free. Also the instant exchange of the shuffle, the teleport jump
// and the refusal shake.
#include <functional>
#include <vector>

#include "level/ChipType.h"
#include "foundation/HookState.h"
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

  // --- the mix dispatch: a test seam that holds the mix effects' own calls
  // by default and again after the reset, so a test can watch it; unset
  // means "no mix"
  struct MixHooks {
    // Whether two chip kinds swapped together mix.
    std::function<bool(ChipType a, ChipType b)> containsPairHook = &AnimationAssistant::ContainsMixPair;
    // Starts the mix of two kinds on b's cell and a's cell; true when one started.
    std::function<bool(ChipType a, ChipType b, Slot* slotB, Slot* slotA, int targetId, int subId,
                       Side swapDirection)>
        mixHook = &AnimationAssistant::StartMix;
    // Builds the pair table when the scene starts.
    std::function<void()> initializeHook = &AnimationAssistant::InitializeMixes;

    std::vector<HookState> States() const {
      return {HOOK_STATE(containsPairHook), HOOK_STATE(mixHook), HOOK_STATE(initializeHook)};
    }
  };
  static MixHooks mixHooks;
  static bool ContainsMixPair(ChipType a, ChipType b);
  static bool StartMix(ChipType a, ChipType b, Slot* slotB, Slot* slotA, int targetId, int subId, Side swapDirection);
  static void InitializeMixes();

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
