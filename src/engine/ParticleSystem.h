#pragma once
// A particle emitter's play state, its timing and where its renderer draws.
// No particles are made yet: the count stays 0 until the drawing backend
// gives emitters a look.
#include <string>

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // `withChildren` also reaches the particle systems of the object's
  // descendants, inactive ones included.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Fast-forwards by `seconds` (from the start when `restart`) and leaves
  // the system paused there.
  void Simulate(double seconds, bool withChildren = true, bool restart = true);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  double SimulationTime() const { return time_; }
  int ParticleCount() const { return 0; }

  // Seconds of one emission cycle, and the life of each particle at birth.
  double Duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds; }
  double StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(double seconds) { startLifetime_ = seconds; }

  // The renderer's drawing layer and order within it.
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string layer) { sortingLayerName_ = std::move(layer); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);

  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  double duration_ = 5;
  double startLifetime_ = 5;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
