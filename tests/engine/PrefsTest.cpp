/*
 * Tests the static Prefs store from both sides: what its getters return, and which files and bytes
 * it leaves in a temporary folder. The fixtures point DataFolder at that folder; a test then sets
 * values, saves, and calls ResetForTests so that the next read has to come from disk. Since Prefs
 * is shared static state, a file planted by hand is only seen if nothing has been loaded since the
 * last reset. Later tests damage the store, its backup or the access to them, and check which
 * values survive and what gets moved aside or logged. Hooks that capture locals are cleared before
 * those locals go.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"

using engine::DataFolder;
using engine::Prefs;

namespace {

class PrefsTest : public EngineTest {
 protected:
  // The path is set after the base setup, so the test's own folder is the one in force when the
  // test body first touches Prefs.
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::SetPath(dir.Path().string());
  }
  // Gives an empty optional when there is no file, so tests use it to check for absence as well as
  // to compare bytes.
  std::optional<std::string> StoreFile() const { return engine::FileIo::ReadWhole(dir.Path() / "prefs.json"); }

  storetest::TempFolder dir;
};

TEST_F(PrefsTest, TypedValuesSurviveSaveAndReload) {
  Prefs::SetInt("CCC", 1250);
  Prefs::SetInt("Min", std::numeric_limits<int32_t>::min());
  Prefs::SetFloat("Gauge", 0.1f);
  // JSON has no number literal for NaN or infinity, so these two check that the store has its own
  // way to write them.
  Prefs::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("Inf", -std::numeric_limits<float>::infinity());
  Prefs::SetString("LvS", "[0,3,\"ü\"]");
  Prefs::SetString("Empty", "");
  // Set and deleted before any save, so the key must not show up in the file.
  Prefs::SetInt("Gone", 7);
  Prefs::DeleteKey("Gone");
  ASSERT_TRUE(Prefs::Save());

  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetInt("CCC"), 1250);
  EXPECT_EQ(Prefs::GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Prefs::GetFloat("Gauge"), 0.1f);
  // NaN is unequal to itself, so EXPECT_EQ could not check this one.
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("NaN")));
  EXPECT_EQ(Prefs::GetFloat("Inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("LvS"), "[0,3,\"ü\"]");
  // An empty string is a stored value, not a missing key: the default "x" must not come back.
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
  EXPECT_FALSE(Prefs::HasKey("Gone"));

  // Another type than stored, or a missing key, gives the default.
  EXPECT_EQ(Prefs::GetFloat("CCC", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("CCC", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("LvS", -1), -1);
  EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);

  // A key changes type when set with another one.
  Prefs::SetString("CCC", "text");
  EXPECT_EQ(Prefs::GetInt("CCC", -1), -1);
  EXPECT_EQ(Prefs::GetString("CCC"), "text");

  // The reset after the save drops what is in memory, so the check below proves that the keys are
  // gone from the file too.
  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_FALSE(Prefs::HasKey("LvS"));
}

TEST_F(PrefsTest, SaveWritesOnlyAfterAChange) {
  Prefs::SetInt("CCC", 5);
  ASSERT_TRUE(Prefs::Save());
  // With the file gone, any write shows up as the file coming back.
  std::filesystem::remove(dir.Path() / "prefs.json");

  Prefs::SetInt("CCC", 5);  // same value: no change
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(StoreFile());

  // A different value marks the store as changed, so this save creates the file again.
  Prefs::SetInt("CCC", 6);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(StoreFile());
}

TEST_F(PrefsTest, SavesInsideABatchReachTheFileInOneWriteWhenTheOutermostBatchEnds) {
  std::vector<std::map<std::string, int32_t>> writes;  // what the file held after each write
  // The hook drops the loaded values and reads them again, so each entry in writes shows the
  // file's contents and not what was in memory.
  Prefs::SetAfterWriteForTests([&] {
    Prefs::ResetForTests();
    writes.push_back({{"Coins", Prefs::GetInt("Coins")}, {"Paid", Prefs::GetInt("Paid")}});
  });
  {
    Prefs::Batch outer;
    Prefs::SetInt("Coins", 100);
    // Save reports success inside a batch although nothing is on disk yet; the write is put off to
    // the outermost Commit.
    EXPECT_TRUE(Prefs::Save());
    {
      Prefs::Batch inner;
      Prefs::SetInt("Paid", 1);
      EXPECT_TRUE(Prefs::Save());
      // Committing the inner batch writes nothing either, as the empty list below shows.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(outer.Commit());
    // Two saves and two commits lead to a single write that holds both values, so no file exists
    // with the coins but without the payment.
    EXPECT_EQ(writes.size(), 1u);
  }
  // Out of the batch every save writes again.
  Prefs::SetInt("Coins", 50);
  EXPECT_TRUE(Prefs::Save());
  // The hook refers to the local writes, so it must be cleared before this test returns.
  Prefs::SetAfterWriteForTests(nullptr);
  const std::vector<std::map<std::string, int32_t>> expected = {{{"Coins", 100}, {"Paid", 1}},
                                                                {{"Coins", 50}, {"Paid", 1}}};
  EXPECT_EQ(writes, expected);
}

TEST_F(PrefsTest, FailedWriteKeepsOldFileAndValues) {
  Prefs::SetInt("CCC", 1);
  ASSERT_TRUE(Prefs::Save());
  const auto before = StoreFile();
  // At 8192 characters this value alone is far over the 1024 byte limit set below, so the write is
  // bound to break off.
  Prefs::SetString("Big", std::string(8192, 'x'));

  {
    // A file size limit makes the write fail part way, like a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1024;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    tests::ExpectErrorLog logged("prefs: save failed");
    // The result is kept and checked only after the limit and the handler are restored, so that
    // the limit covers the save and not the test's own output.
    const bool saved = Prefs::Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
  }
  EXPECT_EQ(StoreFile(), before);
  // The half-written data must not stay behind under a temporary name either.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(Prefs::GetString("Big").size(), 8192u);

  // The change is still pending, so the next flush writes it.
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetString("Big").size(), 8192u);
}

TEST_F(PrefsTest, UnusableFolderFailsQuietly) {
  // A path that runs through a regular file can be neither opened nor created, so both loading and
  // saving fail here, whatever rights the user has.
  dir.Write("blocker", "a file, not a folder");
  DataFolder::SetPath((dir.Path() / "blocker" / "data").string());
  storetest::LogCapture log;
  tests::ExpectErrorLog logged("prefs: cannot read");

  Prefs::SetInt("CCC", 3);
  EXPECT_FALSE(Prefs::Save());
  // The value still works from memory for the rest of the run.
  EXPECT_EQ(Prefs::GetInt("CCC"), 3);
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(PrefsTest, BadStoreIsMovedAsideAndStoreStartsEmpty) {
  // In turn: JSON cut short, a root that is not an object, values that are not an object, and raw
  // bytes. The last one gives its length because a plain C string would end at the zero byte.
  const std::string bad[] = {"{\"values\": {\"CCC\": ", "[1, 2]", "{\"values\": 5}", std::string("\xff\x00\x01", 3)};
  // Number 1 is taken, so the first bad store has to go to corrupt-2 and this file must stay as it
  // is.
  dir.Write("prefs.json.corrupt-1", "from an earlier run");
  int n = 1;
  for (const std::string& text : bad) {
    SCOPED_TRACE(n);
    dir.Write("prefs.json", text);
    Prefs::ResetForTests();
    storetest::LogCapture log;

    EXPECT_FALSE(Prefs::HasKey("CCC"));
    // Counted up before the check: the first text is expected in corrupt-2, the fourth in
    // corrupt-5.
    ++n;
    EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / ("prefs.json.corrupt-" + std::to_string(n))), text);
    // The bad file is moved, not copied, so nothing is left under the store's name.
    EXPECT_FALSE(StoreFile());
    EXPECT_FALSE(log.lines.empty());
  }
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.corrupt-1"), "from an earlier run");

  Prefs::SetInt("CCC", 4);
  ASSERT_TRUE(Prefs::Save());
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetInt("CCC"), 4);
}

// A store that is there but cannot be read is no damaged store: it may read
// fine next run, so it is neither moved nor written over.
TEST_F(PrefsTest, UnreadableStoreIsLeftInPlaceAndNotWritten) {
  struct Case {
    const char* name;
    bool folderInItsPlace;  // else: no file handles left while it loads
  };
  for (const Case c : {Case{"folder in its place", true}, Case{"no file handles", false}}) {
    SCOPED_TRACE(c.name);
    // The first round leaves a folder with a file in it here, which plain remove would refuse to
    // delete.
    std::filesystem::remove_all(dir.Path() / "prefs.json");
    std::filesystem::remove(dir.Path() / "prefs.json.bak");
    Prefs::ResetForTests();
    Prefs::SetInt("CCC", 4);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("CCC", 5);
    ASSERT_TRUE(Prefs::Save());  // the backup holds 4
    if (c.folderInItsPlace) {
      std::filesystem::remove(dir.Path() / "prefs.json");
      // A folder at the store's path exists but cannot be read as a file, and a file cannot be
      // renamed over it.
      dir.Write("prefs.json/inside", "kept");
    }
    const auto before = StoreFile();
    Prefs::ResetForTests();
    storetest::LogCapture log;
    tests::ExpectErrorLog logged("prefs: cannot read");

    if (c.folderInItsPlace) {
      Prefs::Load();
      EXPECT_EQ(Prefs::GetInt("CCC"), 4);  // runs on the last good copy
    } else {
      rlimit old{};
      ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
      rlimit none = old;
      // With a soft limit of 0 no new descriptor can be opened, so neither the store nor its
      // backup opens. Descriptors that are already open keep working.
      none.rlim_cur = 0;
      ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
      // The getters load on first use, but here the read has to happen while the limit is in
      // force, so Load is called directly.
      Prefs::Load();
      setrlimit(RLIMIT_NOFILE, &old);
      EXPECT_FALSE(Prefs::HasKey("CCC"));  // the backup did not open either
    }
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.front().find("cannot read"), std::string::npos) << log.lines.front();

    Prefs::SetInt("CCC", 9);
    // Cleared so that the lines found below come from the refused save and not from the load.
    log.lines.clear();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(Prefs::GetInt("CCC"), 9);
    // The save must not touch the store: what was read before the load is compared with what is
    // there now.
    EXPECT_EQ(StoreFile(), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    if (c.folderInItsPlace) {
      EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json" / "inside"), "kept");
    } else {
      Prefs::ResetForTests();  // the next run reads it again
      EXPECT_EQ(Prefs::GetInt("CCC"), 5);
    }
  }
}

TEST_F(PrefsTest, EverySaveKeepsTheLastGoodCopyBeside) {
  Prefs::SetInt("CCC", 1);
  ASSERT_TRUE(Prefs::Save());
  // The first save has no earlier file to keep, so there is no backup yet.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
  const auto first = StoreFile();
  Prefs::SetInt("CCC", 2);
  ASSERT_TRUE(Prefs::Save());
  // The backup is the previous file byte for byte: after saving 2 it holds the file with 1, after
  // saving 3 the file with 2.
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak"), first);
  const auto second = StoreFile();
  Prefs::SetInt("CCC", 3);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak"), second);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// The store's file as this game has always written it, with one entry of
// each type; the backup is one save older.
const std::string kStoreText =
    "{\n\t\"values\": {\n"
    "\t\t\"CCC\": {\n\t\t\t\"type\": \"int\",\n\t\t\t\"value\": 1250\n\t\t},\n"
    "\t\t\"LvS\": {\n\t\t\t\"type\": \"string\",\n\t\t\t\"value\": \"[10,20]\"\n\t\t},\n"
    "\t\t\"P_Total\": {\n\t\t\t\"type\": \"float\",\n\t\t\t\"value\": 4.5\n\t\t}\n"
    "\t},\n\t\"version\": 1\n}";

// Replaces the first match only and returns the text unchanged if there is none, so from must
// occur in the text for a case to be damaged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The same store as this game writes it now: a checksum per entry and one
// over the keys.
const std::string kStoreTextWithSums =
    "{\n\t\"sum\": \"e26b08f2\",\n\t\"values\": {\n"
    "\t\t\"CCC\": {\n\t\t\t\"sum\": \"88b98766\",\n\t\t\t\"type\": \"int\",\n\t\t\t\"value\": 1250\n\t\t},\n"
    "\t\t\"LvS\": {\n\t\t\t\"sum\": \"ab4243ba\",\n\t\t\t\"type\": \"string\",\n\t\t\t\"value\": \"[10,20]\"\n\t\t},\n"
    "\t\t\"P_Total\": {\n\t\t\t\"sum\": \"fd2205fc\",\n\t\t\t\"type\": \"float\",\n\t\t\t\"value\": 4.5\n\t\t}\n"
    "\t},\n\t\"version\": 2\n}";

// Compares whole files, so a change to the indentation, the order of members, the form of numbers
// or the checksums fails here. The float 4.5 is exact in binary, so its text has no rounding
// digits.
TEST_F(PrefsTest, FileFormatStaysAsWritten) {
  Prefs::SetInt("CCC", 1250);
  Prefs::SetString("LvS", "[10,20]");
  Prefs::SetFloat("P_Total", 4.5f);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(StoreFile(), kStoreTextWithSums);
}

TEST_F(PrefsTest, DamagedStoreLosesOnlyWhatDoesNotRead) {
  // Describes what is written as prefs.json and what must be read from it; an empty optional means
  // the key must be absent. The backup holds 1000, "[1]" and 2.0 while the undamaged store holds
  // 1250, "[10,20]" and 4.5, so each expected value shows which file it came from.
  struct Case {
    const char* name;
    std::string text;
    bool withBackup;
    bool movedAside;
    std::optional<int32_t> coin;
    std::optional<std::string> levels;
    std::optional<float> total;
  };
  // Ends right before the LvS entry, so in the case cut short only CCC is whole. LvS and P_Total
  // then both come from the backup.
  const std::string bytesUntilLvS = kStoreText.substr(0, kStoreText.find("\t\t\"LvS\""));
  // With "12#0" only the coins fall back to 1000 and the other two stay as stored. The last case
  // is still valid JSON, so one entry is replaced but the file is not moved aside. The literals
  // with \xff are split because the escape would otherwise take the digits 20 as part of itself.
  const Case cases[] = {
      {"bad UTF-8 in one text", Replaced(kStoreText, "[10,20]", "[10\xff" "20]"), true, true, 1250, "[1]", 4.5f},
      {"bad UTF-8, no backup", Replaced(kStoreText, "[10,20]", "[10\xff" "20]"), false, true, 1250, {}, 4.5f},
      {"stray byte in one number", Replaced(kStoreText, "1250", "12#0"), true, true, 1000, "[10,20]", 4.5f},
      {"cut short", bytesUntilLvS + "\t\t\"LvS\": {\n\t\t\t\"ty", true, true, 1250, "[1]", 2.0f},
      {"a key's quote lost", Replaced(kStoreText, "\"LvS\":", "LvS\":"), true, true, 1250, "[1]", 4.5f},
      {"empty file", "", true, true, 1000, "[1]", 2.0f},
      {"not the store at all", std::string("\x1f\x8b\x08\x00garbage", 12), true, true, 1000, "[1]", 2.0f},
      {"nothing reads, no backup", "", false, true, {}, {}, {}},
      {"one value of a wrong kind", Replaced(kStoreText, "1250", "\"x\""), true, false, 1000, "[10,20]", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the corrupt-1 of the round before, so the numbering starts at 1 again.
    for (const auto& name : dir.Names()) std::filesystem::remove(dir.Path() / name);
    if (c.withBackup) {
      Prefs::ResetForTests();
      Prefs::SetInt("CCC", 1000);
      Prefs::SetString("LvS", "[1]");
      Prefs::SetFloat("P_Total", 2.0f);
      ASSERT_TRUE(Prefs::Save());
      // Prefs writes the older values itself and the file is then renamed, so the backup is in the
      // store's real format.
      std::filesystem::rename(dir.Path() / "prefs.json", dir.Path() / "prefs.json.bak");
    }
    dir.Write("prefs.json", c.text);
    Prefs::ResetForTests();
    storetest::LogCapture log;

    // HasKey is asked first, so that a missing key is not mistaken for a stored value equal to the
    // default. This runs once on the damaged file and once on the saved repair.
    const auto check = [&] {
      EXPECT_EQ(Prefs::HasKey("CCC") ? std::optional(Prefs::GetInt("CCC")) : std::nullopt, c.coin);
      EXPECT_EQ(Prefs::HasKey("LvS") ? std::optional(Prefs::GetString("LvS")) : std::nullopt, c.levels);
      EXPECT_EQ(Prefs::HasKey("P_Total") ? std::optional(Prefs::GetFloat("P_Total")) : std::nullopt, c.total);
    };
    check();
    EXPECT_FALSE(log.lines.empty());
    // The file moved aside must hold the damaged bytes unchanged; where none is expected, the read
    // has to come back empty.
    EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.corrupt-1"),
              c.movedAside ? std::optional(c.text) : std::nullopt);

    // What was recovered is on disk before anything else is saved.
    ASSERT_TRUE(Prefs::Save());
    Prefs::ResetForTests();
    check();
  }
}

TEST_F(PrefsTest, StaleTemporaryFilesOfTheStoreGoAtStart) {
  // The pattern is a dot, the name of the store or its backup, ".tmp-" and six letters or digits.
  const std::vector<std::string> ours = {".prefs.json.tmp-Ab12Cd", ".prefs.json.bak.tmp-zZ09yY"};
  // Each of these misses the pattern in one way: another file's name, five characters, seven, an
  // underscore, no leading dot, and the backup itself.
  const std::vector<std::string> others = {".SpecCoin.txt.tmp-Ab12Cd", ".prefs.json.tmp-Ab12C", ".prefs.json.tmp-Ab12Cd7",
                                           ".prefs.json.tmp-Ab_2Cd", "prefs.json.tmp-Ab12Cd", "prefs.json.bak"};
  for (const auto& name : ours) dir.Write(name, "{\"values\": {");
  for (const auto& name : others) dir.Write(name, "{}");
  dir.Write("prefs.json", kStoreText);
  // "Folder" has six letters, so the name fits the pattern, but a directory must stay.
  std::filesystem::create_directory(dir.Path() / ".prefs.json.tmp-Folder");

  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("CCC"), 1250);
  std::vector<std::string> expected = others;
  expected.push_back(".prefs.json.tmp-Folder");
  expected.push_back("prefs.json");
  // Sorted because the list is compared in order with what Names returns.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
}

// The file as a whole parses, so it stays in place and only single entries go. TooBig is over the
// int32_t maximum of 2147483647, and with no backup the dropped keys are simply missing.
TEST_F(PrefsTest, MalformedEntriesAreDroppedOthersKept) {
  dir.Write("prefs.json", R"({"version": 1, "values": {
      "Good": {"type": "int", "value": 12},
      "TooBig": {"type": "int", "value": 3000000000},
      "NotFloat": {"type": "float", "value": "abc"},
      "Odd": {"type": "bool", "value": true},
      "Bare": 5}})");
  EXPECT_EQ(Prefs::GetInt("Good"), 12);
  for (const char* key : {"TooBig", "NotFloat", "Odd", "Bare"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.json.corrupt-1"));
}

}  // namespace

namespace {

// A store of three entries whose last good copy is one save older.
class PrefsBackupTest : public PrefsTest {
 protected:
  // Two saves make the pair: the first file, with 1000, 10 and "a", becomes the backup when the
  // second, with 1250, 20 and "b", is written. The closing reset lets a test plant its own files
  // before anything is loaded.
  void SetUp() override {
    PrefsTest::SetUp();
    Prefs::SetInt("CCC", 1000);
    Prefs::SetInt("LvS_1", 10);
    Prefs::SetString("Name", "a");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("CCC", 1250);
    Prefs::SetInt("LvS_1", 20);
    Prefs::SetString("Name", "b");
    ASSERT_TRUE(Prefs::Save());
    backup = *engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak");
    store = *StoreFile();
    Prefs::ResetForTests();
  }
  // An empty member means that the key is missing, which is different from a stored zero or empty
  // text.
  struct Values {
    std::optional<int32_t> coin, level;
    std::optional<std::string> name;
    bool operator==(const Values&) const = default;
  };
  static Values Read() {
    return {Prefs::HasKey("CCC") ? std::optional(Prefs::GetInt("CCC")) : std::nullopt,
            Prefs::HasKey("LvS_1") ? std::optional(Prefs::GetInt("LvS_1")) : std::nullopt,
            Prefs::HasKey("Name") ? std::optional(Prefs::GetString("Name")) : std::nullopt};
  }
  // Looks for the key with its quotes, so a longer key that contains it does not count.
  static bool Names(const std::vector<std::string>& lines, const std::string& key) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find("\"" + key + "\"") != std::string::npos; });
  }
  // Every file of the folder, by name.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& name : dir.Names()) files[name] = *engine::FileIo::ReadWhole(dir.Path() / name);
    return files;
  }

  std::string backup, store;
};

// Starts at the quoted key because the checksum over the keys comes earlier in the file. The 8
// skips the characters of the member's name, colon and opening quote, and the next 8 are the
// digits: for "LvS" in kStoreTextWithSums this gives ab4243ba.
std::string SumOf(const std::string& text, const std::string& key) {
  const size_t at = text.find("\"sum\": \"", text.find("\"" + key + "\""));
  return text.substr(at + 8, 8);
}

TEST_F(PrefsBackupTest, DamageThatStillParsesIsFoundAndNeverBecomesTheBackup) {
  const std::string coinSum = SumOf(store, "CCC");
  // Swaps the first digit for '0', or for '1' if it was '0', so the sum still looks well formed
  // but is surely different.
  const std::string otherSum = std::string(1, coinSum[0] == '0' ? '1' : '0') + coinSum.substr(1);
  // The first "sum" in the file is the one over the keys, since it stands before the values.
  const std::string keysSum = store.substr(store.find("\"sum\": \"") + 8, 8);
  struct Case {
    const char* name;
    std::string from, to;
    const char* key;  // the key the log names
    Values values;
  };
  // 1000, 10 and "a" can only come from the backup. Renaming LvS_1 to Name gives two members of
  // that name, and still "b" must be read and the level restored as 10. A wrong checksum over the
  // keys alone costs no value, as the entries' own sums still hold.
  const Case cases[] = {
      {"a digit of a value", "\"value\": 1250", "\"value\": 1251", "CCC", {1000, 20, "b"}},
      {"a letter of a text", "\"b\"", "\"c\"", "Name", {1250, 20, "a"}},
      {"a key renamed", "\"CCC\"", "\"CCB\"", "CCC", {1000, 20, "b"}},
      {"a key renamed onto the next one", "\"LvS_1\"", "\"Name\"", "LvS_1", {1250, 10, "b"}},
      {"an entry's checksum", coinSum, otherSum, "CCC", {1000, 20, "b"}},
      {"an entry's checksum renamed", "\"sum\": \"" + coinSum, "\"sun\": \"" + coinSum, "CCC", {1000, 20, "b"}},
      {"the keys' checksum", keysSum, std::string(8, 'f'), "", {1250, 20, "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = store;
    // A pattern that is not found would make the replace below throw, so the test stops here
    // first.
    ASSERT_NE(damaged.find(c.from), std::string::npos);
    damaged.replace(damaged.find(c.from), c.from.size(), c.to);
    dir.Write("prefs.json", damaged);
    dir.Write("prefs.json.bak", backup);
    Prefs::ResetForTests();
    storetest::LogCapture log;

    EXPECT_EQ(Read(), c.values);
    ASSERT_FALSE(log.lines.empty());
    if (*c.key != '\0') {
      EXPECT_TRUE(Names(log.lines, c.key));
    }
    // The repair is written at the next save; the backup stays the good copy.
    ASSERT_TRUE(Prefs::Save());
    // A normal save turns the previous file into the backup. Here that file was damaged, so the
    // good backup must stay byte for byte.
    EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak"), backup);
    Prefs::ResetForTests();
    log.lines.clear();
    EXPECT_EQ(Read(), c.values);
    // A second load without any log line shows that the repaired file is whole, checksums
    // included.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
}

// A file without checksums must load without complaint. The folder already has a backup from the
// setup, so the last check also shows that this older form replaces it on the next save.
TEST_F(PrefsBackupTest, TodaysFilesReadAsBeforeAndBecomeTheBackup) {
  dir.Write("prefs.json", kStoreText);
  storetest::LogCapture log;
  EXPECT_EQ(Prefs::GetInt("CCC"), 1250);
  EXPECT_EQ(Prefs::GetString("LvS"), "[10,20]");
  EXPECT_EQ(Prefs::GetFloat("P_Total"), 4.5f);
  EXPECT_TRUE(log.lines.empty());
  Prefs::SetInt("CCC", 1300);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak"), kStoreText);
}

TEST_F(PrefsBackupTest, ALostStoreIsRestoredFromItsBackup) {
  // The second case is what a kill left between a damaged store moved
  // aside and its repair written.
  for (const bool killedInRepair : {false, true}) {
    SCOPED_TRACE(killedInRepair ? "moved aside, not yet repaired" : "deleted");
    for (const auto& name : dir.Names()) std::filesystem::remove(dir.Path() / name);
    // The newer text is planted as the backup and is the only copy, so 1250, 20 and "b" are
    // expected and not the older values.
    dir.Write("prefs.json.bak", store);
    if (killedInRepair) dir.Write("prefs.json.corrupt-1", "{\"values\": {");
    Prefs::ResetForTests();
    storetest::LogCapture log;

    EXPECT_EQ(Read(), (Values{1250, 20, "b"}));
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak"), store);
    Prefs::ResetForTests();  // written back at once
    EXPECT_EQ(Read(), (Values{1250, 20, "b"}));
    // After the restore the store must take changes and save them as usual.
    Prefs::SetInt("CCC", 1300);
    ASSERT_TRUE(Prefs::Save());
    Prefs::ResetForTests();
    EXPECT_EQ(Prefs::GetInt("CCC"), 1300);
  }
}

TEST_F(PrefsBackupTest, AKillAtAnyStepOfARepairLeavesTheRepair) {
  // The coins' line cut: the file no longer parses; the rest still reads.
  std::string damaged = store;
  // The 13 characters of the coins' value are replaced by a number broken by a newline. A bare 0
  // after the 12 is not valid JSON, so the whole file fails to parse.
  damaged.replace(damaged.find("\"value\": 1250"), 13, "\"value\": 12\n0");
  dir.Write("prefs.json", damaged);
  dir.Write("prefs.json.bak", backup);
  std::vector<std::map<std::string, std::string>> steps;
  // Copies the whole folder after each write, which gives the states a kill could leave behind.
  Prefs::SetAfterWriteForTests([&] { steps.push_back(Files()); });
  {
    storetest::LogCapture log;
    // No Save follows: loading alone has to write the repair.
    Prefs::Load();
    EXPECT_TRUE(Names(log.lines, "CCC"));
  }
  // Must be cleared before the loop: the loads there may write too, and the hook would then add to
  // steps while it is being walked.
  Prefs::SetAfterWriteForTests(nullptr);
  const Values repaired{1000, 20, "b"};
  EXPECT_EQ(Read(), repaired);
  // With fewer than two writes there would be no state in the middle of the repair to replay.
  ASSERT_GE(steps.size(), 2u);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    // Each state is unpacked into a folder of its own and loaded as the next run would find it.
    storetest::TempFolder after;
    for (const auto& [name, bytes] : steps[i]) after.Write(name, bytes);
    DataFolder::SetPath(after.Path().string());
    Prefs::ResetForTests();
    storetest::LogCapture log;
    EXPECT_EQ(Read(), repaired);
    EXPECT_EQ(engine::FileIo::ReadWhole(after.Path() / "prefs.json.corrupt-1"), damaged);
    EXPECT_EQ(engine::FileIo::ReadWhole(after.Path() / "prefs.json.bak"), backup);
    // Starting again must not move a second file aside, as the damaged one is already kept.
    EXPECT_FALSE(std::filesystem::exists(after.Path() / "prefs.json.corrupt-2"));
  }
  // The last after folder is gone once the loop ends, so the path goes back to one that still
  // exists.
  DataFolder::SetPath(dir.Path().string());
}

}  // namespace
