#include "net/NetworkManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "foundation/IRVManager.h"
#include "foundation/Utils.h"
#include "foundation/ZorbleGameSettings.h"
#include "net/EditorKey.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/ReachabilityStatus.h"
#include "engine/ResetRegistry.h"

NetworkManager::Hooks NetworkManager::hooks;

namespace {

// Enough of an unpack failure's reason to tell what went wrong.
constexpr size_t kMaxReasonBytes = 160;

using DropNotices = std::map<int, std::function<void()>>;

// A drop notice runs at the end of the frame, clear of the transport's own steps.
void TellDropped(std::function<void()> notice) {
  if (notice) engine::Engine::AtEndOfFrame(std::move(notice));
}

// One answer unpacked on the worker, then completed on the main thread
// unless its manager is gone or cancelled every wait since.
class AnswerJob : public platform::BackgroundJob {
 public:
  AnswerJob(std::unique_ptr<WebCommandBase> command, std::vector<uint8_t> body, std::weak_ptr<uint64_t> cancelCount,
            uint64_t cancelCountAtStart, std::weak_ptr<DropNotices> notices)
      : command_(std::move(command)),
        body_(std::move(body)),
        cancelCount_(std::move(cancelCount)),
        cancelCountAtStart_(cancelCountAtStart),
        notices_(std::move(notices)) {}

  void Run() override {
    if (command_->IsRetComressed)
      command_->SetResponseByteData(std::move(body_));
    else
      command_->SetResponseStringData(std::string(body_.begin(), body_.end()));
    body_ = std::vector<uint8_t>();
  }

  void Done() override {
    const std::shared_ptr<uint64_t> count = cancelCount_.lock();
    if (!count || *count != cancelCountAtStart_) return;
    // The reason may quote the answer (a reader's message): escaped and cut like any text from outside.
    if (!command_->UnpackFailure.empty()) {
      engine::Log::Debug("net " + command_->Path() + ": unreadable answer: " +
                         engine::OutsideText(command_->UnpackFailure, kMaxReasonBytes));
    }
    std::function<void()> notice;
    if (const std::shared_ptr<DropNotices> notices = notices_.lock()) {
      if (const auto it = notices->find(command_->CommandKey); it != notices->end()) {
        notice = std::move(it->second);
        notices->erase(it);
      }
    }
    if (!command_->Complete()) TellDropped(std::move(notice));
  }

 private:
  std::unique_ptr<WebCommandBase> command_;
  std::vector<uint8_t> body_;
  std::weak_ptr<uint64_t> cancelCount_;
  uint64_t cancelCountAtStart_;
  std::weak_ptr<DropNotices> notices_;
};

const char* StateName(platform::HttpRequestState s) {
  switch (s) {
    case platform::HttpRequestState::Initial: return "Initial";
    case platform::HttpRequestState::Queued: return "Queued";
    case platform::HttpRequestState::Processing: return "Processing";
    case platform::HttpRequestState::Finished: return "Finished";
    case platform::HttpRequestState::Error: return "Error";
    case platform::HttpRequestState::Aborted: return "Aborted";
    case platform::HttpRequestState::ConnectionTimedOut: return "ConnectionTimedOut";
    case platform::HttpRequestState::TimedOut: return "TimedOut";
  }
  return "?";
}

}  // namespace

NetworkManager::NetworkManager() {
  const std::string server = ZorbleGameSettings::GameServerURL();
  strURLLists = {server, server};
  MapToolURL = server;
}

void NetworkManager::Start() {
  if (URL.empty()) ChooseURL();
}

void NetworkManager::Update() { platform::HttpClient::Update(); }

const std::string& NetworkManager::GameURL() {
  if (URL.empty()) ChooseURL();
  return URL;
}

void NetworkManager::ChooseURL() {
  URL = strURLLists[static_cast<size_t>(ConnectURL)];
  std::string why;
  if (URL.empty())
    engine::Log::Error("no game-server address in the settings (GameServerURL)");
  else if (!platform::HttpClient::IsAllowedUrl(URL, &why))
    engine::Log::Error("game-server address refused: " + why + "; every command will fail");
}

int NetworkManager::CurrentNetStatus() {
  return hooks.currentNetStatus ? hooks.currentNetStatus() : static_cast<int>(platform::ReachabilityStatus::Offline);
}

void NetworkManager::CancelAll() {
  IsConnecting = false;
  *cancelCount_ += 1;
  StopAllRoutines();
  DropNotices dropped = std::exchange(*dropNotices_, {});
  for (auto& [key, notice] : dropped) TellDropped(std::move(notice));
}

