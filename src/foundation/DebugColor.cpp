#include "foundation/DebugColor.h"

#include "engine/Log.h"

std::string DebugColor::Wrap(const std::string& colour, const std::string& message) {
  return "<color=" + colour + ">" + message + "</color>";
}

// The context object only points the reader at a source in the editor; the log line is the same.
void DebugColor::LogGreen(const std::string& message) { engine::Log::Debug(Wrap("green", message)); }
void DebugColor::LogGreen(const std::string& message, const engine::Object*) { LogGreen(message); }
void DebugColor::LogBlue(const std::string& message) { engine::Log::Debug(Wrap("blue", message)); }
void DebugColor::LogBlue(const std::string& message, const engine::Object*) { LogBlue(message); }
void DebugColor::LogPurple(const std::string& message) { engine::Log::Debug(Wrap("purple", message)); }
void DebugColor::LogPurple(const std::string& message, const engine::Object*) { LogPurple(message); }
