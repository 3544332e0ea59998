#pragma once
// One claimed goal item that still has to be counted. The holder hands it to
// its flight with Throw; when the holder ends first (its routine stopped, its
// object gone) the item is counted on the spot, so a claim never stays open.
#include <optional>
#include <string>

#include "level/CollectBlockType.h"

namespace engine {
class GameObject;
}

class CollectClaim {
 public:
  // Claims the item (GameMain.PrevThrowCollectItem).
  explicit CollectClaim(CollectBlockType type);
  ~CollectClaim();
  CollectClaim(const CollectClaim&) = delete;
  CollectClaim& operator=(const CollectClaim&) = delete;

  // GameMain.ThrowCollectItem with the claimed kind; a null item counts at once.
  void Throw(engine::GameObject* item, float startDelay, std::optional<std::string> pool);

 private:
  CollectBlockType type_;
  bool open_ = true;
};
