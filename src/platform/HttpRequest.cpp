#include "platform/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Log.h"
#include "platform/HttpClient.h"

namespace platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendEncoded(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
}

long Millis(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  return std::shared_ptr<HttpRequest>(new HttpRequest(Kind::Get, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, WebForm form) {
  std::shared_ptr<HttpRequest> r(new HttpRequest(Kind::Form, std::move(url)));
  r->form_ = std::move(form);
  return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostBody(std::string url, std::string body) {
  std::shared_ptr<HttpRequest> r(new HttpRequest(Kind::Body, std::move(url)));
  r->requestBody_ = std::move(body);
  return r;
}

HttpRequest::HttpRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

HttpRequest::~HttpRequest() { Release(); }

void HttpRequest::SetHeader(std::string name, std::string value) {
  std::erase_if(headers_, [&](const auto& h) { return SameName(h.first, name); });
  headers_.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetTimeout(double seconds) { timeout_ = seconds; }
void HttpRequest::SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
void HttpRequest::SetDecodeContent(bool decode) { decode_ = decode; }

bool HttpRequest::IsDone() const {
  return state_ != HttpRequestState::Initial && state_ != HttpRequestState::Queued &&
         state_ != HttpRequestState::Processing;
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
    if (SameName(it->first, name)) return it->second;
  return std::nullopt;
}

bool HttpRequest::NeedsMultipart(const WebForm& form) {
  return std::any_of(form.Fields().begin(), form.Fields().end(),
                     [](const WebForm::Field& f) { return CharacterCount(f.value) > kMultipartThreshold; });
}

std::string HttpRequest::UrlEncode(const WebForm& form) {
  std::string out;
  for (const WebForm::Field& f : form.Fields()) {
    if (!out.empty()) out.push_back('&');
    AppendEncoded(out, f.name);
    out.push_back('=');
    AppendEncoded(out, f.value);
  }
  return out;
}

void HttpRequest::Send() {
  if (state_ != HttpRequestState::Initial) return;
  std::string why;
  if (!HttpClient::IsAllowedUrl(url_, &why)) {
    engine::Log::Warning("HTTP request refused: " + why);
    End(HttpRequestState::Error, "refused: " + why);
    return;
  }
  easy_ = curl_easy_init();
  if (easy_ == nullptr) {
    End(HttpRequestState::Error, "could not make a transfer");
    return;
  }
  Configure();
  if (curl_multi_add_handle(static_cast<CURLM*>(HttpClient::Multi()), static_cast<CURL*>(easy_)) != CURLM_OK) {
    Release();
    End(HttpRequestState::Error, "could not start the transfer");
    return;
  }
  state_ = HttpRequestState::Processing;
  HttpClient::Add(this);
}

void HttpRequest::Configure() {
  CURL* e = static_cast<CURL*>(easy_);
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_.data());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  if (timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(timeout_));
  if (connectTimeout_ > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(connectTimeout_));
  // "" asks for every encoding the library can decode and decodes it.
  if (decode_) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // A proxy from the environment has no business with loopback traffic.
  if (HttpClient::IsLoopbackUrl(url_)) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");

  curl_slist* list = nullptr;
  switch (kind_) {
    case Kind::Get:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case Kind::Form:
      if (NeedsMultipart(form_)) {
        curl_mime* mime = curl_mime_init(e);
        for (const WebForm::Field& f : form_.Fields()) {
          curl_mimepart* part = curl_mime_addpart(mime);
          curl_mime_name(part, f.name.c_str());
          curl_mime_data(part, f.value.data(), f.value.size());
        }
        mime_ = mime;
        curl_easy_setopt(e, CURLOPT_MIMEPOST, mime);
      } else {
        requestBody_ = UrlEncode(form_);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
      }
      break;
    case Kind::Body:
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
      break;
  }
  if (kind_ != Kind::Get) list = curl_slist_append(list, "Expect:");  // no expect-continue
  for (const auto& [name, value] : headers_) {
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  headerList_ = list;
  if (list != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
}

void HttpRequest::Abort() {
  if (IsDone()) return;
  Release();
  End(HttpRequestState::Aborted, "aborted");
}

void HttpRequest::End(HttpRequestState state, std::string errorText) {
  state_ = state;
  errorText_ = std::move(errorText);
}

void HttpRequest::Release() {
  if (easy_ != nullptr) {
    HttpClient::Remove(this);
    curl_multi_remove_handle(static_cast<CURLM*>(HttpClient::Multi()), static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  if (mime_ != nullptr) {
    curl_mime_free(static_cast<curl_mime*>(mime_));
    mime_ = nullptr;
  }
  if (headerList_ != nullptr) {
    curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    headerList_ = nullptr;
  }
}

void HttpRequest::Finish(int curlCode) {
  CURL* e = static_cast<CURL*>(easy_);
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t connectTime = 0;
  curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &connectTime);
  std::string detail = errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : curl_easy_strerror(code);
  Release();
  if (code == CURLE_OK) {
    statusCode_ = status;
    End(HttpRequestState::Finished, "");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    End(connectTime == 0 ? HttpRequestState::ConnectionTimedOut : HttpRequestState::TimedOut, std::move(detail));
  } else {
    End(HttpRequestState::Error, std::move(detail));
  }
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const size_t n = size * count;
  if (r->body_.size() + n > kMaxResponseBytes) return 0;  // the library ends it as an error
  r->body_.insert(r->body_.end(), data, data + n);
  return n;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const size_t n = size * count;
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    r->responseHeaders_.clear();  // a new answer (after a 100, say) starts its own headers
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    r->responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
  }
  return n;
}

}  // namespace platform
