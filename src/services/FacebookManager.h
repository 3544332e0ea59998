#pragma once
// The player's social account link. Its creation starts the social network
// SDK (platform::SocialSdk), whose local stand-in has no login: a login ends
// at once, granted only when `loginGranted` is set, and every end of a login
// lowers the UI root's loading veil, as the SDK's answer would. The access token of the current login goes into every
// game-server request once the server link reads it.
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/MonoSingleton.h"
#include "services/AppEventManager.h"

class FacebookManager : public MonoSingleton<FacebookManager> {
 public:
  using FacebookLoginFromWhere = AppEventManager::FacebookLoginFromWhere;

  // The access token of the current login; empty while logged out.
  inline static std::string fbAccessToken;
  // Whether the next login is granted (there is no SDK to ask).
  inline static bool loginGranted = false;
  // Where each login of the run was started, in order.
  inline static std::vector<FacebookLoginFromWhere> loginsStarted;

  bool IsLogin = false;
  bool IsInitTrying = false;

  FacebookManager();

  void CallFBLogin(FacebookLoginFromWhere fbLoginWhere);
  void CallFBLogout();

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"FacebookManager", &ResetClassState};

 private:
  void LoginCallback(bool loggedIn);
};
