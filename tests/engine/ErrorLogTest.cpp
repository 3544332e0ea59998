/*
 * Proves that the test support turns error log lines into test failures, and that an expectation
 * object can absorb them. Each deliberate failure runs inside a gtest macro that demands exactly
 * one non-fatal failure with the given text, so a missing or an extra one fails too.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "support/LogCatcher.h"

namespace {

// Waiting a frame first makes the throw happen while the engine steps, not inside the call that
// starts the routine.
engine::Routine Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("the routine broke");
}

void ErrorUnderACatcher() {
  nettest::LogCatcher log;
  engine::Log::Error("caught and still a failure");
}

// The expectation ends as the function returns, still inside the statement the macro watches, so
// its complaint is caught there.
void ExpectedButNeverLogged() { tests::ExpectErrorLog expect("never comes"); }

void ExpectedOther() {
  tests::ExpectErrorLog expect("this one");
  engine::Log::Error("this one is expected");
  engine::Log::Error("that one is not");
}

}  // namespace

using ErrorLogTest = EngineTest;

// Error lines fail the running test whatever the level and the sink; other
// levels never do.
TEST_F(ErrorLogTest, AnErrorLineFailsTheTestUnlessItIsExpected) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  EXPECT_NONFATAL_FAILURE(engine::Log::Error("disk on fire"), "error log line: disk on fire");
  EXPECT_NONFATAL_FAILURE(ErrorUnderACatcher(), "error log line: caught and still a failure");
  // Stands outside the macros, so a failure raised here would fail the test itself.
  engine::Log::Warning("only a warning");

  EXPECT_NONFATAL_FAILURE(
      {
        engine::Scheduler::Shared().Start(Throws());
        engine::Engine::StepFrames(2);
      },
      "routine ended by an exception: the routine broke");

  tests::ExpectErrorLog expect("disk");
  engine::Log::Error("disk on fire again");
  EXPECT_EQ(expect.Seen(), 1);
}

TEST_F(ErrorLogTest, AnExpectationTakesOnlyItsLinesAndFailsWhenNoneCame) {
  EXPECT_NONFATAL_FAILURE(ExpectedButNeverLogged(), "\"never comes\" was expected");
  EXPECT_NONFATAL_FAILURE(ExpectedOther(), "error log line: that one is not");
}
