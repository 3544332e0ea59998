#pragma once
// Exceptions that escape the game's code inside a frame: a component's
// Start, Update or LateUpdate, a routine, or a callback the engine calls
// (a tween's, a sound's end, an end-of-frame call, an app notice). Each is
// caught where it escapes, logged as an error ("<where> ended by an
// exception: <what>"), handed to the hook, and the frame goes on with the
// next one in line.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

class CaughtException {
 public:
  struct Hooks {
    // Set by the app: the crash reporter. The exception's text and where it
    // was caught ("Update of Foo on \"Bar\""). Unset: only the log line.
    std::function<void(const std::string& message, const std::string& where)> caught;

    struct State {
      const char* name;
      bool set;
    };
    std::vector<State> States() const { return {{"caught", static_cast<bool>(caught)}}; }
  };
  static Hooks hooks;

  // Inside a catch block: the exception in flight, caught at `where`.
  static void Report(const std::string& where);
  // The same for a component's lifecycle call (`phase`: "Start", "Update", ...).
  static void Report(const char* phase, const Component& component);

  static void ResetClassState() { hooks = Hooks{}; }
};

}  // namespace engine
