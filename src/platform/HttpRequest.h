#pragma once
// One HTTP request over the shared client (HttpClient). Made by one of the
// factories, set up, then Send(); the transfer runs while HttpClient::Update
// is stepped on the main thread, and the request is polled (IsDone, State).
// Nothing here calls back: the caller looks when it wants.
//
// Rules kept for every request:
//   - only https, or plain http to a loopback host; anything else ends in
//     Error at Send with a log line (the address itself is not logged);
//   - no HTTP expect-continue handshake, no redirects followed;
//   - gzip and deflate answers are decoded unless SetDecodeContent(false),
//     on the client's worker thread, so the request ends a frame or so after
//     its last byte came;
//   - a body above kMaxResponseBytes as received, or above kMaxDecodedBytes
//     once decoded, ends in Error: reading or decoding stops there, so such
//     an answer never holds much more than the cap.
// Destroying a request that is still running drops its transfer.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HttpRequestState.h"
#include "platform/WebForm.h"

namespace platform {

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  static constexpr size_t kMultipartThreshold = 256;  // characters of one field's text
  // No answer of the game comes near these (its tables are kilobytes).
  static constexpr size_t kMaxResponseBytes = size_t{16} << 20;
  static constexpr size_t kMaxDecodedBytes = size_t{16} << 20;

  static std::shared_ptr<HttpRequest> Get(std::string url);
  // Fields URL-encoded, or multipart form data when any field's text is
  // longer than kMultipartThreshold characters.
  static std::shared_ptr<HttpRequest> PostForm(std::string url, WebForm form);
  // The body as given; its headers (Content-Type, ...) come from SetHeader.
  static std::shared_ptr<HttpRequest> PostBody(std::string url, std::string body);

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // --- before Send
  // A header of that name replaces the client's own one.
  void SetHeader(std::string name, std::string value);
  // The whole request, connection included; 0 or less means none.
  void SetTimeout(double seconds);
  // The connection alone; 0 or less leaves the library's default.
  void SetConnectTimeout(double seconds);
  // Once the request has gone out, a stretch this long in which no byte
  // moved either way ends it as TimedOut; 0 or less means none. A slow
  // answer that keeps coming is left to finish.
  void SetStallTimeout(double seconds);
  void SetDecodeContent(bool decode);

  // Starts the transfer; a request is sent once, later calls do nothing.
  void Send();
  // Ends a request that is not done yet as Aborted.
  void Abort();

  HttpRequestState State() const { return state_; }
  bool IsDone() const;
  const std::string& Url() const { return url_; }

  // --- after Finished
  long StatusCode() const { return statusCode_; }
  const std::vector<uint8_t>& ResponseBytes() const { return body_; }
  // The body moved out, leaving none: large answers are not copied.
  std::vector<uint8_t> TakeResponseBytes() { return std::move(body_); }
  std::string ResponseText() const { return std::string(body_.begin(), body_.end()); }
  // The last header of that name (case-insensitive) of the final answer.
  std::optional<std::string> ResponseHeader(std::string_view name) const;
  // Why it ended in a failure state; "" otherwise.
  const std::string& ErrorText() const { return errorText_; }

  // --- form encodings
  static bool NeedsMultipart(const WebForm& form);
  // name=value pairs joined by "&", as application/x-www-form-urlencoded.
  static std::string UrlEncode(const WebForm& form);

 private:
  enum class Kind : int { Get, Form, Body };
  HttpRequest(Kind kind, std::string url);
  friend class HttpClient;

  void Configure();
  // Ends the request in that state and takes it off the client's list.
  void End(HttpRequestState state, std::string errorText);
  void Release();          // off the client's list, and the transfer given back
  void ReleaseTransfer();  // gives the transfer back to the library
  void Finish(int curlCode);
  static constexpr size_t kMaxEncodings = 3;
  void StartDecoding(std::vector<bool> steps);
  void EndDecoding(std::vector<uint8_t> decoded, std::string failure);
  // The stall time-out, checked by HttpClient::Update.
  void CheckProgress(std::chrono::steady_clock::time_point now);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);

  Kind kind_;
  std::string url_;
  WebForm form_;
  std::string requestBody_;
  std::vector<std::pair<std::string, std::string>> headers_;
  double timeout_ = 0;
  double connectTimeout_ = 0;
  double stallTimeout_ = 0;
  bool decode_ = true;

  HttpRequestState state_ = HttpRequestState::Initial;
  long statusCode_ = 0;
  std::vector<uint8_t> body_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  std::string errorText_;
  uint64_t received_ = 0;  // header and body bytes as they came
  bool tooLarge_ = false;
  uint64_t movedAtLastLook_ = 0;
  std::chrono::steady_clock::time_point lastProgress_{};

  void* easy_ = nullptr;     // CURL*
  void* headerList_ = nullptr;  // curl_slist*
  void* mime_ = nullptr;     // curl_mime*
  std::array<char, 256> errorBuffer_{};
};

}  // namespace platform
