/*
 * Runs the reachability verifier against a loopback server and a switchable network flag, and the
 * manual monitor on its own without an engine. The fixture's monitors read one shared flag through
 * a callback and report to one shared list, so a test changes the flag or the scripted answer,
 * steps frames until the status moves, then compares the list. Checks take real requests over
 * several frames, so their results are waited for, while a change of the flag shows after a single
 * step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/InternetReachabilityVerifier.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"

using platform::InternetReachabilityVerifier;
using platform::ManualReachabilityMonitor;
using platform::ReachabilityStatus;

namespace {

class ReachabilityTest : public EngineTest {
 protected:
  // Requests are aborted while the engine still stands; the base teardown comes last.
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
  }

  // Options and listener are set before any frame is stepped, so the first reading already uses
  // them. The callbacks capture the fixture, and the monitor belongs to its game object, so
  // callers must not delete it.
  InternetReachabilityVerifier* MakeMonitor(const std::string& url) {
    auto* m = engine::GameObject::Create("reachability")->AddComponent<InternetReachabilityVerifier>();
    InternetReachabilityVerifier::Options o;
    o.verificationUrl = url;
    o.networkPollSeconds = 0;  // read the network every frame
    // Long intervals keep timed rechecks out of the tests: one request stays one request, and a
    // second check comes from Recheck.
    o.recheckFailedSeconds = 100;
    o.recheckVerifiedSeconds = 100;
    o.networkPresent = [this] { return network; };
    m->SetOptions(o);
    m->AddStatusChangedListener([this](ReachabilityStatus s) { heard.push_back(s); });
    return m;
  }

  bool network = true;
  // Statuses in the order they were announced, from all monitors that MakeMonitor built.
  std::vector<ReachabilityStatus> heard;
  nettest::LoopbackServer server;
};

}  // namespace

TEST_F(ReachabilityTest, OfflineUntilFirstReadingThenVerifiedAndOfflineAgainWhenTheNetworkGoes) {
  server.Script("/generate_204", {204, "", "text/plain"});
  network = false;
  InternetReachabilityVerifier* m = MakeMonitor(server.BaseUrl() + "generate_204");
  EXPECT_EQ(m->Status(), ReachabilityStatus::Offline);  // no reading yet
  EXPECT_FALSE(m->HasFirstReading());
  // Offline before and after the reading is no change, so nothing is heard; only HasFirstReading
  // tells the two apart.
  nettest::StepNetFrames(3);
  EXPECT_EQ(m->Status(), ReachabilityStatus::Offline);
  EXPECT_TRUE(m->HasFirstReading());  // read, and found no network
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(server.RequestCount(), 0u);  // no check without a network

  network = true;
  engine::Engine::Step();
  EXPECT_EQ(m->Status(), ReachabilityStatus::PendingVerification);
  // A negative result means the wait ran out before the condition held.
  ASSERT_GE(nettest::StepFramesUntil([&] { return m->Status() != ReachabilityStatus::PendingVerification; }), 0);
  EXPECT_EQ(m->Status(), ReachabilityStatus::NetVerified);
  EXPECT_EQ(server.RequestsTo("/generate_204").size(), 1u);

  network = false;
  engine::Engine::Step();
  EXPECT_EQ(m->Status(), ReachabilityStatus::Offline);
  // The starting Offline is absent, since the list holds changes only.
  EXPECT_EQ(heard, (std::vector<ReachabilityStatus>{ReachabilityStatus::PendingVerification,
                                                   ReachabilityStatus::NetVerified, ReachabilityStatus::Offline}));
}

TEST_F(ReachabilityTest, WrongAnswerIsMismatchAndNoAnswerIsError) {
  server.Script("/generate_204", {200, "<html>sign in to the hotel wifi</html>", "text/html"});
  InternetReachabilityVerifier* portal = MakeMonitor(server.BaseUrl() + "generate_204");
  // This wait relies on the enum's order: Offline and PendingVerification must not rank above
  // PendingVerification, while Mismatch and Error must.
  ASSERT_GE(nettest::StepFramesUntil([&] { return portal->Status() > ReachabilityStatus::PendingVerification; }), 0);
  EXPECT_EQ(portal->Status(), ReachabilityStatus::Mismatch);

  // A plain-http check address off this machine is refused: no answer.
  InternetReachabilityVerifier* refused = MakeMonitor("http://connectivity.example/generate_204");
  ASSERT_GE(nettest::StepFramesUntil([&] { return refused->Status() > ReachabilityStatus::PendingVerification; }), 0);
  EXPECT_EQ(refused->Status(), ReachabilityStatus::Error);
  EXPECT_NE(refused->LastError().find("refused"), std::string::npos);

  // An empty address fails within one step, with no answer to wait for.
  InternetReachabilityVerifier* unset = MakeMonitor("");
  engine::Engine::Step();
  EXPECT_EQ(unset->Status(), ReachabilityStatus::Error);

  // A check asked for again finds the portal gone.
  server.Script("/generate_204", {204, "", "text/plain"});
  // The wait names NetVerified itself: the old Mismatch already ranks above PendingVerification
  // and would end a wait like the ones above at once.
  portal->Recheck();
  ASSERT_GE(nettest::StepFramesUntil([&] { return portal->Status() == ReachabilityStatus::NetVerified; }), 0);
}

TEST(ManualReachabilityTest, ListenersHearChangesOnly) {
  ManualReachabilityMonitor m;
  std::vector<ReachabilityStatus> first;
  std::vector<ReachabilityStatus> second;
  m.AddStatusChangedListener([&](ReachabilityStatus s) { first.push_back(s); });
  const int id = m.AddStatusChangedListener([&](ReachabilityStatus s) { second.push_back(s); });
  EXPECT_EQ(m.Status(), ReachabilityStatus::Offline);
  // Setting the status it already has calls no listener, so both lists start with Error.
  m.Set(ReachabilityStatus::Offline);
  m.Set(ReachabilityStatus::Error, "no route");
  EXPECT_EQ(m.LastError(), "no route");
  // The id returned on adding picks the listener to drop; the other one still hears NetVerified.
  m.RemoveStatusChangedListener(id);
  // Set without a message clears the earlier error text.
  m.Set(ReachabilityStatus::NetVerified);
  EXPECT_EQ(m.LastError(), "");
  EXPECT_EQ(first, (std::vector<ReachabilityStatus>{ReachabilityStatus::Error, ReachabilityStatus::NetVerified}));
  EXPECT_EQ(second, (std::vector<ReachabilityStatus>{ReachabilityStatus::Error}));
}
