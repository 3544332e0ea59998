/*
 * Writes a settings file for each of four game server addresses, points the settings at it, and
 * checks the options built from them: the check address is carried over, and a network test is
 * supplied just for a loopback server.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppSetUp.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "support/EngineFixture.h"

namespace {

class ReachabilityOptionsTest : public EngineTest {
 protected:
  void TearDown() override {
    // Drops the path set by the test while the temporary folder still exists; the folder goes
    // later, with the fixture.
    GameSettingsFile::ResetForTests();
    EngineTest::TearDown();
  }
  storetest::TempFolder config;
};

// A development server on this machine is reachable with no other network
// up; any other server needs the device's network.
TEST_F(ReachabilityOptionsTest, ALoopbackGameServerCountsAsANetwork) {
  struct Case {
    const char* server;
    bool loopback;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8800/", true},
      {"http://localhost:8800/", true},
      {"https://game.dev.invalid/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    config.Write("settings.json", std::string("{\"GameServerURL\": \"") + c.server +
                                      "\", \"ReachabilityCheckURL\": \"https://check.dev.invalid/204\"}");
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
    const auto options = AppSetUp::ReachabilityOptions();
    EXPECT_EQ(options.verificationUrl, "https://check.dev.invalid/204");
    // networkPresent is a callable, left empty for a remote or a blank server address.
    EXPECT_EQ(static_cast<bool>(options.networkPresent), c.loopback);
    if (options.networkPresent) {
      EXPECT_TRUE(options.networkPresent());
    }
  }
}

}  // namespace