void NetworkManager::PushWebCommand(std::unique_ptr<WebCommandBase> command) {
  if (!command) return;
  if (CurrentNetStatus() == static_cast<int>(platform::ReachabilityStatus::Offline)) {
    engine::Log::Debug("net " + command->Path() + ": dropped, offline");
    CancelAll();
    TellDropped(std::move(command->OnDropped));
    return;
  }
  command->Pack();
  std::shared_ptr<platform::HttpRequest> request;
  if (command->requestBodyJson) {
    request = platform::HttpRequest::PostBody(command->URL, command->RequestString);
    request->SetHeader("Content-Type", "application/json");
    request->SetHeader("Content-Length", std::to_string(command->RequestString.size()));
  } else {
    request = platform::HttpRequest::PostForm(command->URL, Utils::JsonToWWWForm(command->RequestString));
  }
  // The editor key belongs to the development server on this machine: it
  // goes to no other host.
  if (command->editorCommand && platform::HttpClient::IsLoopbackUrl(command->URL)) {
    if (std::optional<std::string> key = EditorKey::Read()) request->SetHeader(EditorKey::kHeader, *key);
  }
  request->SetConnectTimeout(command->TimeOut);
  request->SetStallTimeout(command->TimeOut);
  request->SetTimeout(totalTimeCap);
  // A compressed answer is gunzipped by the command itself, from the bytes as sent.
  if (command->IsRetComressed) request->SetDecodeContent(false);
  if (command->OnDropped) (*dropNotices_)[command->CommandKey] = std::move(command->OnDropped);
  StartRoutine(WaitForRequest(std::move(command), std::move(request)));
}

void NetworkManager::StartNetwork(std::unique_ptr<WebCommandBase> command) {
  IsConnecting = true;
  PushWebCommand(std::move(command));
}

void NetworkManager::StopNetwork(const std::string& /*message*/, const WebCommandBase* /*command*/,
                                 bool /*showErrorPopup*/) {
  CancelAll();
}

engine::Routine NetworkManager::WaitForRequest(std::unique_ptr<WebCommandBase> command,
                                               std::shared_ptr<platform::HttpRequest> request) {
  request->Send();
  // The wait holds the request weakly: a cancelled routine drops its transfer at
  // once. A named awaiter: gcc 12 destroys a temporary one twice.
  engine::WaitUntil ended{[weak = std::weak_ptr<platform::HttpRequest>(request)] {
    const auto r = weak.lock();
    return !r || r->IsDone();
  }};
  co_await ended;
  const platform::HttpRequestState state = request->State();
  if (state != platform::HttpRequestState::Finished) {
    engine::Log::Warning("net " + command->Path() + ": " + StateName(state) + " (" + request->ErrorText() + ")");
    CancelAll();
    co_return;
  }
  // The status code is not looked at: an error page is unpacked like any answer.
  engine::Log::Debug("net " + command->Path() + ": Finished, HTTP " + std::to_string(request->StatusCode()));
  platform::HttpClient::RunInBackground(
      std::make_unique<AnswerJob>(std::move(command), request->TakeResponseBytes(), cancelCount_, *cancelCount_,
                                  dropNotices_));
}

int NetworkManager::ReachabilityStatus() { return IRVManager::CurrentNetStatus(); }

void NetworkManager::ResetForTests() { hooks = Hooks{}; }
static const engine::ClassStateReset kClassStateReset{"NetworkManager", &NetworkManager::ResetForTests};

namespace {

engine::Routine AwaitText(std::shared_ptr<platform::HttpRequest> request,
                          std::function<void(std::optional<std::string>)> done) {
  // Named, not written inline: see WaitUntil about by-value captures.
  auto finished = [request] { return request->IsDone(); };
  co_await engine::WaitUntil{finished};
  if (request->State() == platform::HttpRequestState::Finished) {
    done(request->ResponseText());
  } else {
    engine::Log::Info("text download failed: " + request->ErrorText());
    done(std::nullopt);
  }
}

}  // namespace

void NetworkManager::GetText(const std::string& url, std::function<void(std::optional<std::string>)> done) {
  std::shared_ptr<platform::HttpRequest> request = platform::HttpRequest::Get(url);
  request->SetConnectTimeout(WebCommandBase::DefaultTimeout);
  request->SetStallTimeout(WebCommandBase::DefaultTimeout);
  request->SetTimeout(kTotalTimeCap);
  request->Send();
  // The manager steps the HTTP client each frame and hosts the wait.
  Instance();
  engine::Scheduler::Shared().Start(AwaitText(std::move(request), std::move(done)));
}
