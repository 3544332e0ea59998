/*
 * Converts text sheets between the readable source and the packed form, and is strict in one
 * direction and tolerant in the other. PackedText throws on the first structural mistake, so a bad
 * source yields no packed text. Load fetches a packed text and hands it to Read, which turns a
 * malformed one into an empty result instead of an exception. The packed form carries its own
 * column order, and Read places cells by those names rather than by FieldsOf.
 */
#include "foundation/LangSheetText.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/AgeGateData.h"
#include "foundation/LangOmbrelleZorbleData.h"
#include "foundation/LangZorbleCommonData.h"

namespace {

// A missing member counts as an empty text, while one of another type throws. Both PackedText and
// Read depend on that difference.
std::string TextOf(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) return "";
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text");
  return it->get<std::string>();
}

// The "[NAME]" placeholders of a text: capitals and underscores in brackets.
std::set<std::string> Placeholders(const std::string& text) {
  // A set, so languages may order or repeat placeholders differently and still compare equal.
  std::set<std::string> names;
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_')) ++end;
    // In "[LEVEL] up", open is 0 and end stops at 6 on the closing bracket, so the five characters
    // from 1 are kept. "[]" has no name and "[Level]" stops at the first small letter, so both
    // count as plain text.
    if (end > open + 1 && end < text.size() && text[end] == ']') names.insert(text.substr(open + 1, end - open - 1));
  }
  return names;
}

}  // namespace

const std::vector<std::string>& LangSheetText::SourceNames() {
  // These names must be the ones FieldsOf knows, since PackedText refuses a name without fields.
  static const std::vector<std::string> names{"LocalizingZorbleCommonTextData", "LocalizingTextData", "LangAgeGate"};
  return names;
}

const std::vector<std::string_view>& LangSheetText::FieldsOf(const std::string& name) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<std::string_view> none;
  if (name == "LocalizingZorbleCommonTextData") return LangZorbleCommonData::Fields();
  if (name == "LocalizingTextData") return LangOmbrelleZorbleData::Fields();
  if (name == "LangAgeGate") return AgeGateData::Fields();
  return none;
}

