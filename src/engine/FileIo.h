#pragma once
// Small file helpers shared by the data folder, the packed resources and the
// preference store.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // The whole file, or the errno of the open or read that failed: ENOENT
  // when there is no such file, anything else when it is there but cannot
  // be read (a folder in its place, no permission, an I/O error, no free
  // file handles).
  struct ReadResult {
    std::optional<std::string> bytes;
    int error = 0;
  };
  static ReadResult Read(const std::filesystem::path& path);

  // The prefix of the temporary files that WriteAtomic makes for `target`:
  // ".<name>.tmp-" in the same folder, followed by six letters or digits.
  static std::string TempPrefix(const std::filesystem::path& target);

  // Writes the whole file so that a crash leaves either the old or the new
  // contents: a temporary file in the same folder, fsync, rename over the
  // old one, fsync of the folder. With `keepOldAs`, the file being replaced
  // is first linked there (replacing what was there), so the old contents
  // stay beside the new; no old file, or a folder that cannot link, keeps
  // no copy (logged). On failure the old file is untouched, no temporary
  // file stays, the reason is logged and false is returned. The folder must
  // exist. New files are private to the user (mode 0600).
  static bool WriteAtomic(const std::filesystem::path& target, std::string_view bytes,
                          const std::filesystem::path* keepOldAs = nullptr);

  // Removes from `dir` the temporary files WriteAtomic made for the files
  // named in `targets` and never renamed into place (a save cut short by a
  // kill or a power cut), by their exact names only; each removal is logged
  // after `owner` ("prefs: removed ...").
  static void RemoveInterruptedWrites(const std::filesystem::path& dir, const std::vector<std::string>& targets,
                                      std::string_view owner);
};

}  // namespace engine
