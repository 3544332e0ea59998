/*
 * Plays the social network's login locally. A login request keeps its callback in last_, then
 * either takes the next scripted answer and has a routine deliver it a frame later, or puts up a
 * sheet whose buttons answer on the tap. Both ways go through Finish, which sets the token before
 * the callback runs. The login in use and the local one live in one shared State.
 */
#include "platform/LocalSocialLogin.h"

#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "platform/StandInSheet.h"

namespace platform {

namespace {

// While current is null, local is the login in use. It is made with the State, so Shared() has an
// object to return even while another login is set.
struct State {
  std::unique_ptr<SocialLogin> current;
  std::unique_ptr<LocalSocialLogin> local = std::make_unique<LocalSocialLogin>();
};

State& S() {
  static State state;
  return state;
}

constexpr engine::Color kInk{0.3f, 0.16f, 0.1f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

engine::Button* SheetButton(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                            const std::string& colour, const std::string& caption, std::function<void()> onClick) {
  return StandInSheet::Button(name, parent, at, {480, 96}, "ui/button/" + colour, "<b>" + caption + "</b>", 30,
                              std::move(onClick));
}

// Takes its arguments by value because the coroutine resumes after its caller has returned.
// Waiting before each call keeps the first answer out of the login call itself and puts a second
// one a frame later.
engine::Routine Deliver(SocialLogin::Callback done, SocialLoginResult result, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::NextFrame{};
    done(result);
  }
}

}  // namespace

SocialLogin& SocialLogin::Current() {
  State& state = S();
  if (state.current) return *state.current;
  return *state.local;
}

void SocialLogin::SetCurrent(std::unique_ptr<SocialLogin> login) { S().current = std::move(login); }

void SocialLogin::ResetClassState() { S() = State{}; }

LocalSocialLogin& LocalSocialLogin::Shared() { return *S().local; }

void LocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) {
  asked_.push_back(permissions);
  last_ = std::move(done);
  // A sheet still up belongs to a login that is now replaced: it ends unanswered.
  CloseSheet();
  if (script_.empty()) {
    ShowSheet();
    return;
  }
  const Answer answer = script_.front();
  script_.pop_front();
  // last_ stays set, so AnswerUnasked can still end this login by hand.
  if (answer == Answer::Hang) return;
  AnswerLater(answer, answer == Answer::Twice ? 2 : 1);
}

void LocalSocialLogin::LogOut() { token_.reset(); }

void LocalSocialLogin::AnswerUnasked(Answer answer) {
  if (answer == Answer::Hang || !last_) return;
  AnswerLater(answer, answer == Answer::Twice ? 2 : 1);
}

void LocalSocialLogin::StartLoggedIn() { Finish(Answer::Success); }

SocialLoginResult LocalSocialLogin::Finish(Answer answer) {
  switch (answer) {
    case Answer::Success:
    case Answer::Twice:
      // Counted before use: the first login gets the token local-test-player-1 and the user id
      // 1000000000000001. StartLoggedIn counts as well, so a login after it gets the next number.
      ++logins_;
      token_ = SocialAccessToken{"local-test-player-" + std::to_string(logins_),
                                 std::to_string(1000000000000000LL + logins_)};
      return {"", "{\"user_id\":\"" + token_->userId + "\",\"granted_permissions\":[\"public_profile\"]}"};
    case Answer::Cancel:
      return {"", "{\"cancelled\":true}"};
    case Answer::Failure:
      return {"", "{\"error\":\"the test network refused the login\",\"error_code\":190}"};
    case Answer::CallError:
    case Answer::Hang:
      break;
  }
  return {"the test network could not be reached", ""};
}

void LocalSocialLogin::AnswerLater(Answer answer, int times) {
  // Finish runs once, right here, so the token changes before the callback hears of it and both
  // calls of Twice report the same login. The routine holds its own copy of last_, which a later
  // login does not replace.
  engine::Scheduler::Shared().Start(Deliver(last_, Finish(answer), times));
}

void LocalSocialLogin::AnswerFromSheet(Answer answer) {
  CloseSheet();
  if (last_) last_(Finish(answer));
}

void LocalSocialLogin::CloseSheet() {
  if (engine::GameObject* sheet = sheet_.Get()) engine::GameObject::Destroy(sheet);
  sheet_.Reset();
}

// In the never-unloaded scene, over everything, with a dimmer that takes
// every tap outside the panel: the SDK's own login screen would cover the game.
void LocalSocialLogin::ShowSheet() {
  engine::GameObject* root = StandInSheet::Root(kSheetName, kSheetSortingOrder);

  engine::GameObject* panel = StandInSheet::Box("Panel", root, {0, 0}, {560, 470});
  panel->AddComponent<engine::Image>("ui/panel");
  engine::GameObject* ribbon = StandInSheet::Box("Title", panel, {0, 200}, {420, 84});
  ribbon->AddComponent<engine::Image>("ui/button/blue")->raycastTarget = false;
  StandInSheet::Label(ribbon, "<b>Social login</b>", 36, kWhite);
  StandInSheet::Label(StandInSheet::Box("Message", panel, {0, 95}, {500, 90}),
                      "A local stand-in: no account leaves this machine.", 26, kInk);
  SheetButton(kLogInButton, panel, {0, -20}, "green", "Log in as a test player",
              [this] { AnswerFromSheet(Answer::Success); });
  SheetButton(kCancelButton, panel, {0, -140}, "red", "Cancel", [this] { AnswerFromSheet(Answer::Cancel); });
  sheet_ = root;
}

}  // namespace platform
