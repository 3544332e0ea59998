#pragma once
// The player's social account link, over the social network SDK (its
// app-event log platform::SocialSdk, its login platform::SocialLogin).
// Its creation starts the SDK; the settings popup logs in and out through
// it. The access token of a login made in this run goes into every
// game-server request (NetCommonData's hook) and nowhere else: it is never
// logged, put in an address or shown.
//
// A login ends once: the link answers only the first end of the login it
// asked last, so an SDK that calls back twice, late or unasked changes
// nothing. Every end lowers the loading veil the settings popup raised, and
// so does the time-out when the SDK never answers (a later first answer
// still counts).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "services/AppEventManager.h"

namespace platform {
struct SocialLoginResult;
}

class FacebookManager : public MonoSingleton<FacebookManager> {
 public:
  using FacebookLoginFromWhere = AppEventManager::FacebookLoginFromWhere;

  // Unscaled seconds a login may take before the veil is lifted.
  static constexpr double kLoginTimeoutSeconds = 60.0;
  static constexpr const char* kLoginFailedTitle = "Error";
  static constexpr const char* kLoginFailedMessage = "Facebook login failed";

  // The access token of the current login; nothing while logged out, and
  // nothing for the SDK's remembered login of an earlier run.
  inline static std::optional<std::string> fbAccessToken;

  bool IsLogin = false;
  bool IsInitTrying = false;
  bool Permission_Publish_Actions = false;
  bool Permission_User_Friends = false;

  FacebookManager();

  void OnApplicationPause(bool pause) override;

  void CallFBLogin(FacebookLoginFromWhere fbLoginWhere);
  void CallFBLogout();
  void OnInitComplete();

  // A login was asked and has not ended yet.
  bool IsLoginPending() const { return pendingLogin_ != 0; }

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"FacebookManager", &ResetClassState};

 private:
  void LoginCallback(const platform::SocialLoginResult& result);
  engine::Routine LoginTimeout(uint32_t login);
  static void LowerVeil();

  // Numbers the logins asked; pendingLogin_ is the one still waiting, 0 for none.
  uint32_t loginsAsked_ = 0;
  uint32_t pendingLogin_ = 0;
  engine::RoutineHandle timeout_;
};
