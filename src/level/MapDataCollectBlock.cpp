/*
 * Writes one collect goal as level text and finds its goal type through BoardCodeTable.
 */
#include "level/MapDataCollectBlock.h"

#include "level/BoardCodeTable.h"

CollectBlockType MapDataCollectBlock::GetCollectBlockTypeFromString(const std::string& code) {
  return BoardCodeTable::CollectTypeOfGoalCode(code);
}

std::string MapDataCollectBlock::GetJsonFormat() const {
  return IsSet() ? blockType + ":" + std::to_string(count) : std::string();
}
