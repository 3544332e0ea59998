// The worst frame while a large or hostile game-server answer comes in: the
// frames must go on at their pace while it is received, decoded and read.
// The answers come from the loopback test server; "worst_frame_ms" is the
// longest engine step seen over all runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "net/NetworkManager.h"
#include "net/WebCommand.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "support/LoopbackServer.h"

namespace {

enum Kind : int { BigButAllowed = 0, OverTheCap = 1, GzipBomb = 2 };

nettest::Reply ReplyOf(Kind kind) {
  const size_t cap = platform::HttpRequest::kMaxResponseBytes;
  // A table answer of many small rows: what a large sync would look like.
  auto rows = [](size_t bytes) {
    std::string s = R"({"crypt_fail":0,"m_DATA_VERSION":[)";
    for (int i = 0; s.size() < bytes; ++i)
      s += (i ? "," : "") + std::string(R"({"seq":)") + std::to_string(i) + R"(,"table_name":"game","table_version":7})";
    return s + "]}";
  };
  switch (kind) {
    case BigButAllowed: return {200, rows(cap - (cap / 4)), "application/octet-stream"};
    case OverTheCap: return {200, rows(cap + (cap / 4)), "application/octet-stream"};
    case GzipBomb: return {200, std::string(4 * cap, ' '), "application/json", 0, true};
  }
  return {};
}

void BM_WorstFrameDuringAnswer(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  engine::Engine::Reset();
  engine::Log::SetLevel(engine::LogLevel::Off);  // the failures are expected
  nettest::LoopbackServer server(std::chrono::seconds(300));
  server.Script("/big", ReplyOf(kind));
  NetworkManager::hooks.currentNetStatus = [] { return 4; };  // verified
  NetworkManager* manager = NetworkManager::Instance();
  manager->URL = server.BaseUrl();

  double worst = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    bool called = false;
    manager->IsConnecting = true;
    manager->PushWebCommand(WebCommand<ResPacketBase>::MakeForm(
        "big", std::make_shared<ReqPacketBase>(), [&called](const std::optional<ResPacketBase>&) { called = true; }));
    for (int i = 0; i < 5000 && !called && (manager->IsConnecting || platform::HttpClient::ActiveCount() > 0); ++i) {
      platform::HttpClient::WaitForActivity(engine::Time::FixedStep());
      const auto start = std::chrono::steady_clock::now();
      engine::Engine::Step();
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      frames += 1;
    }
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  platform::HttpClient::AbortAll();
  NetworkManager::ResetForTests();
  engine::Engine::Reset();
}
BENCHMARK(BM_WorstFrameDuringAnswer)
    ->ArgName("big0_over1_bomb2")
    ->Arg(BigButAllowed)
    ->Arg(OverTheCap)
    ->Arg(GzipBomb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
