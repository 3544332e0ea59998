/*
 * Writes a plain generator's drop list as level text, unless the list is random throughout.
 */
#include "level/MapDataGeneratorDrop.h"

#include "level/BoardCodeTable.h"

bool MapDataGeneratorDrop::IsAllRandomValue() const {
  for (const MapDataDropBlock& entry : dropBlocks) {
    if (!entry.IsRandom()) return false;
  }
  return true;
}

std::string MapDataGeneratorDrop::GetJsonFormat() const {
  if (IsAllRandomValue()) return {};
  // The coordinates are joined without a separator: x 3 and y 8 give "38=".
  std::string out = std::to_string(generatorParseX) + std::to_string(generatorParseY) + "=";
  for (std::size_t i = 0; i < dropBlocks.size(); ++i) {
    if (i > 0) out += ":";
    const MapDataDropBlock& entry = dropBlocks[i];
    out += entry.IsRandom() ? "0" : BoardCodeTable::GetChipJsonFormat(entry.chipType, entry.chipColor);
  }
  return out;
}
