/*
 * Writes a generator's special drops as one text, or an empty string when no entry has a positive
 * probability.
 */
#include "board/MapDataGeneratorSpecialDrop.h"

#include "board/MapData.h"

std::string MapDataGeneratorSpecialDrop::GetJsonFormat() const {
  std::string entries;
  for (const MapDataDropProbBlock& entry : dropBlocks) {
    if (entry.prob <= 0) continue;
    // Testing the text, not the position, keeps skipped leading entries from leaving a stray
    // colon.
    if (!entries.empty()) entries += ":";
    entries += MapData::GetChipJsonFormat(entry.chipType, entry.chipColor) + "-" + std::to_string(entry.prob);
  }
  if (entries.empty()) return {};
  return "GS|" + std::to_string(generatorParseX) + std::to_string(generatorParseY) + "=" + entries;
}
