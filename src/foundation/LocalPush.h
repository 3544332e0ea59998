#pragma once
// Local notifications through the notification library (LocalNotificationBackend;
// on the desktop the recording stand-in). Nothing is sent before
// Init_Notification; the numbers scheduled in this run are kept in ID, so
// one number is scheduled once and a clear-all cancels them all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"

class LocalPush {
 public:
  static constexpr const char* packageName = "com.vantrel.localpush.LocalNotification";
  // The activity a tapped notification opens: the engine's player activity.
  static constexpr const char* classname = "com.sugarfall.engine.PlayerActivity";

  inline static bool isInit = false;
  // The library's handle, made by Init_Notification; not owned.
  inline static platform::LocalNotificationBackend* Notification_Class = nullptr;
  inline static std::vector<int> ID;

  static void Init_Notification();
  // `second` from now; once per id in a run.
  static void SetNotification(int id, const std::string& ticker, const std::string& title, const std::string& body,
                              int second);
  static void DeleteNotification(int id);
  static void DeleteAllNotification();
  // Android only: does nothing here.
  static void CheckLocalPushOpend() {}

  // The library the handle is made on; the recording stand-in until set.
  static void SetBackend(std::unique_ptr<platform::LocalNotificationBackend> backend);

  static void ResetClassState();
};
