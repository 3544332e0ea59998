// The development game server for the level editor and the game.
//   devserver [--port N] [--data DIR]       serves on 127.0.0.1 until stopped
//   devserver export [--data DIR] --out DIR  writes the readable table sources
// The port defaults to the one of the settings' GameServerURL, the data
// folder to "devserver" in the game's data folder; a new database starts
// from the readable sources of assets/TableSource.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "DevServer.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "foundation/ZorbleGameSettings.h"
#include "net/EditorKey.h"

namespace {

constexpr const char* kUsage =
    "usage: devserver [--port N] [--data DIR]\n"
    "       devserver export [--data DIR] --out DIR\n";

}  // namespace

int main(int argc, char** argv) {
  bool exportTables = false;
  std::optional<int> port;
  std::optional<std::filesystem::path> data;
  std::optional<std::filesystem::path> out;
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "export") {
    exportTables = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue && !exportTables) {
      try {
        port = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        port = -1;
      }
      if (*port < 1 || *port > 65535) {
        std::cerr << "devserver: --port takes a number from 1 to 65535\n";
        return 2;
      }
    } else if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--out" && hasValue && exportTables) {
      out = argv[++i];
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (exportTables && !out) {
    std::cerr << kUsage;
    return 2;
  }
  const std::filesystem::path folder = data ? *data : engine::DataFolder::Path() / EditorKey::kFolder;
  const std::filesystem::path seed = engine::Resources::Root() / "TableSource";

  try {
    if (exportTables) {
      if (!std::filesystem::exists(folder / devserver::DevStore::kFileName)) {
        std::cerr << "devserver: no database in " << folder << "\n";
        return 1;
      }
      devserver::DevStore(folder, seed).Export(*out);
      std::cout << "devserver: tables written to " << out->string() << "\n";
      return 0;
    }
    if (!port) {
      port = devserver::PortOf(ZorbleGameSettings::GameServerURL());
      if (!port) {
        std::cerr << "devserver: the settings' GameServerURL names no port; give --port\n";
        return 2;
      }
    }
    // The threads the server starts inherit the blocked signals; the one
    // below waits for them and stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer::Options options;
    options.dataFolder = folder;
    options.seedFolder = seed;
    options.port = *port;
    options.log = [](const std::string& line) { std::cout << line << std::endl; };
    devserver::DevServer server(options);
    server.Bind();
    std::thread stopper([&server, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    stopper.detach();
    std::cout << "devserver: serving " << server.BaseUrl() << " from " << folder.string()
              << " (editor key in " << devserver::DevServer::KeyPath(folder).string() << ")" << std::endl;
    server.Run();
    std::cout << "devserver: stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "devserver: " << e.what() << "\n";
    return 1;
  }
}
