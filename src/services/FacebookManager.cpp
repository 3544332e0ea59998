/*
 * Links the player's social account: it starts the SDK, runs logins and logouts, and keeps the
 * access token for this run. CallFBLogin numbers each login and starts a timer. The SDK's answer
 * passes to LoginCallback only if its number is still the pending one. A successful answer goes on
 * to OnInitComplete, which stores the token, and then to the profile sync. The token is static,
 * while the login state belongs to the instance.
 */
#include "services/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "foundation/AndroidNativeUtils.h"
#include "foundation/Utils.h"
#include "platform/SocialLogin.h"
#include "platform/SocialSdk.h"
#include "services/ProfileSync.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

void ActivateApp() { platform::SocialSdk::ActivateApp(); }

int32_t UtcTimestamp() { return Utils::ConvertToTimestamp(engine::Clock::UtcNow()); }

}  // namespace

// A fresh link starts logged out, whatever an earlier one held, and starts
// the SDK, whose app-event log analytics sends into. The SDK's remembered
// login is not taken up here: only a login made in this run sets the token.
FacebookManager::FacebookManager() {
  fbAccessToken.reset();
  platform::SocialSdk::Init(&ActivateApp);
}

// Only the return to the foreground counts. An SDK that is not up yet is started again, with the
// activation as its callback, since activating needs a started SDK.
void FacebookManager::OnApplicationPause(bool pause) {
  if (pause) return;
  if (platform::SocialSdk::IsInitialized()) {
    ActivateApp();
  } else {
    platform::SocialSdk::Init(&ActivateApp);
  }
}

void FacebookManager::CallFBLogin(FacebookLoginFromWhere fbLoginWhere) {
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.fbLoginWhere = fbLoginWhere;
  box.permissionUserFriends = Permission_User_Friends;
  box.permissionAccessedBy = AppEventManager::GetPermissionAccessedBy::AcceptDialog;

  // Counting up before use keeps 0 free to mean no login. If login 2 is asked while 1 waits, an
  // answer to 1 no longer matches and is dropped.
  const uint32_t login = ++loginsAsked_;
  pendingLogin_ = login;
  timeout_.Stop();
  timeout_ = StartRoutine(LoginTimeout(login));
  // The SDK may answer after this object is gone, so the callback holds a weak reference and
  // checks it before touching a member.
  const engine::WeakRef<FacebookManager> self(this);
  platform::SocialLogin::Current().LogInWithReadPermissions({}, [self, login](const platform::SocialLoginResult& r) {
    FacebookManager* live = self.Get();
    if (live == nullptr) return;
    if (login != live->pendingLogin_) {
      engine::Log::Info("social: an answer to no login waiting was ignored");
      return;
    }
    live->LoginCallback(r);
  });
}

engine::Routine FacebookManager::LoginTimeout(uint32_t login) {
  co_await engine::WaitUnscaledSeconds{kLoginTimeoutSeconds};
  // The login was answered, replaced or logged out in the meantime, so the veil is no longer this
  // timer's concern. When the timer does act, pendingLogin_ stays set, which lets a late answer
  // still count.
  if (login != pendingLogin_) co_return;
  engine::Log::Info("social: the login got no answer in time; the veil is lifted");
  LowerVeil();
}

void FacebookManager::LoginCallback(const platform::SocialLoginResult& result) {
  // Cleared before anything else, so a second callback for the same login finds 0 and is ignored.
  pendingLogin_ = 0;
  timeout_.Stop();
  // The answer may hold the token: nothing of it goes to the log.
  if (!result.error.empty()) {
    engine::Log::Info("social: the login call failed");
    LowerVeil();
    return;
  }
  // Parsed without exceptions: unreadable text gives a discarded value, which is not an object,
  // and the checks on its keys are then skipped.
  const nlohmann::json answer = nlohmann::json::parse(result.rawResult, nullptr, false);
  const bool readable = answer.is_object();
  if (!readable) engine::Log::Info("social: the login answer does not read; the SDK's state decides");
  if (readable && (answer.contains("error_code") || answer.contains("error"))) {
    engine::Log::Info("social: the login was refused");
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, kLoginFailedTitle, kLoginFailedMessage);
    LowerVeil();
    return;
  }
  if (readable && answer.contains("cancelled")) {
    LowerVeil();
    return;
  }
  IsLogin = platform::SocialLogin::Current().IsLoggedIn();
  if (IsLogin) {
    AppEventManager::Instance()->startTimeAfterLogin = UtcTimestamp();
    // Must come before the profile sync, because it is what puts the new token into fbAccessToken.
    OnInitComplete();
    ProfileSync::AfterLogin();
  }
  LowerVeil();
}

void FacebookManager::OnInitComplete() {
  const platform::SocialLogin& sdk = platform::SocialLogin::Current();
  IsLogin = sdk.IsLoggedIn();
  AppEventManager::m_TempBox.dateTimeLoadGame = engine::Clock::Now();
  if (IsLogin) {
    AppEventManager::Instance()->startTimeAfterLogin = UtcTimestamp();
    const auto token = sdk.CurrentAccessToken();
    if (token && !token->tokenString.empty()) {
      // An empty token string is treated like no token, so a set fbAccessToken always has text in
      // it.
      fbAccessToken = token->tokenString;
    } else {
      fbAccessToken.reset();
    }
  } else {
    CallFBLogin(FacebookLoginFromWhere::ETC);
  }
  AndroidNativeUtils::CheckFBPushOpen();
}

void FacebookManager::CallFBLogout() {
  platform::SocialLogin::Current().LogOut();
  IsLogin = false;
  IsInitTrying = false;
  Permission_Publish_Actions = false;
  Permission_User_Friends = false;
  fbAccessToken.reset();
  // A login still waiting ends unanswered.
  pendingLogin_ = 0;
  timeout_.Stop();
}

void FacebookManager::LowerVeil() {
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
}

void FacebookManager::ResetClassState() { fbAccessToken.reset(); }
