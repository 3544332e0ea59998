// The record of the server's reward notices given and of the reads still
// due, as a new start reads it back from the store's file.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/NoticeLedger.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

namespace {

using engine::Prefs;

class NoticeLedgerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataFolder::SetPath(dir.Path().string());
  }
  // What a new start finds.
  static void Restart() { Prefs::ResetForTests(); }

  storetest::TempFolder dir;
};

TEST_F(NoticeLedgerTest, AGrantIsKeptByTheWriteThatFollowsItAndItsReadIsDueUntilAnswered) {
  NoticeLedger::MarkGranted(7);
  Restart();
  // The mark rides on the grant's write; it makes none of its own.
  EXPECT_FALSE(NoticeLedger::IsGranted(7));
  EXPECT_TRUE(NoticeLedger::Unread().empty());

  NoticeLedger::AwaitRead(9);  // a refused notice: its read only, written at once
  NoticeLedger::MarkGranted(7);
  ASSERT_TRUE(Prefs::Save());  // the grant's write
  NoticeLedger::MarkGranted(7);  // twice is once
  Restart();
  EXPECT_TRUE(NoticeLedger::IsGranted(7));
  EXPECT_FALSE(NoticeLedger::IsGranted(9));
  EXPECT_EQ(NoticeLedger::Unread(), (std::vector<int32_t>{9, 7}));
  NoticeLedger::ReadAnswered(9);
  NoticeLedger::ReadAnswered(42);  // never due: nothing changes
  Restart();
  EXPECT_EQ(NoticeLedger::Unread(), std::vector<int32_t>{7});
  EXPECT_TRUE(NoticeLedger::IsGranted(7));
}

TEST_F(NoticeLedgerTest, EachListKeepsItsNewestIds) {
  const int32_t n = static_cast<int32_t>(NoticeLedger::kMaxIds) + 5;
  for (int32_t nid = 1; nid <= n; ++nid) NoticeLedger::MarkGranted(nid);
  ASSERT_TRUE(Prefs::Save());
  Restart();
  EXPECT_FALSE(NoticeLedger::IsGranted(5));
  EXPECT_TRUE(NoticeLedger::IsGranted(6));
  EXPECT_TRUE(NoticeLedger::IsGranted(n));
  const std::vector<int32_t> unread = NoticeLedger::Unread();
  ASSERT_EQ(unread.size(), NoticeLedger::kMaxIds);
  EXPECT_EQ(unread.front(), 6);
  EXPECT_EQ(unread.back(), n);
}

TEST_F(NoticeLedgerTest, AStoredListThatDoesNotReadWholeKeepsTheIdsThatDo) {
  const struct {
    const char* stored;
    std::vector<int32_t> read;
  } cases[] = {
      {"[3,4]", {3, 4}},
      {"[3,\"x\",-2147483648,2147483648,1.5,4]", {3, std::numeric_limits<int32_t>::min(), 4}},
      {"[3,4", {}},
      {"{\"a\":1}", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetString(NoticeLedger::KEY_UNREAD, c.stored);
    nettest::LogCatcher log;
    EXPECT_EQ(NoticeLedger::Unread(), c.read);
    EXPECT_EQ(log.Contains("does not read whole"), std::string(c.stored) != "[3,4]");
  }
}

}  // namespace
