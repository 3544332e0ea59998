#include "foundation/LocalizingStringManager.h"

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
    table[row.key] = text != nullptr ? *text : "";
  }
}

}  // namespace

LocalizingStringManager::LocalizingStringManager() { Load(engine::Device::SystemLanguage()); }

void LocalizingStringManager::Load(const std::string& systemLanguage) {
  systemLanguage_ = systemLanguage;
  dicStringByKey.clear();
  const std::string_view column = LangColumn::Of(systemLanguage);
  Take<LangZorbleCommon>(dicStringByKey, column);
  Take<LangOmbrelleZorble>(dicStringByKey, column);
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) const {
  const auto it = dicStringByKey.find(key);
  return it != dicStringByKey.end() ? it->second : "";
}

void LocalizingStringManager::SetLangValue(engine::Text* text, const std::string& key) const {
  if (text == nullptr) return;
  SetFont(text);
  text->text = GetLangValue(key);
}

void LocalizingStringManager::SetFont(engine::Text* text) const {
  if (text == nullptr) return;
  const std::string& l = systemLanguage_;
  const std::string* font = nullptr;
  if (l == "Japanese" || l == "ChineseSimplified" || l == "ChineseTraditional" || l == "Chinese")
    font = &FontJapanese;
  else if (l == "Korean")
    font = &FontKorean;
  if (font != nullptr && !font->empty()) text->font = *font;
}
