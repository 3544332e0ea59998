#pragma once
// The process-wide HTTP client over libcurl's multi interface. The library's
// sockets move only while Update runs, and requests change state only inside
// Update, on the main thread. Its one worker thread takes the heavy work
// (decoding answers; callers' own jobs, see BackgroundJob) off the frame; the
// results come back in Update, in the order the work was handed over.
//
// Who steps it: NetworkManager::Update, once per frame, in the component
// phase of the frame (before routines, so a routine waiting on a request
// sees its end in the same frame); the reachability monitor steps it too, for
// frames without a NetworkManager. Extra calls in one frame do no harm.
#include <memory>
#include <string>

#include "platform/BackgroundJob.h"

namespace platform {

class HttpRequest;

class HttpClient {
 public:
  // Ends the background jobs that are done (their Done, in order), moves
  // every running transfer on and ends the finished ones.
  static void Update();
  // Blocks up to maxSeconds until a running transfer has something to do
  // (data came, a socket can be written, a library timer ran out) or a
  // background job is done; at once when nothing runs. For tools and tests
  // that step headless frames; the game's frames never call it.
  static void WaitForActivity(double maxSeconds);
  // Requests not ended yet plus background jobs whose Done has not run.
  static int ActiveCount();

  // Hands the job to the worker thread; its Done runs in a later Update.
  static void RunInBackground(std::unique_ptr<BackgroundJob> job);

  // https to any host, or plain http to a loopback host (127.0.0.0/8,
  // localhost, ::1). `why` gets the reason for a refusal.
  static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
  static bool IsLoopbackUrl(const std::string& url);

  // Ends every running request as Aborted and drops every background job
  // without its Done (tests, shutdown).
  static void AbortAll();

 private:
  friend class HttpRequest;
  static void* Multi();  // CURLM*
  static void Add(HttpRequest* request);
  static void Remove(HttpRequest* request);
};

}  // namespace platform
