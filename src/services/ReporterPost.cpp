/*
 * Sends a report as a single routine: wait for the first network reading, check the network, post,
 * wait for the end, call `done` once. The waits give control back to the frame loop, so the caller
 * is not blocked. ServiceUrl builds the address beforehand and Post does not check it for "".
 */
#include "services/ReporterPost.h"

#include <memory>

#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/IRVManager.h"
#include "net/NetworkManager.h"
#include "platform/HttpRequest.h"
#include "platform/ReachabilityStatus.h"

std::string ReporterPost::ServiceUrl(const char* setting, const char* path) {
  // A base of "host//" with the path "/log" gives "host/log"; a base of slashes alone ends up
  // empty and gives "".
  std::string base = GameSettingsFile::GetString(setting);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? "" : base + path;
}

bool ReporterPost::Reachable() {
  return NetworkManager::CurrentNetStatus() != static_cast<int>(platform::ReachabilityStatus::Offline);
}

engine::Routine ReporterPost::Post(std::string url, std::string body, Headers headers, Done done) {
  // At start-up the monitor takes its first reading in the frame's start
  // walk; until then the device reads as offline.
  if (!IRVManager::IsFirstReadingTaken()) {
    const double giveUpAt = engine::Time::UnscaledTime() + kStallSeconds;
    auto read = [giveUpAt] { return IRVManager::IsFirstReadingTaken() || engine::Time::UnscaledTime() >= giveUpAt; };
    co_await engine::WaitUntil{read};
  }
  if (!Reachable()) {
    if (done) done(false, kNotReachable);
    co_return;
  }
  std::shared_ptr<platform::HttpRequest> request = platform::HttpRequest::PostBody(std::move(url), std::move(body));
  for (auto& [name, value] : headers) request->SetHeader(std::move(name), std::move(value));
  request->SetConnectTimeout(kStallSeconds);
  request->SetStallTimeout(kStallSeconds);
  request->SetTimeout(kTotalSeconds);
  request->Send();
  // The game-server link steps the HTTP client every frame.
  NetworkManager::Instance();
  // The lambda holds its own share of the request.
  auto finished = [request] { return request->IsDone(); };
  co_await engine::WaitUntil{finished};
  // Both tests are needed: a finished request with status 204 is a success, one with 404 calls
  // `done` with false and "404".
  const bool ok = request->State() == platform::HttpRequestState::Finished && request->StatusCode() >= 200 &&
                  request->StatusCode() < 300;
  if (!done) co_return;
  if (ok)
    done(true, request->ResponseText());
  else
    done(false, std::to_string(request->StatusCode()));
}
