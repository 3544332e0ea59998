/*
 * Checks that an address has a web scheme, then passes it to xdg-open through the launcher set by
 * SetLauncher or, without one, through Spawn. Success means that the opener was started, not that
 * a page was shown, since its exit status is collected on a detached thread and ignored.
 */
#include "platform/SystemBrowser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

extern char** environ;

namespace platform {

namespace {

const engine::ClassStateReset kReset{"SystemBrowser", &SystemBrowser::ResetClassState};

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

void SystemBrowser::ResetClassState() { launcher_ = nullptr; }

void SystemBrowser::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

bool SystemBrowser::IsWebAddress(const std::string& address) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s(scheme);
    if (StartsWithNoCase(address, s) && address.size() > s.size()) return true;
  }
  return false;
}

bool SystemBrowser::OpenURL(const std::string& address) {
  if (!IsWebAddress(address)) {
    engine::Log::Warning("browser: refused a non-web address \"" + address + "\"");
    return false;
  }
  const std::vector<std::string> argv{"xdg-open", address};
  const bool started = launcher_ ? launcher_(argv) : Spawn(argv);
  if (!started) engine::Log::Warning("browser: could not start xdg-open");
  return started;
}

bool SystemBrowser::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings of argv, which outlive the spawn call; the list must end with
  // a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reaped off the frame, so a slow opener leaves no zombie and holds nothing up.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
