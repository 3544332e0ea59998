#pragma once
// Base of the mix effects: a chip that takes the cell of two specials swapped
// together (or of a colour bomb set off) and plays out their combined crushes,
// then removes itself. The pair table says which swaps mix, and into what.
//
// Each mix keeps the cells whose gravity it holds and lets only those go; a
// cell held by two mixes falls again once both have let it go. The drop lock
// (GameMain.isLockDrop) is shared the same way: it opens when the last mix
// that holds it lets go. Every hold is let go on every way out of a mix.
#include <optional>
#include <unordered_map>
#include <vector>

#include "level/ChipType.h"
#include "level/ScoreType.h"
#include "foundation/Side.h"
#include "board/pieces/BombPair.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SpawnStringBlockType.h"
#include "engine/SoundManager.h"

class Slot;
class SlotForChip;

class BombMixEffect : public Chip {
 public:
  // The pair table: which mix object a pair makes.
  static std::unordered_map<BombPair, SpawnStringBlockType, BombPair::Hash> data;
  static bool isInit;

  // While true the object's removal waits for the end of its effect.
  bool destroingLock = true;
  // The colour the mix works on; -1 for none.
  int targetId = -1;
  // A second colour, handed on to some crushes.
  int subId = -1;

  // Fills the pair table once.
  static void Initialize();
  static bool ContainsPair(ChipType pa, ChipType pb);
  static bool ContainsPair(const BombPair& pair);
  // Starts the mix of the pair at `slot` (the chip swapped onto), `slotFrom`
  // being where the moved chip came from; both chips are already hidden.
  // The mix object, or nullptr when the pair does not mix or its object has
  // no pooled template (the cells are then left free).
  static BombMixEffect* Mix(ChipType pa, ChipType pb, SlotForChip* slot, SlotForChip* slotFrom, int targetId,
                            int subId, Side swapDirection);
  static BombMixEffect* Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom, int targetId, int subId,
                            Side swapDirection);
  // The swap's mix of `moved` into `other`: picks the two colours as the swap
  // does (a colour bomb gets its partner's colour), hides both chips and
  // mixes at other's cell. nullptr when the pair does not mix (nothing is hidden then).
  static BombMixEffect* MixChips(Chip* moved, Chip* other, Side swapDirection);

  void OnSpawned() override;
  void OnDespawned() override;
  void OnDestroy() override;
  // The removal: waits for the end of the effect, lets go of the cells, back to the pool.
  engine::Routine DestroyChipFunction() override;
  virtual void StartMixEffect() {}
  bool BouncesOnLanding() const override { return false; }

  // --- holds
  void HoldGravity(Slot* cell);
  void ReleaseGravity(Slot* cell);
  void ReleaseAllGravity();
  // Whether any mix holds the cell's gravity.
  static bool IsGravityHeld(const Slot* cell);
  void HoldDrop();
  void ReleaseDrop();
  // Mixes holding the drop lock now.
  static int DropHolders() { return dropHolders_; }
  // No holds, as at start; the pair table is the same in every run and stays built.
  static void ResetClassState();

 protected:
  // The mix cell and its jelly, noted when the effect starts.
  int sx = 0;
  int sy = 0;
  bool jelly = false;

  // The start of every mix once it has a cell: placed on it, the cell noted,
  // the turn held (IsMatching) and the board change counted.
  void BeginAtCell();
  // Scores the mix and hits the centre's block, leaving the chip alone.
  void CentreCrush(ScoreType scoreType);
  // One cell of a sweep, when it lies on the board: true when it did.
  bool CrushCell(int x, int y, Side crushDir, int crushSubId);
  static bool OnBoard(int x, int y);
  // The chips under the board's cells, in board order.
  static std::vector<Chip*> BoardChips();
  // The colour most chips of `chips` have (the lowest on a tie); 0 for none.
  static int MostFrequentColour(const std::vector<Chip*>& chips);
  // A looping sound of the effect, stopped with it.
  std::optional<engine::SoundHandle> loopSound;
  void StopLoopSound();
  // The end of every mix: the lock opens and the object removes itself.
  void EndMix();

 private:
  struct Hold {
    engine::WeakRef<Slot> cell;
    const BombMixEffect* by;
  };
  static std::vector<Hold> holds_;
  static int dropHolders_;
  bool holdsDrop_ = false;
  bool removing_ = false;
};
