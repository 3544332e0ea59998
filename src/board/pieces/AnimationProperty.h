#pragma once
// One queued idle animation of the idle-animation director.

class AnimationProperty {
 public:
  // Objects that started this entry in the current cycle.
  int aniCount = 0;
  bool isLoop = false;
  // Plays per chosen object.
  int numOfAni = 1;
  // Objects of the kind that play; -1 for all.
  int numOfAniObj = -1;
  // Seconds the director waits after starting the entry.
  float time = 0;
};
