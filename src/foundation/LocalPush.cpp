/*
 * Schedules and cancels local notifications through a replaceable backend. Backend owns the object
 * and Notification_Class is a borrowed pointer to it, so code that swaps the one must refresh or
 * clear the other. Requests made before Init_Notification are dropped, not queued.
 */
#include "foundation/LocalPush.h"

#include <algorithm>
#include <utility>

#include "engine/ResetRegistry.h"

static const engine::ClassStateReset kClassStateReset{"LocalPush", &LocalPush::ResetClassState};

namespace {

std::unique_ptr<platform::LocalNotificationBackend>& Backend() {
  static std::unique_ptr<platform::LocalNotificationBackend> backend =
      std::make_unique<platform::RecordingLocalNotifications>();
  return backend;
}

}  // namespace

void LocalPush::Init_Notification() {
  isInit = true;
  Notification_Class = Backend().get();
}

void LocalPush::SetNotification(int id, const std::string& ticker, const std::string& title, const std::string& body,
                                int second) {
  if (!isInit || std::find(ID.begin(), ID.end(), id) != ID.end()) return;
  ID.push_back(id);
  // Seconds become milliseconds in 64 bits: 30 days are 2592000 seconds, and the 2592000000 that
  // results would overflow a 32-bit int.
  Notification_Class->SetLocalNoti(classname, id, ticker, title, body, static_cast<int64_t>(second) * 1000);
}

void LocalPush::DeleteNotification(int id) {
  if (isInit) Notification_Class->CancelLocalNoti(id);
}

void LocalPush::DeleteAllNotification() {
  if (!isInit) return;
  Notification_Class->DeleteNotiBar();
  for (int id : ID) Notification_Class->CancelLocalNoti(id);
  // Cleared after the cancelling loop has used it; from here the same numbers can be scheduled
  // again.
  ID.clear();
}

void LocalPush::SetBackend(std::unique_ptr<platform::LocalNotificationBackend> backend) {
  Backend() = backend != nullptr ? std::move(backend) : std::make_unique<platform::RecordingLocalNotifications>();
  // The assignment above destroyed the former backend, so the borrowed pointer has to move to the
  // new one.
  if (isInit) Notification_Class = Backend().get();
}

void LocalPush::ResetClassState() {
  isInit = false;
  Notification_Class = nullptr;
  ID.clear();
  Backend() = std::make_unique<platform::RecordingLocalNotifications>();
}
