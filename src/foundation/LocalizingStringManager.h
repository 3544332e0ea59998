#pragma once
// The game's built-in texts in the device language, read once from the two
// packed sheets (the shared one, then the game's own, whose rows replace the
// shared rows of the same key), and the font for languages that need one.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Text.h"
#include "foundation/MonoSingleton.h"

class LocalizingStringManager : public MonoSingleton<LocalizingStringManager> {
 public:
  // Fills the table in the device language.
  LocalizingStringManager();

  // Font paths given where the manager is made; empty means not set.
  // FontDefault is kept for the scene's sake and not read.
  std::string FontDefault;
  std::string FontJapanese;
  std::string FontKorean;
  // Simplified and traditional Chinese: the Japanese font lacks many of
  // their characters.
  std::string FontChinese;
  // Given to no label: only the fall-back for the Thai letters.
  std::string FontThai;

  std::unordered_map<std::string, std::string> dicStringByKey;

  // The key's text; "" when neither sheet has it.
  std::string GetLangValue(const std::string& key) const;
  // Numbers and names go into a sheet text through named placeholders in the
  // style of the server's language table, "[LEVEL]", so each language puts
  // them where its grammar wants them.
  using Values = std::vector<std::pair<std::string, std::string>>;
  // The key's text with its placeholders filled.
  std::string GetLangValue(const std::string& key, const Values& values) const;
  // Replaces each "[NAME]" that has a value ({"NAME", value}), in one pass (a
  // value is never read again as a placeholder); one without a value stays.
  static std::string Fill(const std::string& text, const Values& values);
  // SetFont, then the key's text ("" for an unknown key).
  void SetLangValue(engine::Text* text, const std::string& key) const;
  // The Japanese font for Japanese and plain Chinese, the Chinese one (else
  // the Japanese) for simplified and traditional Chinese, the Korean one for
  // Korean; other languages, and a font that is not set, leave the text's font.
  void SetFont(engine::Text* text) const;
  // The fonts set, the device language's own first: what a text draws a
  // character with when its font lacks it (engine::TextFonts), so a Chinese
  // device takes Han characters from the Chinese font and a Japanese one
  // from the Japanese.
  std::vector<std::string> FallbackFonts() const;

  // Fills the table from both sheets for an engine language name. The
  // constructor does it with the device's; the language never changes in a run.
  void Load(const std::string& systemLanguage);
  const std::string& SystemLanguage() const { return systemLanguage_; }

 private:
  // The font SetFont gives; nothing for a language that keeps the label's.
  const std::string* LanguageFont() const;

  std::string systemLanguage_;
};
