/*
 * Passes each message that clears the level test to the sink or, without one, to standard error.
 * Level, sink and error observer live in one shared state.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Read once, when the state is made; an empty GAME_TEST counts as unset.
LogLevel InitialLevel() {
  // Test programs set GAME_TEST so that nothing reaches their output unless asked.
  if (const char* v = std::getenv("GAME_TEST"); v != nullptr && v[0] != '\0') return LogLevel::Off;
  return LogLevel::Info;
}

struct LogState {
  LogLevel level = InitialLevel();
  Log::Sink sink;
  std::function<void(const std::string&)> errorObserver;
};

LogState& State() {
  // Made on first use, so logging also works from static initialisers elsewhere.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  if (level == LogLevel::Error && s.errorObserver) s.errorObserver(message);
  // Off is not a level for messages: without the second test, one written at Off would pass even a
  // log set to Off.
  if (level < s.level || level == LogLevel::Off) return;
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
void Log::SetErrorObserver(std::function<void(const std::string&)> observer) {
  State().errorObserver = std::move(observer);
}

}  // namespace engine
