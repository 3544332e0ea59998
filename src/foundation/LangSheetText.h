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

  // The packed text of a source file; throws std::exception on bad JSON, an
  // unknown column, a row without a key or an English text, a key written
  // twice, or a language whose placeholders are not those of the English.
  static std::string PackedText(const std::string& name, const std::string& sourceJson);

  // A packed text read back; nothing when it is not one.
  static std::optional<Contents> Read(const std::string& packed);
  // The packed sheet at a resource path; nothing (logged) when missing or unreadable.
  static std::optional<Contents> Load(std::string_view path);
};
