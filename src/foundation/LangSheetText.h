#pragma once
// The text sheets' two forms. The readable source (assets/TextSource/<Name>.json)
// is {"SheetName", "WorksheetName", "rows": [{"key": ..., "en": ..., ...}]}
// with only the columns a row has written. The build packs it as
// "Table/<Name>": {"SheetName", "WorksheetName", "fields": [the sheet's column
// order], "dataArray": [[key, texts in that order], ...]}.
// A number or a name goes into a text through a named placeholder, "[LEVEL]"
// (the style of the server's language table), which the code fills
// (LocalizingStringManager::Fill); every language of a row has the same
// placeholders as its English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/LangRow.h"

class LangSheetText {
 public:
  struct Contents {
    std::string sheetName;
    std::string worksheetName;
    std::vector<LangRow> rows;
  };

  // The source names packed, without their ".json".
  static const std::vector<std::string>& SourceNames();
  // The column order of a source's rows; empty for an unknown name.
  static const std::vector<std::string_view>& FieldsOf(const std::string& name);

  // The columns a row must have written. The shipped sheets hold only texts
  // the player sees (screens and the device's notices), so every row of them
  // needs all twenty: a device language reads its column and nothing else.
  enum class Written : int { English = 0, EveryLanguage = 1 };

  // The packed text of a source file; throws std::exception on bad JSON, an
  // unknown column, a row without a key or an English text, a key written
  // twice, a language whose placeholders are not those of the English, or
  // (EveryLanguage) an empty cell, naming the sheet, each such key and its
  // empty columns.
  static std::string PackedText(const std::string& name, const std::string& sourceJson,
                                Written written = Written::English);

  // A packed text read back; nothing when it is not one.
  static std::optional<Contents> Read(const std::string& packed);
  // The packed sheet at a resource path; nothing (logged) when missing or unreadable.
  static std::optional<Contents> Load(std::string_view path);
};
