#pragma once
// The key-value preference store: typed int, float and text values, kept in
// memory and written as a whole to "prefs.json" in the data folder by Save().
// Main thread only.
#include <cstdint>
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

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store atomically; does nothing (and succeeds) when nothing
  // changed since the last load or save. On failure the values stay in
  // memory, the old file stays as it was, and the next Save tries again.
  static bool Save();

  // Reads the store now if it was not read yet; every other call does this
  // on first use. A file that cannot be read or parsed is renamed aside to
  // "prefs.json.corrupt-<n>" and the store starts empty.
  static void Load();

  // Drops the in-memory store without saving; the next use reads the file.
  static void ResetForTests();
};

}  // namespace engine
