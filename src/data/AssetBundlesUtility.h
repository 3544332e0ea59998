#pragma once
// Where the asset bundles of a platform live: the folder name the bundle
// server keeps them under.
#include <string>
#include <string_view>

namespace AssetBundles {

class Utility {
 public:
  enum class Platform : int { Other = 0, Android, iOS, Windows, OSX, WebGL };

  // The folder the bundles were built into; nothing reads it at run time.
  static constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

  // The platform the bundles are fetched for: the one this was built for,
  // unless a test says another.
  static Platform platform;
  static Platform BuildPlatform();

  // The platform's name followed by "_V_5_5" ("Android_V_5_5"); a platform
  // without bundles gives "_V_5_5" alone.
  static std::string GetPlatformName();
  static std::string GetPlatformName(Platform which);
};

}  // namespace AssetBundles
