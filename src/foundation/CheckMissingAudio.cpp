/*
 * Hands the component's start on to the static clip check.
 */
#include "foundation/CheckMissingAudio.h"

#include "foundation/SoundSFX.h"

void CheckMissingAudio::Start() { SoundSFX::CheckMissingAudioFile(); }
