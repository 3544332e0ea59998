/*
 * Checks that StringDataTable turns an XML text into a lookup from index to text for one language,
 * chosen at load time. Most checks load the text directly; the last goes through the resource
 * root, and from there on the table answers from its own memory. Input that is refused leaves the
 * table empty.
 */
#include "foundation/StringDataTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "support/LogCatcher.h"

namespace {

// Holds the awkward cases together: a table below another root element, an entity, a character
// reference, a CDATA section, an entry without an index and an index used twice.
constexpr const char* kXml = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- texts by index -->
<root>
  <table name="strings">
    <StrIndex><Index>A1</Index><en>Hello</en><fr>Bonjour &amp; bienvenue</fr></StrIndex>
    <StrIndex>
      <Index>A2</Index>
      <en><![CDATA[<b>Bold</b>]]></en>
    </StrIndex>
    <StrIndex><en>no index</en></StrIndex>
    <StrIndex><Index>A1</Index><en>Hello again</en><fr>Re&#x301;bonjour</fr></StrIndex>
  </table>
</root>
)";

std::optional<std::string> Text(const StringDataTable& table, const std::string& index) {
  StringData data;
  if (!table.LookupData(index, data)) return std::nullopt;
  EXPECT_EQ(data.m_strIndex, index);
  return data.m_strData;
}

}  // namespace

TEST(StringDataTableTest, ReadsEachEntryInTheLanguageAsked) {
  struct Case {
    LanguageCode lang;
    std::string a1, a2;
  };
  // A later entry with the same index replaces the earlier; a missing child is an empty text.
  for (const Case& c : std::vector<Case>{{LanguageCode::en, "Hello again", "<b>Bold</b>"},
                                         {LanguageCode::fr, "Re\xCC\x81" "bonjour", ""},
                                         {LanguageCode::ru, "", ""}}) {
    StringDataTable table;
    ASSERT_TRUE(table.LoadXML(kXml, c.lang));
    // Four entries leave two: the one without an index is skipped and the second A1 takes the
    // place of the first.
    EXPECT_EQ(table.m_Table.size(), 2u);
    EXPECT_EQ(Text(table, "A1"), c.a1);
    EXPECT_EQ(Text(table, "A2"), c.a2);
    EXPECT_EQ(Text(table, "A3"), std::nullopt);
  }
}

// In order: no document at all, an unclosed element, no table, an undefined entity, and two root
// elements.
TEST(StringDataTableTest, RefusesWhatIsNotATable) {
  const nettest::LogCatcher log;
  for (const char* text : {"", "<table><StrIndex><Index>A</Index></table>", "<other/>", "<table>&bogus;</table>",
                           "<table></table><table></table>"}) {
    StringDataTable table;
    EXPECT_FALSE(table.LoadXML(text, LanguageCode::en)) << text;
    EXPECT_TRUE(table.m_Table.empty());
  }
}

TEST(StringDataTableTest, LoadsAPackedResource) {
  storetest::TempFolder dir;
  dir.Write("Text/Strings.xml", kXml);
  engine::Resources::SetRoot(dir.Path().string());
  StringDataTable table;
  EXPECT_TRUE(table.Load("Text/Strings", LanguageCode::fr));
  EXPECT_FALSE(StringDataTable().Load("Text/Missing", LanguageCode::fr));
  // The lookup after this shows that the loaded table no longer needs the resource root.
  engine::Resources::SetRoot("");
  // The literal is split because a hex escape takes in every hex digit that follows, and the b of
  // bonjour is one.
  EXPECT_EQ(Text(table, "A1"), "Re\xCC\x81" "bonjour");
}
