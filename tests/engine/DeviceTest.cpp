/*
 * Covers two things a device reports about itself: an id kept in the data folder, and the language
 * taken from a locale string. The id tests write the stored file, make the device forget what it
 * holds and ask again, so the answer has to come from disk. The language tests feed locales
 * through an override or through environment variables.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/DataFolder.h"
#include "support/EngineFixture.h"

using engine::DataFolder;
using engine::Device;

namespace {

class DeviceTest : public EngineTest {
 protected:
  // The folder is set after the base set-up, so the test's own path is the one in force when the
  // id is first asked for.
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::SetPath(dir.Path().string());
  }
  storetest::TempFolder dir;
};

bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, IdIsStoredAndSurvivesRestart) {
  const std::string id = Device::UniqueId();
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(DataFolder::ReadFile("device_id"), id);
  // Stands in for a restart: the next call must read the file again to give the same id.
  Device::ResetForTests();
  EXPECT_EQ(Device::UniqueId(), id);

  DataFolder::WriteFileAtomic("device_id", id + "\n");  // a trailing newline is tolerated
  Device::ResetForTests();
  EXPECT_EQ(Device::UniqueId(), id);
}

TEST_F(DeviceTest, MalformedIdFileGetsNewId) {
  // Wrong characters, upper-case digits, 31 digits and 33 digits: an id is taken only in the exact
  // form that is written.
  const std::string bad[] = {"garbage", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde",
                             "0123456789abcdef0123456789abcdef0", ""};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    DataFolder::WriteFileAtomic("device_id", text);
    Device::ResetForTests();
    const std::string id = Device::UniqueId();
    EXPECT_TRUE(IsHexId(id)) << id;
    // The new id replaces the bad text on disk; otherwise the id would change at each start.
    EXPECT_EQ(DataFolder::ReadFile("device_id"), id);
  }
}

using DeviceLanguage = EngineTest;

TEST_F(DeviceLanguage, LocaleMapsToLanguageNameAndCode) {
  struct Case {
    const char* locale;
    const char* name;
    const char* code;
  };
  // Case, encoding and modifier do not matter. For Chinese the region or script picks the name,
  // and a bare "zh" is simplified. "iw" and "nb" come out as "he" and "no". An unlisted two-letter
  // language keeps its code though its name is Unknown, while three-letter "fil" gives no code.
  const Case cases[] = {
      {"", "English", "en"},
      {"C", "English", "en"},
      {"C.UTF-8", "English", "en"},
      {"POSIX", "English", "en"},
      {"en_US.UTF-8", "English", "en"},
      {"ko_KR.UTF-8", "Korean", "ko"},
      {"ja_JP.eucJP", "Japanese", "ja"},
      {"zh_CN.UTF-8", "ChineseSimplified", "zh"},
      {"zh", "ChineseSimplified", "zh"},
      {"zh_SG", "ChineseSimplified", "zh"},
      {"zh_TW.UTF-8", "ChineseTraditional", "zh"},
      {"zh_HK", "ChineseTraditional", "zh"},
      {"zh-Hant", "ChineseTraditional", "zh"},
      {"de_DE@euro", "German", "de"},
      {"FR_fr", "French", "fr"},
      {"es_MX", "Spanish", "es"},
      {"pt_BR", "Portuguese", "pt"},
      {"nb_NO", "Norwegian", "no"},
      {"iw_IL", "Hebrew", "he"},
      {"sr_RS@latin", "SerboCroatian", "sr"},
      {"uk_UA", "Ukrainian", "uk"},
      {"sw_KE", "Unknown", "sw"},
      {"fil_PH", "Unknown", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    Device::SetLanguageOverride(c.locale);
    EXPECT_EQ(Device::SystemLanguage(), c.name);
    EXPECT_EQ(Device::SystemLanguageCode(), c.code);
  }
}

TEST_F(DeviceLanguage, FirstSetLocaleVariableWins) {
  storetest::ScopedEnv all("LC_ALL", "");
  storetest::ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
  storetest::ScopedEnv lang("LANG", "ko_KR.UTF-8");
  // LC_MESSAGES outranks LANG, so French wins over Korean. The variables are read at each call, so
  // no reset is needed between the checks.
  EXPECT_EQ(Device::SystemLanguage(), "French");
  {
    storetest::ScopedEnv allC("LC_ALL", "C");  // "C" decides too, it does not fall through
    EXPECT_EQ(Device::SystemLanguage(), "English");
  }
  storetest::ScopedEnv noMessages("LC_MESSAGES", nullptr);
  EXPECT_EQ(Device::SystemLanguage(), "Korean");
}

}  // namespace
