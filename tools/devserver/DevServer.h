#pragma once
// The development game server: the level editor's commands ("load_game",
// "load_map", "save_game", "save_map") behind the editor key, the game's
// version and table requests, and plain answers for the other commands the
// game sends, over the rows of a DevStore. It listens on 127.0.0.1 only.
// Every answer is JSON with "result" ("success", or "fail" with "message"
// saying why), since the game reads the body and not the HTTP status.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DevStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class DevServer {
 public:
  struct Options {
    std::filesystem::path dataFolder;  // the database and the key file
    std::filesystem::path seedFolder;  // the readable sources a new database starts from
    int port = 0;                      // 0: any free port
    size_t maxBodyBytes = 1 << 20;
    // One line per request (method, path, HTTP status); never headers or fields.
    std::function<void(const std::string&)> log;
  };

  // Opens the store and the editor key (written on the first start); throws
  // std::runtime_error with the reason.
  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds the port; throws std::runtime_error when it cannot.
  void Bind();
  // Serves until Stop (binds first when not bound); Stop may come from
  // another thread.
  void Run();
  // Bind and serve on a thread of its own.
  void Start();
  void Stop();
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;

  DevStore& Store() { return *store_; }
  // The key file beside the database.
  static std::filesystem::path KeyPath(const std::filesystem::path& dataFolder);

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  Options options_;
  std::unique_ptr<DevStore> store_;
  std::string key_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> gameKeys_{0};
  std::atomic<bool> listening_{false};
  std::atomic<bool> stopping_{false};
};

// The port of an address "scheme://host[:port]/...": the one written, else
// the scheme's; nothing when the text is no such address.
std::optional<int> PortOf(const std::string& url);

// The key in the key file of `path`, written there (owner-only) with a new
// random key when the file does not exist. Throws std::runtime_error.
std::string LoadOrMakeKey(const std::filesystem::path& path);

}  // namespace devserver
