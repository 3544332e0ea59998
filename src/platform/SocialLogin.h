#pragma once
// The social network's login, the other half of the SDK whose app-event log
// is SocialSdk. No such SDK is linked on this machine: the one in use is the
// local stand-in (LocalSocialLogin), unless a test or a port sets another.
//
// A login's end comes back through its callback on the main thread, like
// the SDK's: possibly much later, possibly never, and a careless SDK may
// call it twice or call an old one again. Callers keep their own count of
// what they asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"

namespace platform {

// The end of a login as the SDK reports it: an error text when the call
// itself failed, else the raw JSON answer ("cancelled", "error" or
// "error_code" among its keys when it did not log in).
struct SocialLoginResult {
  std::string error;
  std::string rawResult;
};

// The current login's access token. Its text is a secret: it goes to the
// game server in a request's fields and nowhere else.
struct SocialAccessToken {
  std::string tokenString;
  std::string userId;
};

class SocialLogin {
 public:
  using Callback = std::function<void(const SocialLoginResult&)>;

  virtual ~SocialLogin() = default;

  // Asks the player to log in, granting these read permissions (none: the
  // network's default set).
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) = 0;
  virtual void LogOut() = 0;
  virtual bool IsLoggedIn() const = 0;
  // Nothing while logged out.
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;

  // The login in use: the one set, else the local stand-in.
  static SocialLogin& Current();
  // Puts another in use (nullptr: the local stand-in again).
  static void SetCurrent(std::unique_ptr<SocialLogin> login);

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SocialLogin", &ResetClassState};
};

}  // namespace platform
