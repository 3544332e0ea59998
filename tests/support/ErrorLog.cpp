/*
 * Sorts the engine log's error lines into expected ones and test failures. Live expectations
 * register in one shared list under a lock, and the observer that WatchErrorLog installs offers
 * each line to that list, failing the test when none takes it.
 */
#include "support/ErrorLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace tests {

struct ErrorLogWatch {
  std::mutex lock;
  std::vector<ExpectErrorLog*> expected;  // innermost last

  static ErrorLogWatch& Get() {
    // Never freed, so a line logged during static destruction still finds its lock and list.
    static ErrorLogWatch* watch = new ErrorLogWatch;
    return *watch;
  }

  // True when an expectation takes the line.
  bool Take(const std::string& line) {
    std::lock_guard guard(lock);
    // The innermost match takes the line alone; outer expectations do not count it.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
      if (line.find((*it)->part_) != std::string::npos) {
        ++(*it)->seen_;
        return true;
      }
    }
    return false;
  }
};

ExpectErrorLog::ExpectErrorLog(std::string part, bool required) : part_(std::move(part)), required_(required) {
  ErrorLogWatch& w = ErrorLogWatch::Get();
  std::lock_guard guard(w.lock);
  w.expected.push_back(this);
}

ExpectErrorLog::~ExpectErrorLog() {
  ErrorLogWatch& w = ErrorLogWatch::Get();
  {
    std::lock_guard guard(w.lock);
    std::erase(w.expected, this);
  }
  if (required_) {
    EXPECT_GT(seen_, 0) << "an error log line containing \"" << part_ << "\" was expected";
  }
}

void WatchErrorLog() {
  engine::Log::SetErrorObserver([](const std::string& line) {
    if (!ErrorLogWatch::Get().Take(line)) ADD_FAILURE() << "error log line: " << line;
  });
}

}  // namespace tests