std::string LangSheetText::PackedText(const std::string& name, const std::string& sourceJson, Written written) {
  const std::vector<std::string_view>& fields = FieldsOf(name);
  if (fields.empty()) throw std::runtime_error("no text sheet is named " + name);
  // Parsed with exceptions on, unlike in Read: a syntax error in a source goes straight to the
  // caller.
  const nlohmann::json source = nlohmann::json::parse(sourceJson);
  if (!source.is_object()) throw std::runtime_error(name + ": not a JSON object");
  nlohmann::json packed = nlohmann::json::object();
  packed["SheetName"] = TextOf(source, "SheetName");
  packed["WorksheetName"] = TextOf(source, "WorksheetName");
  packed["fields"] = fields;
  nlohmann::json rows = nlohmann::json::array();
  std::set<std::string> keys;
  // Gathers the gaps of the whole sheet, so one run reports them together instead of stopping at
  // the first row.
  std::string unwritten;
  const auto list = source.find("rows");
  if (list == source.end() || !list->is_array()) throw std::runtime_error(name + ": no \"rows\" list");
  for (const nlohmann::json& row : *list) {
    if (!row.is_object()) throw std::runtime_error(name + ": a row is not an object");
    // Checking names and types first means a misspelled column is reported instead of dropped, and
    // the TextOf calls below cannot meet a value of the wrong type in this row.
    for (const auto& [column, value] : row.items()) {
      if (std::find(fields.begin(), fields.end(), column) == fields.end())
        throw std::runtime_error(name + ": unknown column \"" + column + "\"");
      if (!value.is_string()) throw std::runtime_error(name + ": column \"" + column + "\" is not a text");
    }
    const std::string key = TextOf(row, "key");
    // A row without English would show nothing on most devices.
    if (key.empty()) throw std::runtime_error(name + ": a row without a key");
    if (TextOf(row, "en").empty()) throw std::runtime_error(name + ": \"" + key + "\" has no English text");
    if (!keys.insert(key).second) throw std::runtime_error(name + ": \"" + key + "\" is written twice");
    // A language that drops or renames a placeholder would show a hole or a brace.
    const std::set<std::string> wanted = Placeholders(TextOf(row, "en"));
    // Empty cells are let through here; EveryLanguage deals with them below. An English "Level
    // [LEVEL]" beside a French "Niveau [NIVEAU]" compares {LEVEL} with {NIVEAU} and throws.
    for (const auto& [column, value] : row.items())
      if (column != "key" && !value.get<std::string>().empty() && Placeholders(value.get<std::string>()) != wanted)
        throw std::runtime_error(name + ": \"" + key + "\" has other placeholders in \"" + column +
                                 "\" than in English");
    nlohmann::json out = nlohmann::json::array();
    std::string empty;
    for (std::string_view column : fields) {
      // An unwritten column still gets an empty cell, because a packed cell is known by its
      // position alone.
      out.push_back(TextOf(row, std::string(column).c_str()));
      // Builds a quoted list for the message: with Korean and Japanese missing it reads "kr",
      // "jp".
      if (column != "key" && out.back().get<std::string>().empty())
        empty += (empty.empty() ? "\"" : ", \"") + std::string(column) + "\"";
    }
    // A language without the text would show an empty button on its devices.
    if (written == Written::EveryLanguage && !empty.empty())
      unwritten += "\n  " + name + ": \"" + key + "\" has no text in " + empty;
    rows.push_back(std::move(out));
  }
  if (!unwritten.empty()) throw std::runtime_error("texts missing in some languages:" + unwritten);
  packed["dataArray"] = std::move(rows);
  return packed.dump();
}

std::optional<LangSheetText::Contents> LangSheetText::Read(const std::string& packed) {
  // With exceptions off, a syntax error gives a discarded value, which is told apart on the next
  // line.
  const nlohmann::json sheet = nlohmann::json::parse(packed, nullptr, false);
  if (sheet.is_discarded() || !sheet.is_object()) return std::nullopt;
  try {
    Contents contents;
    contents.sheetName = TextOf(sheet, "SheetName");
    contents.worksheetName = TextOf(sheet, "WorksheetName");
    const auto fields = sheet.find("fields");
    const auto rows = sheet.find("dataArray");
    if (fields == sheet.end() || !fields->is_array() || rows == sheet.end() || !rows->is_array()) return std::nullopt;
    std::vector<std::string> names;
    // A name that is not a string throws a JSON type error, caught below.
    for (const nlohmann::json& f : *fields) names.push_back(f.get<std::string>());
    for (const nlohmann::json& row : *rows) {
      // Added before its cells are read. If a later cell throws, the rows gathered so far are
      // discarded with contents, so no partial sheet is returned.
      LangRow& out = contents.rows.emplace_back();
      // A short row leaves its last columns empty; an unknown column is skipped.
      for (size_t i = 0; i < names.size() && i < row.size(); ++i)
        if (std::string* field = out.Field(names[i])) *field = row.at(i).get<std::string>();
    }
    return contents;
  } catch (const nlohmann::json::exception&) {
    // Reached when a column name or a cell is not a string.
    return std::nullopt;
  } catch (const std::runtime_error&) {
    // Reached when TextOf finds a sheet name that is not a string; its exception is not a JSON
    // one, so it needs a handler of its own.
    return std::nullopt;
  }
}

std::optional<LangSheetText::Contents> LangSheetText::Load(std::string_view path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("texts: no sheet at " + std::string(path));
    return std::nullopt;
  }
  std::optional<Contents> contents = Read(*text);
  if (!contents) engine::Log::Warning("texts: the sheet at " + std::string(path) + " is unreadable");
  return contents;
}
