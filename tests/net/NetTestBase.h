#pragma once
// Tests of the game-server link: a loopback server named as the game server
// in a settings file of the test's own, a hand-set reachability monitor
// (NetVerified unless a test says otherwise) behind the transport, a fixed
// device id, and every class-wide state of the net layer reset around each
// case.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "level/MapData.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "net/WebCommandBase.h"
#include "platform/HttpClient.h"
#include "platform/ReachabilityMonitor.h"
#include "net/CurrentLevelCache.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"

class NetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseServerAddress(server.BaseUrl());
    monitor.Set(platform::ReachabilityStatus::NetVerified);
    NetworkManager::hooks.currentNetStatus = [this] { return static_cast<int>(monitor.Status()); };
    NetCommonData::hooks.deviceId = [] { return std::string("device-0001"); };
  }

  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(settingsPath, ec);
  }

  // The settings file names `address` as the game server.
  void UseServerAddress(const std::string& address) {
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << address << "\"}";
    GameSettingsFile::SetPath(settingsPath.string());
  }

  // Steps frames until every transfer has ended and `requests` have reached
  // the server, then two more, so that any callback due has run.
  void SettleAfter(size_t requests) { nettest::SettleAfter(server, requests); }

  nettest::LoopbackServer server;
  platform::ManualReachabilityMonitor monitor;
  std::filesystem::path settingsPath =
      std::filesystem::temp_directory_path() / ("net-test-settings-" + std::to_string(::getpid()) + ".json");
};

// Records what a callback got.
template <class T>
struct Answer {
  bool called = false;
  std::optional<T> record;

  auto Handler() {
    return [this](const std::optional<T>& r) {
      called = true;
      record = r;
    };
  }
};
