/*
 * Each channel sends its message through Wrap to the engine's debug log; the overloads with a
 * context object ignore it and forward to the plain ones.
 */
#pragma once
// Coloured debug-log channels (rich-text colour tags around the message).
#include <string>

namespace engine { class Object; }

class DebugColor {
 public:
  static void LogGreen(const std::string& message);
  static void LogGreen(const std::string& message, const engine::Object* context);
  static void LogBlue(const std::string& message);
  static void LogBlue(const std::string& message, const engine::Object* context);
  static void LogPurple(const std::string& message);
  static void LogPurple(const std::string& message, const engine::Object* context);

  // Inserts both texts unescaped, so tags inside the message are kept.
  static std::string Wrap(const std::string& colour, const std::string& message);
};
