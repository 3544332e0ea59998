/*
 * Holds the texts of one device language in a single key table and picks fonts to draw them with.
 * Load rebuilds the table from two sheets, GetLangValue reads it, and Fill puts values into the
 * named placeholders. The font choices depend on the language name that Load stored, not on the
 * text column.
 */
#include "foundation/LocalizingStringManager.h"

#include <algorithm>
#include <string_view>

#include "engine/Device.h"
#include "foundation/LangColumn.h"
#include "foundation/LangOmbrelleZorble.h"
#include "foundation/LangZorbleCommon.h"

namespace {

template <class Sheet>
void Take(std::unordered_map<std::string, std::string>& table, std::string_view column) {
  // A sheet that cannot be read counts as an empty one.
  const std::optional<Sheet> sheet = Sheet::Load();
  if (!sheet) return;
  for (const auto& row : *sheet->dataArray) {
    const std::string* text = row.Field(column);
    // Overwrites an earlier entry, even with an empty text, so the sheet taken last wins.
    table[row.key] = text != nullptr ? *text : "";
  }
}

}  // namespace

LocalizingStringManager::LocalizingStringManager() { Load(engine::Device::SystemLanguage()); }

void LocalizingStringManager::Load(const std::string& systemLanguage) {
  systemLanguage_ = systemLanguage;
  dicStringByKey.clear();
  const std::string_view column = LangColumn::Of(systemLanguage);
  // The shared sheet has to come first, so that the game's own texts replace it where keys
  // coincide.
  Take<LangZorbleCommon>(dicStringByKey, column);
  Take<LangOmbrelleZorble>(dicStringByKey, column);
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) const {
  const auto it = dicStringByKey.find(key);
  // A missing key and an empty text look the same to the caller.
  return it != dicStringByKey.end() ? it->second : "";
}

std::string LocalizingStringManager::GetLangValue(const std::string& key, const Values& values) const {
  return Fill(GetLangValue(key), values);
}

// With LEVEL = 5, "Level [LEVEL] [x]" finds brackets at 6 and 12, writes 5 and goes on at 13.
// Nothing is named x, so that part stays, giving "Level 5 [x]".
std::string LocalizingStringManager::Fill(const std::string& text, const Values& values) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('[', at);
    if (open == std::string::npos) break;
    out.append(text, at, open - at);
    const size_t close = text.find(']', open + 1);
    const auto value = close == std::string::npos
                           ? values.end()
                           : std::find_if(values.begin(), values.end(), [&](const auto& v) {
                               return std::string_view(v.first) ==
                                      std::string_view(text).substr(open + 1, close - open - 1);
                             });
    if (value == values.end()) {
      // Keeps the bracket and resumes just behind it, so a placeholder that starts inside an
      // unmatched bracket is still found.
      out += '[';
      at = open + 1;
      continue;
    }
    // The value goes straight to the output and is not searched, so brackets inside it stay as
    // they are.
    out += value->second;
    at = close + 1;
  }
  out.append(text, at);
  return out;
}

void LocalizingStringManager::SetLangValue(engine::Text* text, const std::string& key) const {
  if (text == nullptr) return;
  SetFont(text);
  text->text = GetLangValue(key);
}

const std::string* LocalizingStringManager::LanguageFont() const {
  const std::string& l = systemLanguage_;
  // Without a Chinese font these two languages fall through to the Japanese one, which plain
  // "Chinese" uses in either case.
  if ((l == "ChineseSimplified" || l == "ChineseTraditional") && !FontChinese.empty()) return &FontChinese;
  if (l == "Japanese" || l == "ChineseSimplified" || l == "ChineseTraditional" || l == "Chinese") return &FontJapanese;
  if (l == "Korean") return &FontKorean;
  return nullptr;
}

void LocalizingStringManager::SetFont(engine::Text* text) const {
  if (text == nullptr) return;
  const std::string* font = LanguageFont();
  // Otherwise the text keeps the font it already has.
  if (font != nullptr && !font->empty()) text->font = *font;
}

std::vector<std::string> LocalizingStringManager::FallbackFonts() const {
  std::vector<std::string> fonts;
  const std::string* own = LanguageFont();
  // The language's own font leads and repeats are dropped by name. For Korean with four different
  // fonts set, the order is Korean, Japanese, Chinese, Thai.
  for (const std::string* f : {own, &FontJapanese, &FontChinese, &FontKorean, &FontThai})
    if (f != nullptr && !f->empty() && std::find(fonts.begin(), fonts.end(), *f) == fonts.end()) fonts.push_back(*f);
  return fonts;
}
