/*
 * Checks localized text from packing a sheet to showing it on a label. The fixture packs three
 * small sheets into a temporary folder and points the engine's resource roots there, and its tests
 * create a manager for a device locale, then look up keys, fill labels and read fonts. The tests
 * outside the fixture use the packer and the placeholder filler directly, or load the shipped
 * sheets. Order matters throughout: the roots and the device language are set before a manager is
 * created, and the roots are set again after each engine reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/AgeGate.h"
#include "foundation/LangColumn.h"
#include "foundation/LangOmbrelleZorble.h"
#include "foundation/LangSheetText.h"
#include "foundation/LangZorbleCommon.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/LocalizingText.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

using engine::GameObject;

namespace {

// Wraps the row list in the object the packer takes as source text, so one row gives
// {"rows":[{...}]}.
std::string Source(const nlohmann::json& rows) { return nlohmann::json{{"rows", rows}}.dump(); }

// Small sheets in a packed folder of their own, so the shipped texts stay out.
class BuiltInTextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // HELLO stands in both text sheets with different words, so a result shows which sheet it came
    // from. ONLY_SHARED has English alone, which makes it the probe for an unwritten column:
    // French must give "" and not "Shared".
    Pack("LocalizingZorbleCommonTextData",
         {{{"key", "HELLO"}, {"en", "Hello"}, {"fr", "Bonjour"}, {"kr", "안녕"}},
          {{"key", "ONLY_SHARED"}, {"en", "Shared"}}});
    Pack("LocalizingTextData", {{{"key", "HELLO"}, {"en", "Hi"}, {"fr", "Salut"}, {"kr", "안녕하세요"}}});
    // Only the columns near the end of the sheet are filled beside English, so a reader that is
    // off by one column returns an empty or a wrong text.
    Pack("LangAgeGate", {{{"key", "TITLE"}, {"en", "Age"}, {"cn", "年龄"}, {"tw", "年齡"}, {"pl", "Wiek"}}});
    UseSheets();
  }
  // The engine reset forgets the packed folders.
  void UseSheets() const {
    // Both roots go to the same folder, so a sheet from the usual roots cannot answer a lookup in
    // place of a small one.
    engine::Resources::SetRoot(dir.Path().string());
    engine::Resources::SetGeneratedRoot(dir.Path().string());
  }
  void Pack(const std::string& name, const nlohmann::json& rows) {
    dir.Write("Table/" + name + ".txt", LangSheetText::PackedText(name, Source(rows)));
  }
  // A manager made on a device of that locale; "Chinese" stands for a device
  // that reports plain Chinese, which no locale text gives.
  static LocalizingStringManager* Made(const std::string& locale) {
    // The override goes in before the component is added, because the tests read texts straight
    // after this call, without stepping a frame.
    engine::Device::SetLanguageOverride(locale == "Chinese" ? "en_US" : locale);
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizingStringManager>();
    // Loads a second time over the en_US texts. English words come out either way; the font tells
    // the two apart, as en_GB leaves own.ttf on the label and Chinese puts ja.ttf there.
    if (locale == "Chinese") texts->Load("Chinese");
    return texts;
  }
  storetest::TempFolder dir;
};

// Runs each locale through lookup, label filling and the fall-back list with a fresh manager. The
// rows vary the fonts as well as the language, because an unset font changes both the label's font
// and the list.
TEST_F(BuiltInTextTest, DeviceLanguagePicksTheColumnAndTheFont) {
  struct Case {
    std::string locale;
    std::string fontKorean, fontChinese;  // FontJapanese and FontThai are always set
    std::string hello, onlyShared, font;
    std::vector<std::string> fallbacks;  // the language's own font first
  };
  // The order for a language that brings no font of its own to the front. An unset font drops out
  // of it without leaving a gap: Korean without a Korean font expects ja, zh, th.
  const std::vector<std::string> japaneseFirst = {"ja.ttf", "zh.ttc", "ko.ttf", "th.otf"};
  const std::vector<Case> cases = {
      // The game's sheet wins over the shared one; an empty column stays empty.
      {"fr_FR.UTF-8", "ko.ttf", "zh.ttc", "Salut", "", "own.ttf", japaneseFirst},
      {"en_GB", "ko.ttf", "zh.ttc", "Hi", "Shared", "own.ttf", japaneseFirst},
      // Plain Chinese reads English and draws with the Japanese font.
      {"Chinese", "ko.ttf", "zh.ttc", "Hi", "Shared", "ja.ttf", japaneseFirst},
      // The Japanese font lacks many Chinese characters: both Chinese columns
      // draw with the Chinese font when there is one.
      {"zh_TW", "ko.ttf", "zh.ttc", "", "", "zh.ttc", {"zh.ttc", "ja.ttf", "ko.ttf", "th.otf"}},
      {"zh_CN", "ko.ttf", "zh.ttc", "", "", "zh.ttc", {"zh.ttc", "ja.ttf", "ko.ttf", "th.otf"}},
      {"zh_CN", "ko.ttf", "", "", "", "ja.ttf", {"ja.ttf", "ko.ttf", "th.otf"}},
      {"ja_JP", "ko.ttf", "zh.ttc", "", "", "ja.ttf", japaneseFirst},
      {"ko_KR", "ko.ttf", "zh.ttc", "안녕하세요", "", "ko.ttf", {"ko.ttf", "ja.ttf", "zh.ttc", "th.otf"}},
      // No Korean font set: the text keeps its own.
      {"ko_KR", "", "zh.ttc", "안녕하세요", "", "own.ttf", {"ja.ttf", "zh.ttc", "th.otf"}},
      // The Thai font is only a fall-back: the label keeps its font.
      {"th_TH", "ko.ttf", "zh.ttc", "", "", "own.ttf", japaneseFirst},
  };
  // A round leaves no object or language behind for the next one, since the reset at its end
  // clears the engine.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale + " / Korean font '" + c.fontKorean + "' / Chinese font '" + c.fontChinese + "'");
    LocalizingStringManager* texts = Made(c.locale);
    // The fonts are assigned after the manager has loaded its texts, so it has to read them when a
    // label is filled or the list is asked for, not keep them from its creation.
    texts->FontJapanese = "ja.ttf";
    texts->FontKorean = c.fontKorean;
    texts->FontChinese = c.fontChinese;
    texts->FontThai = "th.otf";
    // For fr_FR the shared sheet says "Bonjour" and the game's sheet "Salut"; the second must win.
    EXPECT_EQ(texts->GetLangValue("HELLO"), c.hello);
    EXPECT_EQ(texts->GetLangValue("ONLY_SHARED"), c.onlyShared);
    // The starting text and font are markers. For ja_JP the text goes from "old" to "" while the
    // font still becomes ja.ttf, so an empty translation does not stop the font change.
    engine::Text label("old");
    label.font = "own.ttf";
    texts->SetLangValue(&label, "HELLO");
    EXPECT_EQ(label.text, c.hello);
    EXPECT_EQ(label.font, c.font);
    EXPECT_EQ(texts->FallbackFonts(), c.fallbacks);
    // The reset has to come before UseSheets; the other way round the roots would be lost again
    // and the next locale would find no sheets.
    engine::Engine::Reset();
    UseSheets();
  }
}

// The two ways to fill a label differ on an unknown key: SetLangValue overwrites the text with "",
// while a LocalizingText component keeps what the label already shows.
TEST_F(BuiltInTextTest, UnknownKeyEmptiesButLeavesALocalizingTextItsOwnText) {
  LocalizingStringManager* texts = Made("en_US");
  EXPECT_EQ(texts->GetLangValue("NOT_A_KEY"), "");
  engine::Text label("old");
  texts->SetLangValue(&label, "NOT_A_KEY");
  EXPECT_EQ(label.text, "");

  // The key is assigned after the component has been added, so the lookup cannot happen during
  // AddComponent; it has to wait for the frame stepped below.
  auto shown = [](const std::string& key) {
    GameObject* go = GameObject::Create(key);
    auto* text = go->AddComponent<engine::Text>("own");
    go->AddComponent<LocalizingText>()->StringKey = key;
    return text;
  };
  engine::Text* unknown = shown("NOT_A_KEY");
  // The known key is the counterpart that proves the components ran: without it, "own" on the
  // other label could just mean that nothing happened.
  engine::Text* known = shown("HELLO");
  engine::Engine::Step();
  EXPECT_EQ(unknown->text, "own");
  EXPECT_EQ(known->text, "Hi");
}

TEST_F(BuiltInTextTest, MissingSheetsGiveEmptyTexts) {
  // The catcher has to exist before the manager is made, since the message is logged while the
  // sheets load.
  const nettest::LogCatcher log;
  // Replaces the roots set in SetUp with a folder that is not there. The manager must still be
  // created and answer with an empty text, and the log names the sheet by its path without the
  // extension.
  engine::Resources::SetRoot((dir.Path() / "none").string());
  engine::Resources::SetGeneratedRoot((dir.Path() / "none").string());
  EXPECT_EQ(Made("en_US")->GetLangValue("HELLO"), "");
  EXPECT_TRUE(log.Contains("no sheet at Table/LocalizingTextData"));
}

TEST_F(BuiltInTextTest, AgeGateSheetReadsItsLastColumns) {
  const std::optional<AgeGate> sheet = AgeGate::Load();
  // The array is optional like the sheet itself, so both are checked before it is dereferenced.
  ASSERT_TRUE(sheet && sheet->dataArray);
  ASSERT_EQ(sheet->dataArray->size(), 1u);
  const AgeGateData& row = sheet->dataArray->front();
  EXPECT_EQ(row.Key(), "TITLE");
  // Goes from language name to column to field, as in "Polish" to "Wiek". Plain "Chinese" has no
  // column of its own and ends at the English "Age", in line with the manager's rule.
  for (const auto& [language, text] : std::vector<std::pair<std::string, std::string>>{
           {"ChineseTraditional", "年齡"}, {"ChineseSimplified", "年龄"}, {"Polish", "Wiek"}, {"Chinese", "Age"}}) {
    const std::string* field = row.Field(LangColumn::Of(language));
    // Field answers with a pointer, so a null has to end the test here before the text is
    // compared.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, text) << language;
  }
}

// Each source has a single defect, and its label is printed if the packer accepts it. Placeholders
// are compared with the English text in both directions: French may not lose [LEVEL], and Spanish
// may not add it when English has none.
TEST(LangSheetTextTest, PackingRefusesSourcesThatWouldShowNothing) {
  const std::vector<std::pair<const char*, nlohmann::json>> bad = {
      {"unknown column", {{{"key", "A"}, {"en", "a"}, {"xx", "?"}}}},
      {"no English", {{{"key", "A"}, {"fr", "a"}}}},
      {"no key", {{{"en", "a"}}}},
      {"key twice", {{{"key", "A"}, {"en", "a"}}, {{"key", "A"}, {"en", "b"}}}},
      {"text not a string", {{{"key", "A"}, {"en", 3}}}},
      {"placeholder lost in French", {{{"key", "A"}, {"en", "Level [LEVEL]"}, {"fr", "Niveau"}}}},
      {"placeholder renamed in German", {{{"key", "A"}, {"en", "Level [LEVEL]"}, {"de", "Level [STUFE]"}}}},
      {"placeholder only in Spanish", {{{"key", "A"}, {"en", "Level"}, {"es", "Nivel [LEVEL]"}}}},
  };
  for (const auto& [why, rows] : bad)
    EXPECT_ANY_THROW(LangSheetText::PackedText("LocalizingTextData", Source(rows))) << why;
  // An empty row list has no bad row in it, so the unknown sheet name alone must cause the
  // refusal.
  EXPECT_ANY_THROW(LangSheetText::PackedText("NoSuchSheet", Source(nlohmann::json::array())));
  // Reading is milder than packing: a text with fields but no rows gives a false result instead of
  // an exception.
  EXPECT_FALSE(LangSheetText::Read("{\"fields\": [\"key\"]}"));
}

TEST(LangSheetTextTest, PlaceholdersMayMoveAndUnwrittenLanguagesStayEmpty) {
  // German swaps the two placeholders and still passes, as order is not compared. The extra [x] in
  // Spanish is not counted as a placeholder, and the empty Italian text is not blamed for lacking
  // both.
  const nlohmann::json rows = {{{"key", "A"}, {"en", "[TITLE]: [MESSAGE]"}, {"fr", "[TITLE] : [MESSAGE]"},
                                {"de", "[MESSAGE] ([TITLE])"}, {"es", "[TITLE]: [MESSAGE] [x]"}, {"it", ""}}};
  EXPECT_NO_THROW(LangSheetText::PackedText("LocalizingTextData", Source(rows)));
}

// The packer of the shipped sheets takes no row with an empty language, and
// says which sheet, key and columns lack it.
TEST(LangSheetTextTest, ShippingRefusesARowWithAnEmptyLanguage) {
  nlohmann::json full = {{"key", "FULL"}};
  // Filling the row from the sheet's own column list keeps it complete when a language is added.
  // The key column is left out so that "FULL" is not overwritten.
  for (std::string_view column : LangSheetText::FieldsOf("LocalizingTextData"))
    if (column != "key") full[std::string(column)] = "t " + std::string(column);
  // The explicit array call matters: braces around a single json value may be taken as a copy of
  // that value, which would pass an object where a list of rows is needed.
  EXPECT_NO_THROW(LangSheetText::PackedText("LocalizingTextData", Source(nlohmann::json::array({full})), LangSheetText::Written::EveryLanguage));

  // A gap can be a missing column or a column holding "", and the copies cover both, as the packer
  // must refuse either.
  nlohmann::json noThai = full, blankArabic = full, twoGaps = full;
  noThai["key"] = "NO_THAI";
  noThai.erase("th");
  blankArabic["key"] = "BLANK_ARABIC";
  blankArabic["ar"] = "";
  twoGaps["key"] = "TWO_GAPS";
  twoGaps.erase("kr");
  twoGaps.erase("tw");
  // Every string in named has to occur in the message of the one exception. The last case has two
  // faulty rows, so the packer must gather all gaps before it throws; stopping at TWO_GAPS would
  // leave NO_THAI out.
  const struct {
    nlohmann::json rows;
    std::vector<std::string> named;
  } cases[] = {
      {nlohmann::json::array({full, noThai}), {"LocalizingTextData: \"NO_THAI\" has no text in \"th\""}},
      {nlohmann::json::array({blankArabic}), {"LocalizingTextData: \"BLANK_ARABIC\" has no text in \"ar\""}},
      {nlohmann::json::array({twoGaps, noThai}),
       {"\"TWO_GAPS\" has no text in \"kr\", \"tw\"", "\"NO_THAI\" has no text in \"th\""}},
  };
  for (const auto& c : cases) {
    // Caught by hand because the wording is checked too, and reaching the line after the call is
    // itself a failure.
    try {
      LangSheetText::PackedText("LocalizingTextData", Source(c.rows), LangSheetText::Written::EveryLanguage);
      ADD_FAILURE() << "packed " << c.rows.dump();
    } catch (const std::exception& e) {
      for (const std::string& words : c.named) EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
    // Packed for a test's own small sheet, a gap is only an empty text.
    EXPECT_NO_THROW(LangSheetText::PackedText("LocalizingTextData", Source(c.rows)));
  }
}

// Inserted values are not scanned again: TITLE becomes the literal "[MESSAGE]" and stays so,
// though MESSAGE has a value. In "[[LEVEL]]" the first bracket is plain text, the inner [LEVEL]
// turns into 1, and the last bracket remains, giving "[1]".
TEST(LocalizingFillTest, ReplacesNamedPlaceholdersInOnePass) {
  const struct {
    const char* text;
    LocalizingStringManager::Values values;
    const char* filled;
  } cases[] = {
      {"Level [LEVEL]", {{"LEVEL", "7"}}, "Level 7"},
      {"[COUNT] / [COUNT]", {{"COUNT", "3"}}, "3 / 3"},
      {"[TITLE] : [MESSAGE]", {{"TITLE", "[MESSAGE]"}, {"MESSAGE", "x"}}, "[MESSAGE] : x"},
      {"[UNKNOWN] stays", {{"LEVEL", "1"}}, "[UNKNOWN] stays"},
      {"[[LEVEL]] and an open [ bracket", {{"LEVEL", "1"}}, "[1] and an open [ bracket"},
      {"", {{"LEVEL", "1"}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizingStringManager::Fill(c.text, c.values), c.filled) << c.text;
}

// The shipped sheets, as the build packed them.
TEST(ShippedTextsTest, EveryKeyTheGameLooksUpHasEnglish) {
  // A list kept by hand: a key that the game starts to look up has to be added here to be covered.
  std::vector<std::string> keys = {
      "POPUP_UPDATED_LEVEL_TITLE", "POPUP_UPDATED_LEVEL_DESC", "POPUP_RATING_TITLE", "POPUP_RATING_DESC",
      "BOOSTER_GUIDE_HAMMER", "BOOSTER_GUIDE_CANDYPACK", "BOOSTER_GUIDE_HBOMB", "BOOSTER_GUIDE_VBOMB",
      "POPUP_BOOSTER_STORE_HAMMER_TITLE", "POPUP_BOOSTER_STORE_HAMMER_DESC", "POPUP_BOOSTER_STORE_CANDYPACK_TITLE",
      "POPUP_BOOSTER_STORE_CANDYPACK_DESC", "POPUP_BOOSTER_STORE_HBOMB_TITLE", "POPUP_BOOSTER_STORE_HBOMB_DESC",
      "POPUP_BOOSTER_STORE_VBOMB_TITLE", "POPUP_BOOSTER_STORE_VBOMB_DESC", "LOBBY_EPISODE_PREFIX", "LOBBY_LEVELS",
      "BUTTON_AD_VIEW", "CONTINUOUS_CLEAR_EVENT_REMAIN_TIME", "SEASON_SPIN_EVENT_DESC_RETRY",
      "POPUP_UI_NOTICE_TITLE", "POPUP_AVI_AD_DISABLED", "POPUP_NOTICE_TITLE",
      // The game's own screens: the level screen, its popup lines, the alarms, the demo.
      "HUD_MOVES", "HUD_SCORE", "HUD_GOAL", "HUD_GOAL_COUNT", "HUD_GOAL_RED", "HUD_GOAL_ORANGE", "HUD_GOAL_YELLOW",
      "HUD_GOAL_GREEN", "HUD_GOAL_BLUE", "HUD_GOAL_PURPLE", "POPUP_GAME_START_PLAY", "POPUP_KEYS_HINT",
      "POPUP_TITLE_MESSAGE", "POPUP_ERROR_TITLE", "POPUP_MAP_DATA_LOST", "POPUP_LEVEL_UNPLAYABLE", "BUTTON_PLAY",
      "LEVEL_TEST_TITLE", "LEVEL_TEST_START_LEVEL", "LEVEL_TEST_END_LEVEL", "LEVEL_TEST_TIME_SCALE", "LEVEL_TEST_NUMBER",
      "LEVEL_TEST_BUTTON_START", "LEVEL_TEST_RUNNING",
      "HUD_MOVES_CAPTION", "HUD_SCORE_CAPTION", "DEMO_TITLE_SWAP", "DEMO_TITLE_MATCH", "DEMO_SUBTITLE", "DEMO_WORD_BLOCKS",
      "DEMO_WORD_JELLY",
      // The popup panels' titles and buttons.
      "POPUP_GAME_START_TITLE", "POPUP_GOAL_BANNER_TITLE", "POPUP_GAME_OVER_TITLE", "POPUP_GAME_QUIT_TITLE",
      "POPUP_GAME_CLEAR_TITLE", "POPUP_BONUS_REWARD_TITLE", "POPUP_SEASON_SPIN_TITLE", "POPUP_TUTORIAL_TITLE",
      "POPUP_SETTING_TITLE", "POPUP_APP_QUIT_TITLE", "POPUP_DAILY_SPIN_TITLE", "POPUP_STARTER_PACK_TITLE",
      "POPUP_REWARD_ITEMS_TITLE", "POPUP_PURCHASE_FAILED_TITLE", "POPUP_CONNECTION_LOST_TITLE",
      "POPUP_BOOSTER_SHOP_TITLE", "POPUP_COIN_SHOP_TITLE", "POPUP_SLOT_GAME_TITLE", "POPUP_SPECIAL_OFFER_TITLE",
      "BUTTON_OK", "BUTTON_YES", "BUTTON_NO"};
  // The shop's coin rows and the seven tutorial levels.
  for (int i = 1; i <= 5; ++i) keys.push_back("SHOP_BUNDLE_NAME_" + std::to_string(i));
  // Each level needs a title and a description, so this adds fourteen keys, TUTORIAL_TITLE_1 to
  // TUTORIAL_DESC_7.
  for (int i = 1; i <= 7; ++i) {
    keys.push_back("TUTORIAL_TITLE_" + std::to_string(i));
    keys.push_back("TUTORIAL_DESC_" + std::to_string(i));
  }
  std::map<std::string, std::string> english;
  const std::optional<LangZorbleCommon> shared = LangZorbleCommon::Load();
  const std::optional<LangOmbrelleZorble> game = LangOmbrelleZorble::Load();
  ASSERT_TRUE(shared && game);
  // The shared rows go in first so that the game's rows overwrite them, the same precedence the
  // manager has. An empty English text in the game's sheet therefore fails even if the shared
  // sheet has one.
  for (const LangZorbleCommonData& row : *shared->dataArray) english[row.key] = row.en;
  for (const LangOmbrelleZorbleData& row : *game->dataArray) english[row.key] = row.en;
  // Indexing the map creates an empty text for an absent key, so a missing row and a blank one
  // fail alike.
  for (const std::string& key : keys) EXPECT_NE(english[key], "") << key;

  // The age gate keeps a map of its own, because keys as general as TITLE and DESC could otherwise
  // be satisfied by a row from another sheet.
  std::map<std::string, std::string> ageGate;
  const std::optional<AgeGate> gate = AgeGate::Load();
  ASSERT_TRUE(gate);
  for (const AgeGateData& row : *gate->dataArray) ageGate[row.key] = row.en;
  for (const char* key : {"TITLE", "DESC", "PP_BUTTON_NAME"}) EXPECT_NE(ageGate[key], "") << key;
}

// Every row of the shipped sheets is written in every language the game reads.
TEST(ShippedTextsTest, EveryRowHasEveryLanguage) {
  const std::optional<LangZorbleCommon> shared = LangZorbleCommon::Load();
  const std::optional<LangOmbrelleZorble> game = LangOmbrelleZorble::Load();
  const std::optional<AgeGate> gate = AgeGate::Load();
  ASSERT_TRUE(shared && game && gate);
  // The assertion inside leaves only the lambda, so one empty sheet does not keep the others from
  // being checked. It is needed because a sheet without rows would pass the loops unnoticed.
  const auto check = [](const auto& rows, const std::string& sheet) {
    ASSERT_FALSE(rows.empty()) << sheet;
    for (const auto& row : rows)
      for (std::string_view column : LangSheetText::FieldsOf(sheet)) {
        // A null means the row type does not know a column that the sheet lists, so this also
        // catches the two drifting apart. The key column is among them and must be filled too.
        const std::string* text = row.Field(column);
        EXPECT_TRUE(text != nullptr && !text->empty()) << sheet << " " << row.key << " " << column;
      }
  };
  check(*shared->dataArray, "LocalizingZorbleCommonTextData");
  check(*game->dataArray, "LocalizingTextData");
  check(*gate->dataArray, "LangAgeGate");
}

}  // namespace
