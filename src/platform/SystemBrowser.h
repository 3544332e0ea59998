#pragma once
// Opens a web address in the system browser (xdg-open). Only http and https
// addresses are passed on; anything else is refused and logged. The address
// goes to the opener as one argument, without a shell, so nothing in it is
// read as a command.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class SystemBrowser {
 public:
  // Starts the program argv[0] (looked up in PATH) with the other entries as
  // its arguments and does not wait for it; false when it could not start.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // False when the address was refused or the opener could not start.
  static bool OpenURL(const std::string& address);
  static bool IsWebAddress(const std::string& address);

  // Tests put a recorder here; empty: the real launcher.
  static void SetLauncher(Launcher launcher);
  static bool Spawn(const std::vector<std::string>& argv);

  static void ResetClassState();

 private:
  inline static Launcher launcher_;
};

}  // namespace platform
