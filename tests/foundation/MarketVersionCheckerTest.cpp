/*
 * Checks how the version shown on a store page is fetched, extracted and compared with the running
 * build. The fixture writes a settings file that points at a loopback server and wires the
 * checker's hooks to the real download and a banner counter. Check then runs one complete request,
 * and the tests look at the resulting state, the banners and the requested address. The page scan
 * is also tested alone, against the regular expression it has to agree with.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "foundation/MarketVersionChecker.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"

namespace {

using State = MarketVersionChecker::VersionState;

// The check against the loopback server standing in for the store, reached
// through the game's own text download.
class MarketVersionCheckerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Wire();
  }
  void TearDown() override {
    // Ends transfers that a failed test may have left running before the fixture is taken down.
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code ec;
    std::filesystem::remove(settingsPath, ec);
  }

  void UseStoreAddress(const std::string& address) {
    // The download goes through the game-server link, which wants its own address.
    std::ofstream(settingsPath) << R"({"BundleName": "com.sugarfall.test", "GameServerURL": ")" << server.BaseUrl()
                                << R"(", "StoreAppDetailsURL": ")" << address << "\"}";
    GameSettingsFile::SetPath(settingsPath.string());
  }

  // A checker for this build's version, its check run until the page came and was read.
  MarketVersionChecker* Check(const std::string& current) {
    GlobalSetting::ConfigData.AppVersion = current;
    // The server keeps its count across cases, so the wait is for a request beyond this number. An
    // idle client alone proves nothing, as it is idle before the request starts too.
    const size_t before = server.RequestCount();
    auto* checker = engine::GameObject::Create("MarketVersionChecker")->AddComponent<MarketVersionChecker>();
    checker->Initialize();
    EXPECT_GE(nettest::StepFramesUntil([&] {
                return server.RequestCount() > before && platform::HttpClient::ActiveCount() == 0;
              }),
              0);
    // The end of the transfer does not mean that the checker has been handed the page; two more
    // frames leave time for that.
    nettest::StepNetFrames(2);
    return checker;
  }

  void Wire() {
    UseStoreAddress(server.BaseUrl() + "store/apps/details?id=");
    MarketVersionChecker::hooks.downloadText = NetworkManager::GetText;
    MarketVersionChecker::hooks.openUpdateBanner = [this] { ++banners; };
  }

  static std::string StorePage(const std::string& version) {
    return "<html><div class=\"row\"><div>Updated</div><div>Current Version</div><span class=\"x1\"><div>"
           "<span class=\"x2\">" +
           version + "</span></div></span></div></html>";
  }

  nettest::LoopbackServer server;
  int banners = 0;
  // The process id keeps test processes running side by side from overwriting each other's file.
  std::filesystem::path settingsPath =
      std::filesystem::temp_directory_path() / ("store-check-settings-" + std::to_string(::getpid()) + ".json");
};

TEST_F(MarketVersionCheckerTest, StoreVersionAgainstThisBuild) {
  struct Case {
    const char* current;
    int status;
    std::string page;
    State state;
    int banners;
  };
  // Parts compare as numbers: 10 is above 3, so 1.2.10 makes 1.2.3 old, although text order says
  // the opposite. Blanks inside a version are ignored. 1.3 against 1.2.3 gives no verdict, and
  // neither does a page without the expected markup or a 404.
  const std::vector<Case> cases = {
      {"1.2.3", 200, StorePage("1.2.10"), State::OldVersion, 1},
      {"1.3.0", 200, StorePage("1.2.9"), State::None, 0},
      {"1.2.3", 200, StorePage("1.2.3"), State::EqualMarketVersion, 0},
      {"1.2.3", 200, StorePage("1 .2.3"), State::EqualMarketVersion, 0},
      {"1.2.3", 200, StorePage("1.3"), State::None, 0},
      {"1.2.3", 200, "<html><div>Current Version</div><p>1.9.9</p></html>", State::None, 0},
      {"1.2.3", 404, "not found", State::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " / " + std::to_string(c.status) + " / " + c.page);
    platform::HttpClient::AbortAll();
    engine::Engine::Reset();
    Wire();
    banners = 0;
    server.Script("/store/apps/details", {c.status, c.page, "text/html"});
    MarketVersionChecker* checker = Check(c.current);
    EXPECT_EQ(checker->CurrentVersionState, c.state);
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(server.RequestsTo("/store/apps/details").back().query.at("id"), "com.sugarfall.test");
  }
}

TEST_F(MarketVersionCheckerTest, OnlyAnHttpsStorePageIsAskedFor) {
  struct Case {
    std::string address;
    bool asked;
  };
  const Case cases[] = {
      {"http://store.example/store/apps/details?id=", false},
      {"ftp://store.example/store/apps/details?id=", false},
      {"https://store.example/store/apps/details?id=", true},
      {server.BaseUrl() + "store/apps/details?id=", true},  // loopback, for tests
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    nettest::LogCatcher log;
    engine::Engine::Reset();
    UseStoreAddress(c.address);
    std::vector<std::string> asked;
    // Replaces the download so that the https case needs no network, and answers at once with no
    // page.
    MarketVersionChecker::hooks.downloadText = [&](const std::string& url,
                                                   std::function<void(std::optional<std::string>)> done) {
      asked.push_back(url);
      done(std::nullopt);
    };
    engine::GameObject::Create("checker")->AddComponent<MarketVersionChecker>()->Initialize();
    engine::Engine::StepFrames(2);
    // An accepted address is used as it stands, with the bundle name appended. A refused one
    // causes no download, only a log line.
    EXPECT_EQ(asked, c.asked ? std::vector<std::string>{c.address + "com.sugarfall.test"} : std::vector<std::string>{});
    EXPECT_EQ(log.Contains("store version check refused"), !c.asked);
  }
}

// The page scan reads what the published pattern reads, on pages that
// stretch each of its parts.
TEST(MarketVersionCheckerPage, ReadsWhatThePatternReads) {
  const std::string lead = "Current Version</div><span";
  const std::vector<std::string> pages = {
      "",
      lead + "><div><span>1.2.3</span></div>",
      "x" + lead + " a=\"1\"><div><span b=\"2\"> 1. 2\t.3 </span></div>tail",
      lead + "><div><span>1.2.3</span></div>" + lead + "><div><span>9.9.9</span></div>",
      lead + " x><p>" + lead + "><div><span>4.5.6</span></div>",
      lead + "><div><span>1.2\n.3</span></div>" + lead + "><div><span>7.8.9</span></div>",
      lead + "><div><span>1.2\r.3</span></div>",
      lead + " a\nb><div><span c\nd>2.0.0</span></div>",
      lead + "><div><span>1.0</span><span>2.0</span></div>",
      lead + "><div><span>1.0</span>",
      lead + "><div><span",
      lead + "><div>",
      lead,
      "Current Version</div><SPAN><div><span>1.0.0</span></div>",
      lead + "><div><span><b>3.1.4</b></span></div>",
      lead + "><div><span></span></div>",
  };
  // The expected values are computed from this pattern instead of being written out, so a change
  // to AndroidRegex has to be matched in FindStoreVersion.
  const std::regex pattern(MarketVersionChecker::AndroidRegex);
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    std::optional<std::string> expected;
    std::smatch found;
    if (std::regex_search(page, found, pattern)) {
      expected = found[1].str();
      // FindStoreVersion returns the version without whitespace, so the raw match is stripped
      // likewise: " 1. 2\t.3 " turns into 1.2.3. The parameter is unsigned because isspace is
      // undefined for negative values other than EOF.
      std::erase_if(*expected, [](unsigned char c) { return std::isspace(c) != 0; });
    }
    EXPECT_EQ(MarketVersionChecker::FindStoreVersion(page), expected);
  }
}

}  // namespace
