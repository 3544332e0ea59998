/*
 * Checks which addresses SystemBrowser agrees to open and the exact argument list it passes on.
 * The fixture swaps the launcher for a recorder, so OpenURL starts no program here; the last test
 * calls Spawn directly to try real process starts.
 */
#include "platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using platform::SystemBrowser;

namespace {

class SystemBrowserTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Returning true makes OpenURL report success, so a false result in the table comes from the
    // address check.
    SystemBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  std::vector<std::vector<std::string>> launched;
};

}  // namespace

TEST_F(SystemBrowserTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
  struct Case {
    std::string address;
    bool opened;
  };
  // The scheme matches in either case, but needs something after it and no space before it. The
  // address with shell characters must arrive unchanged as one argument, and "--help" must not
  // reach the opener, which could read it as an option.
  for (const Case& c : {Case{"https://help.example/faq?lang=en&id=7", true},
                        Case{"HTTP://help.example", true},
                        Case{"http://a.example/x y; rm -rf ~ $(reboot) `id` | cat", true},
                        Case{"http://", false},
                        Case{"ftp://files.example", false},
                        Case{"file:///etc/passwd", false},
                        Case{"javascript:alert(1)", false},
                        Case{"--help", false},
                        Case{" https://lead.example", false},
                        Case{"", false}}) {
    launched.clear();
    EXPECT_EQ(SystemBrowser::OpenURL(c.address), c.opened) << c.address;
    if (c.opened) {
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}})) << c.address;
    } else {
      EXPECT_TRUE(launched.empty()) << c.address;
    }
  }
}

TEST_F(SystemBrowserTest, AnOpenerThatCannotStartIsReportedAndTheRealSpawnStartsNoShell) {
  SystemBrowser::SetLauncher([](const std::vector<std::string>&) { return false; });
  // The address is valid, so the false comes from the launcher's own result.
  EXPECT_FALSE(SystemBrowser::OpenURL("https://help.example"));
  // The real launcher runs the program itself: a name no PATH holds does not start.
  EXPECT_FALSE(SystemBrowser::Spawn({"no-such-opener-here-7f3a"}));
  // An empty argument list has no program to start and is reported as a failure.
  EXPECT_FALSE(SystemBrowser::Spawn({}));
  // The program "true" ignores its arguments, so only the start itself decides the result.
  EXPECT_TRUE(SystemBrowser::Spawn({"true", "https://a.example/$(touch x)"}));
}
