#pragma once
// The system clipboard. The window backend hands its own while a window is
// open; without one (headless, tests) the text is kept here, so what was
// copied can still be read back.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();

  // The device's clipboard; both empty give the kept text again.
  static void SetHandlers(std::function<void(const std::string&)> set, std::function<std::string()> get);

  // Forgets the kept text; the window's handlers stay with the window.
  static void ResetClassState();
};

}  // namespace engine
