#pragma once
// The readable table sources of assets/TableSource, as the build packs them.
// Each "<Name>.json" becomes the packed copy "Table/<Name>": its JSON text
// (compact) enciphered like a local table file. In "MapData.json" a
// sub-board's board_data may be written as the board itself: nine strings,
// top row first, cell codes separated by blanks; it is packed as the row's
// own text (81 codes joined by ",", bottom row first).
#include <optional>
#include <string>
#include <vector>

class TableSource {
 public:
  // The source names packed, without their ".json".
  static const std::vector<std::string>& Names();
  // The packed table text of a source file's text; throws std::exception on
  // bad JSON or a board that is not nine rows of nine codes.
  static std::string PackedText(const std::string& name, const std::string& sourceJson);
  // Nine rows of codes, top row first, as board_data text.
  static std::string BoardText(const std::vector<std::string>& rowsTopFirst);
  // The other way: board_data text as nine rows, top row first; nothing when
  // the text is not 81 codes.
  static std::optional<std::vector<std::string>> BoardRows(const std::string& boardText);
};
