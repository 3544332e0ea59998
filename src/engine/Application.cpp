/*
 * Answers which platform the game runs on: the build's constant, unless the one process-wide
 * override holds a value.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

std::optional<Platform> overridden;

// Registers the reset under this name; running it drops the override, so the build's platform
// counts again.
const ClassStateReset kClassStateReset{"Application", &Application::ResetClassState};

constexpr Platform kBuildPlatform =
#if defined(__ANDROID__)
    Platform::Android;
#else
    Platform::Desktop;
#endif

}  // namespace

Platform Application::CurrentPlatform() { return overridden.value_or(kBuildPlatform); }
void Application::SetPlatformOverride(std::optional<Platform> platform) { overridden = platform; }
void Application::Quit() { Engine::RequestQuit(); }
void Application::ResetClassState() { overridden.reset(); }

}  // namespace engine
