#pragma once
// The social login this machine runs: a small sheet drawn in code over the
// game ("Log in as a test player" / "Cancel") answers a login when the
// player taps it. A test scripts each next login instead: it ends, a frame
// later, as scripted, or never, or twice; and a test can make the stand-in
// call back a login nobody asked for.
//
// Its logins live in memory only: every run starts logged out, unless a
// test starts it with the login an earlier run left behind. A login's token
// is made up per login ("local-test-player-<n>"), so tests can tell them apart.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/SocialLogin.h"

namespace engine {
class GameObject;
}

namespace platform {

class LocalSocialLogin : public SocialLogin {
 public:
  enum class Answer {
    Success,    // logged in as the test player
    Cancel,     // the player backed out
    Failure,    // the network refused the login ("error" in the answer)
    CallError,  // the call itself failed (an error text, no answer)
    Hang,       // never answers
    Twice,      // logs in, then reports the same end again a frame later
  };

  static constexpr const char* kSheetName = "SocialLoginSheet";
  static constexpr const char* kLogInButton = "ButtonLogInTestPlayer";
  static constexpr const char* kCancelButton = "ButtonCancel";
  // Over the popups and the loading veil.
  static constexpr int kSheetSortingOrder = 20000;

  // The stand-in behind SocialLogin::Current() when no other is set.
  static LocalSocialLogin& Shared();

  void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
  void LogOut() override;
  bool IsLoggedIn() const override { return token_.has_value(); }
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }

  // How the next logins end, in order; a login with no script left shows the sheet.
  void ScriptNext(Answer answer) { script_.push_back(answer); }
  // Calls the last login's callback once more with this end, though nobody asked.
  void AnswerUnasked(Answer answer);
  // As if an earlier run had logged in and the SDK remembered it.
  void StartLoggedIn();

  // The sheet while it is up, else nullptr.
  engine::GameObject* Sheet() const { return sheet_.Get(); }
  // The permission lists of the logins asked, in order.
  const std::vector<std::vector<std::string>>& LoginsAsked() const { return asked_; }

 private:
  SocialLoginResult Finish(Answer answer);
  void AnswerLater(Answer answer, int times);
  void ShowSheet();
  void CloseSheet();
  void AnswerFromSheet(Answer answer);

  std::optional<SocialAccessToken> token_;
  int32_t logins_ = 0;
  std::deque<Answer> script_;
  std::vector<std::vector<std::string>> asked_;
  Callback last_;
  engine::WeakRef<engine::GameObject> sheet_;
};

}  // namespace platform
