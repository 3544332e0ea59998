#pragma once
// The timed events' pictures ("event/pumpkin", "event/party") and their
// lobby icon templates, in the folder "Event", drawn in code.
class EventViews {
 public:
  static constexpr const char* kPath = "Event";
  // Registers what is not registered yet.
  static void Register();
};
