#pragma once
// The key-value preference store: typed int, float and text values, kept in
// memory and written as a whole to "prefs.json" in the data folder by Save().
// Each entry is written with a checksum of its key, type and value, and the
// file with one over all its keys, so damage that still parses is found;
// a file without them (as written before) is read as it always was.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // The keys that start with `prefix`, in order.
  static std::vector<std::string> KeysStartingWith(const std::string& prefix);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store atomically (a temporary file, fsync, rename); does
  // nothing (and succeeds) when nothing changed since the last load or save.
  // The file it replaces, when that one read whole and passed its checks
  // (or was written by this run), stays beside it as "prefs.json.bak", the
  // last good copy. On failure (a full disk, a file size limit) the values
  // stay in memory, the old file stays as it was, the failure is logged as
  // an error and the next Save tries again. While the file could not be
  // read (see Load) every save is skipped, logged and fails.
  static bool Save();

  // While one lives, Save() writes nothing and answers true: the changes
  // made meanwhile reach the file in one write, when the outermost batch
  // ends (Commit, or its end), so a kill never leaves one part of them on
  // disk without the rest. Nested batches join the outer one.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends this batch now; for the outermost one, writes and answers as
    // Save() does (true for an inner one, which writes nothing).
    bool Commit();

   private:
    bool open_ = true;
  };

  // Reads the store now if it was not read yet; every other call does this
  // on first use. First it removes the store's own temporary files that an
  // interrupted save left behind.
  // - No file: the store starts empty, unless the last good copy is there:
  //   then it starts from that copy and writes it back at once.
  // - A file that cannot be read (open or read fails: a folder in its
  //   place, no permission, an I/O error, no file handles) is left as it
  //   is: the store runs in memory, on the last good copy when that reads,
  //   and does not write the file in this run.
  // - A file that reads but does not parse as a whole is kept aside as
  //   "prefs.json.corrupt-<n>" (linked, so it stays in its place until the
  //   repair replaces it); every entry of it that still reads and passes
  //   its check is kept, every other key comes from the last good copy, and
  //   the result is written back at once.
  // - An entry of a file that parses that is malformed or fails its check
  //   loses only that key, which comes from the last good copy when it has
  //   it; when the keys' checksum fails, every key of that copy that the
  //   file lacks comes from it too. The next save writes the repair, and
  //   the damaged file never becomes the last good copy.
  // Every key taken from the copy or lost is logged by name (an entry whose
  // very key is unreadable, as such).
  static void Load();

  // Drops the in-memory store without saving; the next use reads the file.
  static void ResetForTests();
  // Runs `afterWrite` after each change the store makes to its files (each
  // write, a bad file put aside), as they then stand (what a kill at that
  // moment leaves); after a save it may read the file back through
  // ResetForTests.
  // Empty: nothing runs. The reset empties it.
  static void SetAfterWriteForTests(std::function<void()> afterWrite);
};

}  // namespace engine
