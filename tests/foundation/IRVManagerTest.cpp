/*
 * Checks how IRVManager turns the readings of a reachability monitor into a status number, and
 * when it starts the store again. MakeBridge ties the monitor to a new component and steps the
 * engine once. From then on monitor.Set drives the bridge, and the static getters or the store
 * hooks show the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/IRVManager.h"
#include "platform/ReachabilityMonitor.h"
#include "support/EngineFixture.h"

namespace {

using platform::ReachabilityStatus;

class IRVManagerTest : public EngineTest {
 protected:
  IRVManager* MakeBridge() {
    auto* bridge = engine::GameObject::Create("Reachability")->AddComponent<IRVManager>();
    // Has to be set before the step, which is when the bridge starts and begins to listen to it.
    bridge->internetReachabilityVerifier = &monitor;
    engine::Engine::Step();  // it starts and listens
    return bridge;
  }
  platform::ManualReachabilityMonitor monitor;
};

TEST_F(IRVManagerTest, OfflineAndUnreadUntilTheMonitorsFirstReading) {
  MakeBridge();
  EXPECT_FALSE(IRVManager::IsFirstReadingTaken());
  EXPECT_EQ(IRVManager::CurrentNetStatus(), 0);
  monitor.Set(ReachabilityStatus::Offline);  // a reading that finds no network changes no status
  EXPECT_TRUE(IRVManager::IsFirstReadingTaken());
  EXPECT_EQ(IRVManager::CurrentNetStatus(), 0);
  monitor.Set(ReachabilityStatus::Mismatch);
  EXPECT_EQ(IRVManager::CurrentNetStatus(), 3);
}

// No bridge is made here. The first reading counts as taken, so code that waits for one does not
// wait forever.
TEST_F(IRVManagerTest, WithoutAMonitorNothingIsAwaitedAndTheStatusStaysOffline) {
  EXPECT_TRUE(IRVManager::IsFirstReadingTaken());
  EXPECT_EQ(IRVManager::CurrentNetStatus(), 0);
}

TEST_F(IRVManagerTest, VerifiedNetworkStartsAStoreWhoseStartFailedAgain) {
  struct Case {
    const char* name;
    bool initialized;
    bool initFailed;
    ReachabilityStatus status;
    int starts;
  };
  const Case cases[] = {
      {"failed, then verified", false, true, ReachabilityStatus::NetVerified, 1},
      {"started, then verified", true, false, ReachabilityStatus::NetVerified, 0},
      {"still starting, then verified", false, false, ReachabilityStatus::NetVerified, 0},
      {"failed, then a portal", false, true, ReachabilityStatus::Mismatch, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    // The monitor outlives the cases. Without this, the verified state left by one case would
    // carry over, and the Set below would bring no change.
    monitor.Set(ReachabilityStatus::PendingVerification);
    int starts = 0;
    IRVManager::hooks.isStoreInitialized = [&] { return c.initialized; };
    IRVManager::hooks.isStoreInitFailed = [&] { return c.initFailed; };
    IRVManager::hooks.initializeStore = [&] { ++starts; };
    MakeBridge();
    monitor.Set(c.status);
    EXPECT_EQ(starts, c.starts);
  }
}

}  // namespace
