#pragma once
// The key-value preference store: typed int, float and text values, kept in
// memory and written as a whole to "prefs.json" in the data folder by Save().
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Prefs {
 public:
  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // A key read with another type than it was stored with gives the default.

  enum class Type { None, Int, Float, String };
  // How the key is stored; None when it is not.
  static Type TypeOf(const std::string& key);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store atomically; does nothing (and succeeds) when nothing
  // changed since the last load or save. The file it replaces, when that
  // one read whole, stays beside it as "prefs.json.bak", the last good
  // copy. On failure the values stay in memory, the old file stays as it
  // was, and the next Save tries again. While the file could not be read
  // (see Load) every save is skipped, logged and fails.
  static bool Save();

  // Reads the store now if it was not read yet; every other call does this
  // on first use. First it removes the store's own temporary files that an
  // interrupted save left behind.
  // - No file: the store starts empty.
  // - A file that cannot be read (open or read fails: a folder in its
  //   place, no permission, an I/O error, no file handles) is left as it
  //   is: the store runs in memory, on the last good copy when that reads,
  //   and does not write the file in this run.
  // - A file that reads but does not parse as a whole is renamed aside to
  //   "prefs.json.corrupt-<n>"; the store starts from the last good copy,
  //   every entry of the bad file that still reads goes on top, and the
  //   result is written back at once.
  // - A malformed entry in a file that parses loses only that key, which
  //   comes from the last good copy when it has it.
  static void Load();

  // Drops the in-memory store without saving; the next use reads the file.
  static void ResetForTests();
  // Runs `afterWrite` after each write of the file, as the file then stands
  // (what a kill at that moment leaves); it may read the file back through
  // ResetForTests. Empty: nothing runs. The reset empties it.
  static void SetAfterWriteForTests(std::function<void()> afterWrite);
};

}  // namespace engine
