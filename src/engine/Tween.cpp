#include "engine/Tween.h"

namespace engine {

void Tweens::UpdateAll() {}
int Tweens::KillTarget(const GameObject*, bool) { return 0; }
void Tweens::Reset() {}

}  // namespace engine
