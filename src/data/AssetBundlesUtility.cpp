/*
 * Maps a build to the folder name its bundles live under. The platform is fixed by the compiler's
 * target macros, kept in one variable that a class-state reset restores, and turned into a name on
 * request.
 */
#include "data/AssetBundlesUtility.h"

#include "engine/ResetRegistry.h"

namespace AssetBundles {

Utility::Platform Utility::platform = Utility::BuildPlatform();

namespace {
const engine::ClassStateReset kReset{"AssetBundles::Utility", [] { Utility::platform = Utility::BuildPlatform(); }};
}  // namespace

Utility::Platform Utility::BuildPlatform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__EMSCRIPTEN__)
  return Platform::WebGL;
#elif defined(_WIN32)
  return Platform::Windows;
#elif defined(__APPLE__)
  return Platform::OSX;
#else
  return Platform::Other;
#endif
}

std::string Utility::GetPlatformName() { return GetPlatformName(platform); }

std::string Utility::GetPlatformName(Platform which) {
  const char* name = "";
  switch (which) {
    case Platform::Android: name = "Android"; break;
    case Platform::iOS: name = "iOS"; break;
    case Platform::Windows: name = "Windows"; break;
    case Platform::OSX: name = "OSX"; break;
    case Platform::WebGL: name = "WebGL"; break;
    case Platform::Other: break;
  }
  // The suffix is added even when no case set a name, so the result is never an empty string.
  return std::string(name) + "_V_5_5";
}

}  // namespace AssetBundles
