#pragma once
// Small file helpers shared by the data folder and the packed resources.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileIo {
 public:
  // True for a relative path that stays inside the folder it is joined to:
  // not empty, no root or root name, no ".." part, no NUL byte, and it names
  // a file (does not end in "/"). ".." is refused even where it would come
  // back inside, which keeps the rule easy to check.
  static bool IsContainedPath(std::string_view relativePath);

  // The whole file, or nothing when it cannot be opened or read.
  static std::optional<std::string> ReadWhole(const std::filesystem::path& path);
};

}  // namespace engine
