#include "platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/HttpRequest.h"

namespace platform {

namespace {

struct ClientState {
  CURLM* multi = nullptr;
  std::vector<HttpRequest*> active;  // in the order they were sent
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

int HttpClient::ActiveCount() { return static_cast<int>(S().active.size()); }

void HttpClient::Update() {
  ClientState& s = S();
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
}

void HttpClient::WaitForActivity(double maxSeconds) {
  ClientState& s = S();
  if (s.multi == nullptr || s.active.empty() || maxSeconds <= 0) return;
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
  // Abort removes the request from the list, so walk a copy.
  const std::vector<HttpRequest*> snapshot = S().active;
  for (HttpRequest* r : snapshot) r->Abort();
}

}  // namespace platform
