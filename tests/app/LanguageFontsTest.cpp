/*
 * Checks fonts against the shipped texts, one device locale after another. Each pass overrides the
 * device language, builds a string manager under it, installs the start-up fonts and then joins
 * the column's rows from three sheets into one string. That string is tested against both labels'
 * fonts, and single rows are looked at when something is missing. The engine is reset at the end
 * of a pass, so the next locale starts with new objects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/FirstLoadScene.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/TextFonts.h"
#include "foundation/AgeGate.h"
#include "foundation/LangColumn.h"
#include "foundation/LangOmbrelleZorble.h"
#include "foundation/LangZorbleCommon.h"
#include "foundation/LocalizingStringManager.h"
#include "support/EngineFixture.h"

namespace {

// Turns missing characters into readable code points: U+00E9 gives " U+00E9". An empty input gives
// an empty string, which is what the test compares with. The longest code point, " U+10FFFF",
// takes nine characters and fits the buffer.
std::string Codes(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) {
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

using LanguageFontsTest = EngineTest;

// Each device language draws every shipped text of its column with the fonts
// the start-up gives it (the fonts the setup script installs): a label whose
// font the language set, and a label left with the default font.
TEST_F(LanguageFontsTest, EveryShippedTextHasItsGlyphsInItsLanguagesFonts) {
  const std::pair<const char*, const char*> devices[] = {
      {"en_US.UTF-8", "en"}, {"ko_KR.UTF-8", "kr"}, {"ja_JP.UTF-8", "jp"}, {"fr_FR.UTF-8", "fr"},
      {"it_IT.UTF-8", "it"}, {"de_DE.UTF-8", "de"}, {"es_ES.UTF-8", "es"}, {"ru_RU.UTF-8", "ru"},
      {"id_ID.UTF-8", "id"}, {"pt_BR.UTF-8", "pt"}, {"ar_SA.UTF-8", "ar"}, {"zh_CN.UTF-8", "cn"},
      {"zh_TW.UTF-8", "tw"}, {"th_TH.UTF-8", "th"}, {"fi_FI.UTF-8", "fi"}, {"nl_NL.UTF-8", "nl"},
      {"tr_TR.UTF-8", "tr"}, {"vi_VN.UTF-8", "vi"}, {"uk_UA.UTF-8", "uk"}, {"pl_PL.UTF-8", "pl"},
  };
  const std::optional<LangZorbleCommon> shared = LangZorbleCommon::Load();
  const std::optional<LangOmbrelleZorble> game = LangOmbrelleZorble::Load();
  const std::optional<AgeGate> gate = AgeGate::Load();
  ASSERT_TRUE(shared && game && gate);
  for (const auto& [locale, column] : devices) {
    SCOPED_TRACE(locale);
    // The override comes before the manager is made and asked for its language, or the column
    // check below would see the previous locale.
    engine::Device::SetLanguageOverride(locale);
    auto* texts = engine::GameObject::Create("texts")->AddComponent<LocalizingStringManager>();
    ASSERT_EQ(LangColumn::Of(texts->SystemLanguage()), column);
    SceneFirstLoad::InstallFonts(*texts);
    // The second label is never handed to SetFont, so it keeps the font a new label has.
    engine::Text set, left;
    texts->SetFont(&set);
    // One string per sheet, so each font opens once; a row is named when it fails.
    std::vector<std::pair<std::string, std::string>> rows;  // key, text
    const auto collect = [&](const auto& sheet) {
      for (const auto& row : *sheet->dataArray) rows.emplace_back(row.key, *row.Field(column));
    };
    collect(shared);
    collect(game);
    collect(gate);
    std::string all;
    for (const auto& [key, text] : rows) all += text + "\n";
    for (const engine::Text* label : {&set, &left}) {
      const std::u32string missing = engine::TextFonts::Undrawable(all, label->font);
      EXPECT_EQ(Codes(missing), "") << "label font '" << label->font << "'";
      if (missing.empty()) continue;
      // The cap of five is counted afresh for each label, which keeps a wholly wrong font from
      // flooding the log.
      int named = 0;
      for (const auto& [key, text] : rows)
        if (named < 5 && !engine::TextFonts::Undrawable(text, label->font).empty()) {
          ADD_FAILURE() << key << ": " << text;
          ++named;
        }
    }
    engine::Engine::Reset();
  }
}

}  // namespace
