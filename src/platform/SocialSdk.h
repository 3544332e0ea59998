#pragma once
// The social network SDK's start-up and its app-event log. No such SDK is
// linked on this machine: the local one is up as soon as it is initialised,
// keeps the last events in memory (what the tests read) and, once the game
// names a file, appends each event to it as one JSON line, so a developer
// can read what would have been sent. The file is moved aside to "<name>.1"
// when the next line would take it past its cap, so it never grows without
// bound.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ResetRegistry.h"

namespace platform {

// A parameter value of an app event: a 32-bit integer, a 32-bit float or a text.
using AppEventValue = std::variant<int32_t, float, std::string>;

// The parameters of one event, in the order they were first set; a later
// write of a key replaces its value in place.
class AppEventParams {
 public:
  using Entry = std::pair<std::string, AppEventValue>;

  void Set(const std::string& key, AppEventValue value);
  const AppEventValue* Find(const std::string& key) const;
  // Throws std::out_of_range for a key that was never set.
  const AppEventValue& at(const std::string& key) const;
  bool contains(const std::string& key) const { return Find(key) != nullptr; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// One event as the log took it.
struct AppEventRecord {
  std::string name;
  std::optional<float> valueToSum;
  std::optional<AppEventParams> parameters;
};

class SocialSdk {
 public:
  // How many events the memory keeps; older ones go first.
  static constexpr size_t kKeptEvents = 256;
  // The log file's cap when the game names none.
  static constexpr uintmax_t kDefaultLogCapBytes = 1 << 20;

  // Starts the SDK; `done` runs once it is up (the local one: at once, on
  // the caller's thread). A second call only runs `done`.
  static void Init(const std::function<void()>& done = {});
  static bool IsInitialized();
  // Reports an app start (activation) to the network.
  static void ActivateApp();
  // The activations reported since the reset.
  static int Activations();
  // Hands one event to the log. Nothing is returned, nothing reported back.
  static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                          const AppEventParams* parameters);

  // The events logged since the reset or the last clear, oldest first.
  static const std::deque<AppEventRecord>& LoggedEvents();
  static void ClearLoggedEvents();
  // Appends every later event to `path` as a JSON line (empty: memory only).
  static void SetLogFile(std::filesystem::path path, uintmax_t capBytes = kDefaultLogCapBytes);
  // The JSON line of one event, without its line end.
  static std::string JsonLine(const AppEventRecord& record);

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SocialSdk", &ResetClassState};
};

}  // namespace platform
