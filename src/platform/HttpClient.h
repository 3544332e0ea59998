#pragma once
// The process-wide HTTP client over libcurl's multi interface. It has no
// thread of its own: the library's sockets move only while Update runs, and
// requests change state only inside Update, on the main thread.
//
// Who steps it: NetworkManager::Update, once per frame, in the component
// phase of the frame (before routines, so a routine waiting on a request
// sees its end in the same frame); the reachability monitor steps it too, for
// frames without a NetworkManager. Extra calls in one frame do no harm.
#include <string>

namespace platform {

class HttpRequest;

class HttpClient {
 public:
  // Moves every running transfer on and ends the finished ones.
  static void Update();
  // Blocks up to maxSeconds until a running transfer has something to do
  // (data came, a socket can be written, a library timer ran out); at once
  // when nothing runs. For tools and tests that step headless frames; the
  // game's frames never call it.
  static void WaitForActivity(double maxSeconds);
  static int ActiveCount();

  // https to any host, or plain http to a loopback host (127.0.0.0/8,
  // localhost, ::1). `why` gets the reason for a refusal.
  static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
  static bool IsLoopbackUrl(const std::string& url);

  // Ends every running request as Aborted (tests, shutdown).
  static void AbortAll();

 private:
  friend class HttpRequest;
  static void* Multi();  // CURLM*
  static void Add(HttpRequest* request);
  static void Remove(HttpRequest* request);
};

}  // namespace platform
