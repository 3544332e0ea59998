#pragma once
// Base of every obstacle on a cell: what boosters may strike it, whether a
// crush next door reaches it, how it takes a hit, and the removal that most
// obstacles leave their cell by.
#include <memory>
#include <string>

#include "level/IBlockType.h"
#include "board/pieces/AnimationObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"

namespace engine {
class GameObject;
}
class Slot;

class BlockInterface : public AnimationObject, public engine::IPoolable {
 public:
  IBlockType blockType = IBlockType::None;
  // Leaving the board: further hits pass through to the cell's chip.
  bool destroying = false;
  // Template name of the crush effect, pre-warmed into "GamePlaying"; "" for none.
  std::string PrefabCrushPoolObject;
  engine::WeakRef<Slot> slot;

  // --- permissions
  virtual bool EnableBoosterHammer() const = 0;
  virtual bool EnableBoosterCandyCrane() const = 0;
  virtual bool EnableBoosterCandyPack() const = 0;
  // Set-up once the obstacle stands on its cell.
  virtual void Initialize() = 0;
  // One hit; the ids are as the crush service passes them.
  virtual void BlockCrush(int fromCrushId, int subId) = 0;
  virtual bool CanBeCrushedByNearSlot() const = 0;
  // Creation hook: pre-warms the crush effect on the first sub-board.
  void Awake() override;

  // The block grid forgets the obstacle; the cell link stays.
  void Crush();
  void OnDespawned() override;
  engine::GameObject* GetCrushPoolObject();
  void DespawnCrushPoolObject(engine::GameObject* despawnObj, float despawnTime);

  // The class an obstacle kind is built as; "" for kinds without one.
  static std::string ClassNameOf(IBlockType kind);
  // Adds the obstacle component of the kind's class to `item`; nullptr for
  // kinds without one here.
  static BlockInterface* AddBlockComponent(engine::GameObject* item, IBlockType kind);

 protected:
  // Leaving the cell: Crush, the cell takes gravity again, its block link is
  // emptied, shading is recomputed, and the object is destroyed after `delay`.
  void Removal(double destroyDelay = 0);
  // Every obstacle's set-up starts here: the cell holds no falls while it stands.
  void HoldCell();
  // Crushed off its cell: the cell takes falls again and holds no block.
  void LetGoOfCell();
  // The idle response of jailed chocolates, rescue friends and crows.
  void PlayIdleResponse(std::shared_ptr<AnimationProperty> prop);

 private:
  engine::Routine IdleResponse(std::shared_ptr<AnimationProperty> prop);
};
