#include "services/FacebookManager.h"

#include "platform/SocialSdk.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kStandInToken = "local-stand-in-token";
}  // namespace

// A fresh link starts logged out, whatever an earlier one held, and starts
// the SDK, whose app-event log analytics sends into.
FacebookManager::FacebookManager() {
  fbAccessToken.clear();
  platform::SocialSdk::Init();
}

void FacebookManager::CallFBLogin(FacebookLoginFromWhere fbLoginWhere) {
  loginsStarted.push_back(fbLoginWhere);
  LoginCallback(loginGranted);
}

void FacebookManager::LoginCallback(bool loggedIn) {
  IsLogin = loggedIn;
  if (loggedIn) fbAccessToken = kStandInToken;
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
}

void FacebookManager::CallFBLogout() {
  IsLogin = false;
  IsInitTrying = false;
  fbAccessToken.clear();
}

void FacebookManager::ResetClassState() {
  fbAccessToken.clear();
  loginGranted = false;
  loginsStarted.clear();
}
