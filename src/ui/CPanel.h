#pragma once
// A panel that shows and hides itself with a clip played on unscaled time,
// so panels move while the game is paused. While any panel's clip plays,
// `uiAnimation` is above 0 and the page switcher changes no page.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ResetRegistry.h"
#include "engine/Tween.h"

class CPanel : public engine::Component {
 public:
  // A clip: its length in seconds and what it shows at a time from 0 to the length.
  struct Clip {
    double length = 0;
    std::function<void(engine::GameObject*, double time)> sample;
  };

  std::string currentClip;
  std::string hide;  // empty: hides at once
  std::string show;  // empty: shows without a clip
  std::map<std::string, Clip> clips;

  inline static int uiAnimation = 0;

  // A clip of the local scale from `from` to `to`.
  static Clip ScaleClip(engine::Vec3 from, engine::Vec3 to, double length, engine::Ease ease);

  void SetActive(bool a);

  void OnDisable() override;
  void OnDestroy() override;

  static void ResetClassState() { uiAnimation = 0; }
  inline static const engine::ClassStateReset classStateReset{"CPanel", &ResetClassState};

 protected:
  // The clip's step; a subclass's step runs this first.
  virtual void PanelStep();
  // Nothing to step until told: no clip runs (a subclass adds its own).
  // An idle panel leaves the update walk; whatever gives it work calls Wake.
  virtual bool PanelIdle() const { return currentClip.empty(); }
  void Wake() { SetAsleep(false); }

 private:
  void Update() override {
    PanelStep();
    if (PanelIdle()) SetAsleep(true);
  }
  void Sample();
  // Ends the running clip, if any, so the count never stays up.
  void StopClip();

  int64_t clipTicks_ = 0;
  bool counted_ = false;
  bool hiding_ = false;
};
