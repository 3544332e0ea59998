#pragma once
// The web page that hosts the game when it runs inside a browser. This build
// runs as a desktop program, never inside one: InBrowser answers false and
// the page calls do nothing, so callers open addresses some other way
// (SystemBrowser).
#include <string>

namespace platform {

class HostPage {
 public:
  static bool InBrowser() { return false; }
  // Asks the page to open `address` in a new window; nothing outside a browser.
  static void OpenWindow(const std::string& address) { (void)address; }
};

}  // namespace platform
