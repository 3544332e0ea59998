#pragma once
// One collect goal of a level: a goal code ("N1", "O4", ...) and how many.
// A goal slot without a goal has an empty code and count 0.
#include <string>

#include "level/CollectBlockType.h"

class MapDataCollectBlock {
 public:
  std::string blockType;
  int count = 0;

  MapDataCollectBlock() = default;
  MapDataCollectBlock(std::string code, int amount) : blockType(std::move(code)), count(amount) {}

  // Null for a code that names no goal; callers must not count a Null goal.
  CollectBlockType GetCollectBlockType() const { return GetCollectBlockTypeFromString(blockType); }
  static CollectBlockType GetCollectBlockTypeFromString(const std::string& code);

  // "code:count", or "" for an empty slot or a count of 0.
  std::string GetJsonFormat() const;
  bool IsSet() const { return !blockType.empty() && count != 0; }
  void Clear() {
    blockType.clear();
    count = 0;
  }

  friend bool operator==(const MapDataCollectBlock&, const MapDataCollectBlock&) = default;
};
