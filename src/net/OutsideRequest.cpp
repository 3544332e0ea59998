/*
 * Sends a GET or form post and hands back a shared answer that a routine fills in later. Both
 * entry points go through Start, which sends first and then leaves Await on the scheduler. Callers
 * poll `came`; empty `bytes` at that point means failure.
 */
#include "net/OutsideRequest.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "net/NetworkManager.h"
#include "platform/HttpRequest.h"

namespace {

// Parameters are by value so the suspended routine keeps the request and answer alive after Start
// returns.
engine::Routine Await(std::shared_ptr<platform::HttpRequest> request, double timeoutSeconds,
                      std::shared_ptr<OutsideRequest::Answer> answer) {
  // With a timeout of 5, a routine first run at 100 gives up at 105.
  const double deadline = engine::Time::UnscaledTime() + timeoutSeconds;
  // Named, not written inline: see WaitUntil about by-value captures.
  auto endedOrLate = [request, deadline] { return request->IsDone() || engine::Time::UnscaledTime() >= deadline; };
  co_await engine::WaitUntil{endedOrLate};
  // An end seen on the very frame of the deadline still counts as an answer.
  if (!request->IsDone()) {
    request->Abort();
    engine::Log::Info("outside request timed out");
    answer->came = true;
    co_return;
  }
  const long status = request->StatusCode();
  // Finishing is not enough: a 404 arrives as a finished request too, and leaves `bytes` empty.
  if (request->State() != platform::HttpRequestState::Finished || status < 200 || status > 299) {
    engine::Log::Info("outside request failed: status " + std::to_string(status) + " " + request->ErrorText());
    answer->came = true;
    co_return;
  }
  // Bytes are stored before `came` is set, so the flag marks a complete answer.
  answer->bytes = request->TakeResponseBytes();
  answer->came = true;
}

std::shared_ptr<OutsideRequest::Answer> Start(std::shared_ptr<platform::HttpRequest> request, double timeoutSeconds) {
  // The library's own limits only back up the frame-counted one.
  request->SetConnectTimeout(timeoutSeconds);
  request->SetTimeout(NetworkManager::kTotalTimeCap);
  request->Send();
  // The manager steps the HTTP client each frame.
  NetworkManager::Instance();
  auto answer = std::make_shared<OutsideRequest::Answer>();
  engine::Scheduler::Shared().Start(Await(std::move(request), timeoutSeconds, answer));
  return answer;
}

}  // namespace

std::shared_ptr<OutsideRequest::Answer> OutsideRequest::PostForm(const std::string& url, platform::WebForm form,
                                                                 double timeoutSeconds) {
  return Start(platform::HttpRequest::PostForm(url, std::move(form)), timeoutSeconds);
}

std::shared_ptr<OutsideRequest::Answer> OutsideRequest::Get(const std::string& url, double timeoutSeconds) {
  return Start(platform::HttpRequest::Get(url), timeoutSeconds);
}
