#pragma once
// The local-notification library's calls, by their Android method names.
// Desktops have no notifications: RecordingLocalNotifications keeps a line
// per call and shows nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class LocalNotificationBackend {
 public:
  virtual ~LocalNotificationBackend() = default;
  // Schedules notification `id`, shown after `delayMilliseconds`; a tap opens `activityClass`.
  virtual void SetLocalNoti(const std::string& activityClass, int id, const std::string& ticker,
                            const std::string& title, const std::string& body, int64_t delayMilliseconds) = 0;
  virtual void CancelLocalNoti(int id) = 0;
  // Clears the notification bar.
  virtual void DeleteNotiBar() = 0;
  // Reports whether the app was opened from a notification.
  virtual void ResumeEvent() = 0;
};

class RecordingLocalNotifications : public LocalNotificationBackend {
 public:
  // "SetLocalNoti <id> <ms>", "CancelLocalNoti <id>", "DeleteNotiBar", "ResumeEvent".
  std::vector<std::string> calls;

  void SetLocalNoti(const std::string&, int id, const std::string&, const std::string&, const std::string&,
                    int64_t delayMilliseconds) override {
    calls.push_back("SetLocalNoti " + std::to_string(id) + " " + std::to_string(delayMilliseconds));
  }
  void CancelLocalNoti(int id) override { calls.push_back("CancelLocalNoti " + std::to_string(id)); }
  void DeleteNotiBar() override { calls.push_back("DeleteNotiBar"); }
  void ResumeEvent() override { calls.push_back("ResumeEvent"); }
};

}  // namespace platform
