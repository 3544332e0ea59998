#pragma once
// An animation component designed on an object that can be wound back to its
// first frame and played again (tween components implement it).
namespace engine {

class IResettableAnimation {
 public:
  virtual ~IResettableAnimation() = default;
  virtual void ResetToBeginning() = 0;
  virtual void Play() = 0;
};

}  // namespace engine
