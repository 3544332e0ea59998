/*
 * Carries one HTTP request from its making through a libcurl transfer to a final state. Send
 * checks the address, sets up the handle and puts the request on HttpClient's list; from then on
 * the client's Update drives it through the libcurl callbacks, CheckProgress and Finish. A
 * compressed answer takes one more trip, through a DecodeJob on the worker thread, and comes back
 * in EndDecoding on the main thread. End sets each final state. The client's list holds plain
 * pointers, so the destructor takes the request off it.
 */
#include "platform/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <cstring>

#include "engine/Gzip.h"
#include "engine/Log.h"
#include "platform/HttpClient.h"

namespace platform {

namespace {

// Header names compare without regard to case. The casts keep bytes above 0x7F from reaching
// tolower as negative values, which is undefined.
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
  // A continuation byte has the top bits 10: "é" is C3 A9, and A9 & C0 is 80, so the two bytes
  // count as one character.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Form encoding, byte by byte: a space becomes "+", and a byte outside the kept set becomes "%"
// with two hex digits. "a b/é" gives "a+b%2F%C3%A9".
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

// Rounds to the nearest millisecond for seconds that are not negative: 1.2346 gives 1235.
long Millis(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The shift turns bytes into whole MB, rounding down: 8388608 gives "8 MB".
std::string TooLarge(const char* what, size_t cap) {
  return std::string(what) + " over " + std::to_string(cap >> 20) + " MB";
}

// Inflates `in` (gzip, or deflate with or without its zlib wrapper) into
// `out`, stopping as soon as `cap` would be passed; false with `why` when it
// does not end well.
bool Inflate(const std::vector<uint8_t>& in, bool gzip, size_t cap, std::vector<uint8_t>& out, std::string& why) {
  engine::Gzip::Fault fault = engine::Gzip::Fault::None;
  const std::optional<std::string> decoded = engine::Gzip::Inflate(
      in.data(), in.size(), gzip ? engine::Gzip::Wrapping::Gzip : engine::Gzip::Wrapping::Deflate, cap, fault);
  // A fresh vector, not clear(), so the old buffer's memory goes too; on a failure `out` stays
  // empty.
  out = std::vector<uint8_t>();
  if (decoded) {
    out.assign(decoded->begin(), decoded->end());
    return true;
  }
  why = fault == engine::Gzip::Fault::TooLarge ? TooLarge("decoded answer", cap) : "answer does not decode";
  return false;
}

// Decodes an answer body on the worker; hands it back to its request, if
// that request still waits for it.
class DecodeJob : public BackgroundJob {
 public:
  // `steps`: true for gzip, false for deflate, in the order to undo them.
  DecodeJob(std::weak_ptr<HttpRequest> request, std::vector<uint8_t> raw, std::vector<bool> steps,
            std::function<void(HttpRequest&, std::vector<uint8_t>, std::string)> deliver)
      : request_(std::move(request)), raw_(std::move(raw)), steps_(std::move(steps)), deliver_(std::move(deliver)) {}

  // Each step inflates raw_ into decoded_ and swaps, so the next step reads the last result. For
  // steps {true, false} the gzip layer comes off first, then the deflate layer. The swap after the
  // loop puts the final bytes into decoded_, where Done looks for them. The size cap holds for
  // each step, not just the last.
  void Run() override {
    for (const bool gzip : steps_) {
      if (!Inflate(raw_, gzip, HttpRequest::kMaxDecodedBytes, decoded_, failure_)) break;
      raw_.swap(decoded_);
    }
    if (failure_.empty()) raw_.swap(decoded_);
    // Frees the leftover input here on the worker instead of holding it until Done.
    raw_ = std::vector<uint8_t>();
  }

  void Done() override {
    if (const std::shared_ptr<HttpRequest> r = request_.lock()) deliver_(*r, std::move(decoded_), std::move(failure_));
  }

 private:
  // Weak, so a job under way does not keep a dropped request alive; its result is then thrown away
  // in Done.
  std::weak_ptr<HttpRequest> request_;
  std::vector<uint8_t> raw_;
  std::vector<bool> steps_;
  std::function<void(HttpRequest&, std::vector<uint8_t>, std::string)> deliver_;
  std::vector<uint8_t> decoded_;
  // Empty means success; Run and EndDecoding both decide by that.
  std::string failure_;
};

}  // namespace

// Requests must live in a shared_ptr: StartDecoding hands out weak_from_this, and without an owner
// the decoded answer would find no request to go to. The caller keeps that pointer while waiting,
// since dropping the last one ends the transfer.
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

// Replaces a header of the same name in any case, so "content-type" takes the place of
// "Content-Type". Configure reads the list once, so a header set after Send is not sent.
void HttpRequest::SetHeader(std::string name, std::string value) {
  std::erase_if(headers_, [&](const auto& h) { return SameName(h.first, name); });
  headers_.emplace_back(std::move(name), std::move(value));
}

// Zero or less sets no limit of its own: the first two then leave libcurl's defaults in place, and
// the third turns the stall check off. The first two count only if set before Send.
void HttpRequest::SetTimeout(double seconds) { timeout_ = seconds; }
void HttpRequest::SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
void HttpRequest::SetStallTimeout(double seconds) { stallTimeout_ = seconds; }
void HttpRequest::SetDecodeContent(bool decode) { decode_ = decode; }

bool HttpRequest::IsDone() const {
  return state_ != HttpRequestState::Initial && state_ != HttpRequestState::Queued &&
         state_ != HttpRequestState::Processing;
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
  // Searched from the back, so of several headers with one name the last received wins.
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
    if (SameName(it->first, name)) return it->second;
  return std::nullopt;
}

// One long value is enough to switch the whole form; a value of exactly kMultipartThreshold
// characters does not.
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

// Works once: a second call finds the state changed and returns. A refusal or a failed set-up ends
// the request before Send returns, so IsDone can be true right after it.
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
  // The stall clock starts here, so the first CheckProgress has a time to measure from.
  lastProgress_ = std::chrono::steady_clock::now();
  HttpClient::Add(this);
}

// libcurl keeps pointers to errorBuffer_, requestBody_, the header list and this object, so all of
// them must stay in place until ReleaseTransfer has cleaned up the handle.
void HttpRequest::Configure() {
  CURL* e = static_cast<CURL*>(easy_);
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  // Keeps libcurl from using signals for its time-outs, which do not mix with a process that has
  // several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so the address checked in Send is the one contacted; a 3xx answer
  // ends as Finished with its own status.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_.data());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  if (timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(timeout_));
  if (connectTimeout_ > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(connectTimeout_));
  // Asked for, but decoded here off the frame (StartDecoding), not inside
  // the library's transfer step, which runs on the frame.
  if (decode_) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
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
        // Stored in the member because CURLOPT_POSTFIELDS does not copy: a local string would be
        // gone before the transfer reads it.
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
    // libcurl takes "Name:" with nothing after it as an order to drop the header; "Name;" sends it
    // with an empty value.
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

// Does not free the transfer, so a caller that has one releases it first.
void HttpRequest::End(HttpRequestState state, std::string errorText) {
  HttpClient::Remove(this);
  state_ = state;
  errorText_ = std::move(errorText);
  if (state != HttpRequestState::Finished) body_ = std::vector<uint8_t>();  // a failed answer keeps no memory
}

void HttpRequest::Release() {
  HttpClient::Remove(this);
  ReleaseTransfer();
}

// Leaves the request on the client's list, unlike Release; Finish needs that while an answer is
// still to be decoded. The handle goes first because it refers to the form and the header list.
// Cleared pointers make a second call harmless.
void HttpRequest::ReleaseTransfer() {
  if (easy_ != nullptr) {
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

// Called from HttpClient::Update when libcurl reports the end. Any HTTP status counts as a
// finished answer, a 404 too; Error is for transfers and encodings that fail. What the handle
// knows is read before ReleaseTransfer destroys it.
void HttpRequest::Finish(int curlCode) {
  CURL* e = static_cast<CURL*>(easy_);
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  // A reused connection has no connect time of its own: what tells a connect
  // time-out from a response time-out is whether the request went out.
  long requestSize = 0;
  curl_easy_getinfo(e, CURLINFO_REQUEST_SIZE, &requestSize);
  const bool sent = requestSize > 0 || received_ > 0;
  std::string detail = errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : curl_easy_strerror(code);
  ReleaseTransfer();
  // Looked at before the code, since a callback that stops the transfer makes libcurl report only
  // a general write error.
  if (tooLarge_) {
    End(HttpRequestState::Error, TooLarge("answer", kMaxResponseBytes));
  } else if (code == CURLE_OK) {
    statusCode_ = status;
    // Every Content-Encoding, in the order applied (a header may list
    // several, and there may be several headers).
    std::vector<bool> steps;
    std::string unknown;
    for (const auto& [name, value] : responseHeaders_) {
      if (!decode_ || !SameName(name, "Content-Encoding")) continue;
      std::string_view rest = value;
      while (!rest.empty()) {
        // With no comma left, the rest of the text is the last entry. "deflate, gzip" yields
        // false, then true; the reversed copy given to StartDecoding undoes gzip first.
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string encoding = Lower(Trim(rest.substr(0, comma)));
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        if (encoding == "gzip" || encoding == "x-gzip")
          steps.push_back(true);
        else if (encoding == "deflate")
          steps.push_back(false);
        else if (!encoding.empty() && encoding != "identity")
          unknown = encoding;
      }
    }
    if (!unknown.empty())
      End(HttpRequestState::Error, "answer in an encoding not asked for: " + unknown);
    else if (steps.size() > kMaxEncodings)
      End(HttpRequestState::Error, "answer encoded " + std::to_string(steps.size()) + " times");
    else if (!steps.empty())
      StartDecoding(std::vector<bool>(steps.rbegin(), steps.rend()));
    else
      End(HttpRequestState::Finished, "");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    End(sent ? HttpRequestState::TimedOut : HttpRequestState::ConnectionTimedOut, std::move(detail));
  } else {
    End(HttpRequestState::Error, std::move(detail));
  }
}

void HttpRequest::StartDecoding(std::vector<bool> steps) {
  // Still Processing and on the client's list until the worker hands it back.
  HttpClient::RunInBackground(std::make_unique<DecodeJob>(
      weak_from_this(), std::move(body_), std::move(steps), [](HttpRequest& r, std::vector<uint8_t> decoded, std::string failure) {
        r.EndDecoding(std::move(decoded), std::move(failure));
      }));
  body_ = std::vector<uint8_t>();
}

void HttpRequest::EndDecoding(std::vector<uint8_t> decoded, std::string failure) {
  // Abort may have ended the request while the worker was busy, and its final state must not be
  // overwritten.
  if (state_ != HttpRequestState::Processing) return;  // aborted meanwhile
  if (!failure.empty()) {
    End(HttpRequestState::Error, std::move(failure));
    return;
  }
  body_ = std::move(decoded);
  End(HttpRequestState::Finished, "");
}

// Ends a transfer whose byte count has stood still for stallTimeout_ seconds. During decoding
// easy_ is null, so time spent on the worker does not count.
void HttpRequest::CheckProgress(std::chrono::steady_clock::time_point now) {
  if (stallTimeout_ <= 0 || easy_ == nullptr || state_ != HttpRequestState::Processing) return;
  CURL* e = static_cast<CURL*>(easy_);
  long requestSize = 0;
  curl_easy_getinfo(e, CURLINFO_REQUEST_SIZE, &requestSize);
  if (requestSize <= 0 && received_ == 0) {
    lastProgress_ = now;  // still connecting: the connect time-out's business
    return;
  }
  curl_off_t uploaded = 0;
  curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  // Sums bytes both ways, so a slow upload counts as progress just as a slow download does.
  const uint64_t moved = received_ + static_cast<uint64_t>(requestSize) + static_cast<uint64_t>(uploaded);
  if (moved != movedAtLastLook_) {
    movedAtLastLook_ = moved;
    lastProgress_ = now;
    return;
  }
  if (now - lastProgress_ < std::chrono::duration<double>(stallTimeout_)) return;
  // The handle goes before the state is set, so libcurl cannot call back into an ended request.
  Release();
  End(HttpRequestState::TimedOut, "no progress for " + std::to_string(static_cast<int>(stallTimeout_ * 1000)) + " ms");
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const size_t n = size * count;
  r->received_ += n;
  // Checked before the insert, so body_ never passes the cap; an answer of exactly
  // kMaxResponseBytes is accepted.
  if (r->body_.size() + n > kMaxResponseBytes) {
    r->tooLarge_ = true;
    r->body_ = std::vector<uint8_t>();
    return 0;  // the library stops reading and ends it as an error
  }
  r->body_.insert(r->body_.end(), data, data + n);
  return n;
}

// libcurl hands over one whole header line per call, and a return other than its length ends the
// transfer. Only the first colon splits, so a value may hold more of them.
size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const size_t n = size * count;
  r->received_ += n;
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    r->responseHeaders_.clear();  // a new answer (after a 100, say) starts its own headers
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (SameName(name, "Content-Length")) {
      uint64_t length = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
      // The whole value must be a number: "12abc" reserves nothing, though the header is still
      // kept as text.
      if (ec == std::errc() && end == value.data() + value.size()) {
        // Said to be too large: refused before a byte of it is read.
        if (length > kMaxResponseBytes) {
          r->tooLarge_ = true;
          return 0;
        }
        r->body_.reserve(static_cast<size_t>(length));
      }
    }
    r->responseHeaders_.emplace_back(std::string(name), std::string(value));
  }
  return n;
}

}  // namespace platform
