#pragma once
// Calls into the maker's Android utility library. This build runs on the
// desktop, where there is no such library: the clipboard goes to the
// system's clipboard, a toast is a short text over the screen, and the rest
// does nothing (0 and "" where a value is asked for).
#include <string>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

class AndroidNativeUtils {
 public:
  // The Android classes the calls would go to.
  static constexpr const char* kNativeUtilsClass = "com.vantrel.androidutils.AndroidNativeUtils";
  static constexpr const char* kUtilClass = "com.vantrel.androidutils.Util";
  // How long a toast stays, in unscaled seconds (Android's short toast).
  static constexpr double kToastSeconds = 2.0;

  static void Initialize() {}
  static void CheckFBPushOpen() {}
  static void SendToFacebookPushToken(const std::string&) {}
  static int GetMediaVolume() { return 0; }
  static std::string GetPackageName() { return ""; }

  static void SetTextToClipboard(const std::string& text);
  // A new toast takes the place of one still showing.
  static void ShowToast(const std::string& message);
  // The toast on screen, or nullptr.
  static engine::GameObject* CurrentToast();

  static void ResetClassState();

 private:
  inline static engine::WeakRef<engine::GameObject> toast;
};
