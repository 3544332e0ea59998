#pragma once
// A loopback HTTP server for tests: bound to 127.0.0.1 on a free port,
// answering each path as the test scripted it, recording what it received.
// It serves until it is destroyed, and stops by itself after maxLifetime, so
// a forgotten server never outlives its test for long. Answers still held
// back by a delay end when it stops.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace nettest {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  double delaySeconds = 0;  // held back this long before answering
  bool gzip = false;        // body sent gzip-compressed with Content-Encoding: gzip
  // More than one: the body (gzipped first, if so) goes chunked, without a
  // Content-Length, in that many pieces with pieceGapSeconds between them:
  // a slow answer that keeps coming, or with a long gap, one that stalls.
  int pieces = 1;
  double pieceGapSeconds = 0;
};

struct Received {
  std::string method;
  std::string path;  // without the query
  std::map<std::string, std::string> query;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;
  int remotePort = -1;  // the same on every request of one kept-alive connection
  bool multipart = false;
  // The form fields in body order (URL-encoded or multipart), decoded.
  std::vector<std::pair<std::string, std::string>> fields;

  std::optional<std::string> Header(const std::string& lowerName) const;
  std::optional<std::string> Field(const std::string& name) const;
  std::map<std::string, std::string> FieldMap() const;
};

class LoopbackServer {
 public:
  // keepAlive: a connection may carry more than one request (it is closed
  // after a second idle, so a stop waits up to that long).
  explicit LoopbackServer(std::chrono::seconds maxLifetime = std::chrono::seconds(60), bool keepAlive = false);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;

  // The answer for a path ("/game_data"); unscripted paths get 404.
  void Script(const std::string& path, Reply reply);

  std::vector<Received> Requests() const;
  size_t RequestCount() const;
  // Requests to that path, in arrival order.
  std::vector<Received> RequestsTo(const std::string& path) const;

  void Stop();

 private:
  void Handle(const void* request, void* response);
  bool WaitOrStopped(double seconds);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::thread watchdog_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::once_flag stopOnce_;
  std::map<std::string, Reply> script_;
  std::vector<Received> received_;
};

// gzip bytes of a text (for scripted answers and checks).
std::string Gzip(const std::string& text);
// The text packed with zlib's window bits: 16 + 15 gzip, 15 zlib-wrapped
// deflate, -15 raw deflate.
std::string Deflate(const std::string& text, int windowBits);

}  // namespace nettest
