#pragma once
// Files packed with the app under assets/, found by a path relative to that
// folder. Like the game's resource paths, a path may leave out the file
// extension: "Table/LocalizingTextData" finds "Table/LocalizingTextData.txt".
// Texts that the build makes (version record, build number, source hash)
// live in a second, generated folder that is searched after the first.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // Extensions tried, in this order, after the exact name.
  static constexpr std::string_view kExtensions[] = {
      ".txt", ".json", ".bytes", ".xml", ".csv", ".png", ".ttf", ".otf", ".wav", ".ogg"};

  // The packed folder: the path given to SetRoot, env GAME_ASSETS_DIR, else
  // the assets/ folder of the source tree this was built from.
  static std::filesystem::path Root();
  // An empty path drops the setting.
  static void SetRoot(const std::string& path);

  // The generated folder: the path given to SetGeneratedRoot, env
  // GAME_GENERATED_ASSETS_DIR, else the one of the build tree this was built
  // from (empty when built without one).
  static std::filesystem::path GeneratedRoot();
  // An empty path drops the setting.
  static void SetGeneratedRoot(const std::string& path);

  // The regular file a resource path names, in Root() and then in
  // GeneratedRoot(): in each, the exact name first, then the name with each
  // of kExtensions. Nothing when there is none, or (logged) when the path
  // would leave the packed folder (absolute, "..").
  static std::optional<std::filesystem::path> Find(std::string_view path);

  // Text resources drop a leading UTF-8 byte-order mark.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  static bool Exists(std::string_view path);
};

}  // namespace engine
