#pragma once
// Catches engine log lines for the life of the object (at every level), and
// silences the log again afterwards. It only reads: an error line still
// fails the test unless a tests::ExpectErrorLog expects it (support/ErrorLog.h).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace nettest {

class LogCatcher {
 public:
  LogCatcher() {
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCatcher() {
    engine::Log::SetSink(nullptr);
    engine::Log::SetLevel(engine::LogLevel::Off);
  }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;

  bool Contains(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::vector<std::string> lines;
};

}  // namespace nettest
