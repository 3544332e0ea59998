#include "platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/HttpRequest.h"

namespace platform {

namespace {

// The hand-over between the main thread and the worker: the only state the
// two share, always under `mutex`. A job is in `todo`, being run by the
// worker (`running`), or in `done`; whoever holds it alone touches it.
struct Worker {
  std::mutex mutex;
  std::condition_variable jobWaiting;
  std::condition_variable jobDone;
  std::deque<std::unique_ptr<BackgroundJob>> todo;
  std::deque<std::unique_ptr<BackgroundJob>> done;
  bool running = false;
  std::thread thread;

  void Loop() {
    for (;;) {
      std::unique_ptr<BackgroundJob> job;
      {
        std::unique_lock lock(mutex);
        jobWaiting.wait(lock, [this] { return !todo.empty(); });
        job = std::move(todo.front());
        todo.pop_front();
        running = true;
      }
      job->Run();
      {
        std::lock_guard lock(mutex);
        done.push_back(std::move(job));
        running = false;
      }
      jobDone.notify_all();
    }
  }
};

struct ClientState {
  CURLM* multi = nullptr;
  std::vector<HttpRequest*> active;  // in the order they were sent
  // Main thread only: jobs handed over whose Done has not run, and how many
  // AbortAlls there were (one called from a Done drops the jobs after it).
  int jobsOutstanding = 0;
  uint64_t abortCount = 0;
  // Started at the first job; never stopped, like the state it lives in.
  std::unique_ptr<Worker> worker;
};

ClientState& S() {
  // Never destroyed: requests torn down at exit may still remove themselves.
  static ClientState* s = new ClientState;
  return *s;
}

struct UrlParts {
  std::string scheme;
  std::string host;
};

bool Split(const std::string& url, UrlParts* parts) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  char* host = nullptr;
  ok = ok && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  ok = ok && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  if (ok) {
    parts->scheme = scheme;
    parts->host = host;
    for (char& c : parts->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : parts->host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

}  // namespace

void* HttpClient::Multi() {
  ClientState& s = S();
  if (s.multi == nullptr) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s.multi = curl_multi_init();
  }
  return s.multi;
}

void HttpClient::Add(HttpRequest* request) { S().active.push_back(request); }

void HttpClient::Remove(HttpRequest* request) { std::erase(S().active, request); }

int HttpClient::ActiveCount() { return static_cast<int>(S().active.size()) + S().jobsOutstanding; }

void HttpClient::RunInBackground(std::unique_ptr<BackgroundJob> job) {
  ClientState& s = S();
  if (!s.worker) {
    s.worker = std::make_unique<Worker>();
    Worker* w = s.worker.get();
    s.worker->thread = std::thread([w] { w->Loop(); });
  }
  s.jobsOutstanding += 1;
  {
    std::lock_guard lock(s.worker->mutex);
    s.worker->todo.push_back(std::move(job));
  }
  s.worker->jobWaiting.notify_one();
}

namespace {

void RunFinishedJobs(ClientState& s) {
  if (!s.worker || s.jobsOutstanding == 0) return;
  std::deque<std::unique_ptr<BackgroundJob>> finished;
  {
    std::lock_guard lock(s.worker->mutex);
    finished.swap(s.worker->done);
  }
  // A Done may hand over new jobs or abort everything: it works on its own list.
  const uint64_t aborts = s.abortCount;
  for (std::unique_ptr<BackgroundJob>& job : finished) {
    if (s.abortCount == aborts) {
      s.jobsOutstanding -= 1;
      job->Done();
    }
    job.reset();
  }
}

}  // namespace

void HttpClient::Update() {
  ClientState& s = S();
  RunFinishedJobs(s);
  if (s.multi == nullptr || s.active.empty()) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message dies with its handle, so take what is needed first.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(s.active.begin(), s.active.end(),
                           [easy](const HttpRequest* r) { return r->easy_ == easy; });
    if (it != s.active.end()) (*it)->Finish(static_cast<int>(code));
  }
  // Ending a request takes it off the list, so walk a copy.
  const auto now = std::chrono::steady_clock::now();
  const std::vector<HttpRequest*> snapshot = s.active;
  for (HttpRequest* r : snapshot)
    if (std::find(s.active.begin(), s.active.end(), r) != s.active.end()) r->CheckProgress(now);
}

void HttpClient::WaitForActivity(double maxSeconds) {
  ClientState& s = S();
  if (maxSeconds <= 0) return;
  if (s.jobsOutstanding > 0) {
    // A job is due first: wake when one is done.
    std::unique_lock lock(s.worker->mutex);
    s.worker->jobDone.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                               [&s] { return !s.worker->done.empty(); });
    return;
  }
  if (s.multi == nullptr || s.active.empty()) return;
  int fds = 0;
  curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(maxSeconds * 1000.0), &fds);
}

bool HttpClient::IsAllowedUrl(const std::string& url, std::string* why) {
  UrlParts parts;
  if (!Split(url, &parts) || parts.host.empty()) {
    if (why != nullptr) *why = "not a web address";
    return false;
  }
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http" && IsLoopbackHost(parts.host)) return true;
  if (why != nullptr)
    *why = parts.scheme == "http" ? "plain http to " + parts.host + " (only https leaves this machine)"
                                  : "scheme " + parts.scheme + " is not http or https";
  return false;
}

bool HttpClient::IsLoopbackUrl(const std::string& url) {
  UrlParts parts;
  return Split(url, &parts) && IsLoopbackHost(parts.host);
}

void HttpClient::AbortAll() {
  ClientState& s = S();
  // Abort removes the request from the list, so walk a copy.
  const std::vector<HttpRequest*> snapshot = s.active;
  for (HttpRequest* r : snapshot) r->Abort();
  if (!s.worker) return;
  std::deque<std::unique_ptr<BackgroundJob>> dropped;
  {
    std::unique_lock lock(s.worker->mutex);
    dropped.swap(s.worker->todo);
    s.worker->jobDone.wait(lock, [&s] { return !s.worker->running; });
    for (auto& job : s.worker->done) dropped.push_back(std::move(job));
    s.worker->done.clear();
  }
  s.jobsOutstanding = 0;
  s.abortCount += 1;
  dropped.clear();  // on the main thread, outside the lock
}

}  // namespace platform
