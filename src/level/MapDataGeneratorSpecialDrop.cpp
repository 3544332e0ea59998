/*
 * Holds the ordered chip codes of the special generator and writes its weighted entries as level
 * text.
 */
#include "level/MapDataGeneratorSpecialDrop.h"

#include "level/BoardCodeTable.h"

const std::array<std::string, MapDataGeneratorSpecialDrop::Size> MapDataGeneratorSpecialDrop::blockListNames = {
    "N1",  "N2",  "N3",  "N4",  "N5",  "N6",  "N1H", "N2H", "N3H", "N4H", "N5H", "N6H", "N1V", "N2V",
    "N3V", "N4V", "N5V", "N6V", "N1B", "N2B", "N3B", "N4B", "N5B", "N6B", "N0W", "N0L", "N0R",
};

// The result is a position in blockListNames, so reordering that list changes it: "N1" gives 0,
// "N1H" gives 6, an unlisted code -1.
int MapDataGeneratorSpecialDrop::GetGeneratorSpecialBlockIndex(const std::string& code) {
  for (std::size_t i = 0; i < blockListNames.size(); ++i) {
    if (blockListNames[i] == code) return static_cast<int>(i);
  }
  return -1;
}

std::string MapDataGeneratorSpecialDrop::GetJsonFormat() const {
  std::string entries;
  for (const MapDataDropProbBlock& entry : dropBlocks) {
    // Entries without a positive weight are left out; if none remain, the text is empty.
    if (entry.prob <= 0) continue;
    if (!entries.empty()) entries += ":";
    entries += BoardCodeTable::GetChipJsonFormat(entry.chipType, entry.chipColor) + "-" + std::to_string(entry.prob);
  }
  if (entries.empty()) return {};
  return "GS|" + std::to_string(generatorParseX) + std::to_string(generatorParseY) + "=" + entries;
}
