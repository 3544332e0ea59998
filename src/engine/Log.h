#pragma once
// Debug log of the engine and the game. Silent failures still land here.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, const std::string& message);
  static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
  static void Info(const std::string& message) { Write(LogLevel::Info, message); }
  static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
  static void Error(const std::string& message) { Write(LogLevel::Error, message); }

  // Messages below this level are dropped. Tests start at Off.
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  // Replaces the standard-error sink; an empty sink restores it.
  static void SetSink(Sink sink);

  // Sees every error line, whatever the level and the sink: the test main
  // fails a test by it.
  static void SetErrorObserver(std::function<void(const std::string&)> observer);
};

}  // namespace engine
