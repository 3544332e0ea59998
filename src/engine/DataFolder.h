#pragma once
// The persistent data folder: where the game keeps what must survive a
// restart (preference store, table cache, device id).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // The folder, in this order: the path given to SetPath, env GAME_DATA_DIR,
  // $XDG_DATA_HOME/sugarfall, $HOME/.local/share/sugarfall. It is created
  // on first use; a failure to create it is logged and shows up later as
  // failed reads and writes.
  static std::filesystem::path Path();
  // An empty path drops the setting and goes back to the environment.
  static void SetPath(const std::string& path);

  // The full path of a file in the folder, or nothing (logged) when the
  // relative path would leave it (absolute, "..", empty).
  static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);

  // Writes the whole file so that a crash leaves either the old or the new
  // contents: a temporary file in the same folder, fsync, rename over the
  // old one, fsync of the folder. Parent folders are created. On failure the
  // old file is untouched, no temporary file stays, and false is returned.
  // New files are private to the user (mode 0600).
  static bool WriteFileAtomic(std::string_view relativePath, std::string_view bytes);
  static std::optional<std::string> ReadFile(std::string_view relativePath);
  // True when the file is gone afterwards (also when it never existed).
  static bool DeleteFile(std::string_view relativePath);
  static bool Exists(std::string_view relativePath);

  // Forgets the setting and the resolved folder.
  static void ResetForTests();
};

}  // namespace engine
