// Cost of the frame loop with many components and routines alive, the shape
// of a busy board.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { ticks += 1; }
  int ticks = 0;
};

// Never finishes: each resume loops straight back to the wait, so every object keeps a live
// routine for the whole run.
engine::Routine Loop() {
  for (;;) co_await engine::NextFrame{};
}

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Engine::Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("chip");
    go->AddComponent<Spinner>();
    go->StartRoutine(Loop());
  }
  for (auto _ : state) engine::Engine::Step();
  // An item is one object over one frame: 1000 iterations with 81 objects give 81000 items, so the
  // rates at 81 and 500 objects compare directly.
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithObjects)->Arg(81)->Arg(500);

void BM_CreateAndDestroy(benchmark::State& state) {
  engine::Engine::Reset();
  for (auto _ : state) {
    for (int i = 0; i < 81; ++i) {
      engine::GameObject* go = engine::GameObject::Create("chip");
      go->AddComponent<Spinner>();
      engine::GameObject::Destroy(go);
    }
    // Timed too, so an iteration's figure covers 81 create-and-destroy pairs plus one frame.
    engine::Engine::Step();
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_CreateAndDestroy);

}  // namespace
