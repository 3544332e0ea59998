#pragma once
// The one way the reporters post: a JSON text as UTF-8 to an address of the
// settings, with the caller's headers, sent once and never retried. The
// answer is waited for in the routine and handed to `done`: (true, the
// answer text), or (false, why): "NetworkReachability is not reachable"
// when the device is offline (nothing is sent), else the HTTP status code
// as text ("0" when no answer came). At start-up it first waits (a few
// seconds at most) for the reachability monitor's first reading. The log names no address, header or
// body: they hold the services' keys.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

class ReporterPost {
 public:
  static constexpr const char* kNotReachable = "NetworkReachability is not reachable";
  // Seconds to connect, and without a byte moving once connected; and the whole post.
  static constexpr double kStallSeconds = 10;
  static constexpr double kTotalSeconds = 30;

  using Headers = std::vector<std::pair<std::string, std::string>>;
  using Done = std::function<void(bool ok, const std::string& answer)>;

  static engine::Routine Post(std::string url, std::string body, Headers headers, Done done);
  // The settings' address under `setting` (final "/" dropped) with `path`;
  // "" when the settings have none.
  static std::string ServiceUrl(const char* setting, const char* path);
  // Whether the device reports a network: the game-server link's status.
  static bool Reachable();
};
