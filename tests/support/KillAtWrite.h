#pragma once
// What a kill leaves on disk at each write of the preference store and of
// the local platform store's file. While one lives, the data folder is
// copied after every such write, and once when it is made (a kill before
// the first write); a test then puts
// the folder back as a kill after write k would have left it, starts the
// game again on it and checks that nothing was lost or granted twice.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace killtest {

class StoreWrites {
 public:
  explicit StoreWrites(std::filesystem::path dataFolder);
  ~StoreWrites();
  StoreWrites(const StoreWrites&) = delete;
  StoreWrites& operator=(const StoreWrites&) = delete;

  // The store's writes seen so far.
  size_t Count() const { return snapshots_.size() - 1; }
  // Stops copying; the writes seen stay.
  void Stop();
  // The data folder as it stood after write k (0: before the first), every
  // file of another moment gone.
  void LeaveAsAfter(size_t k) const;

 private:
  using Files = std::map<std::string, std::string>;  // path in the folder -> bytes
  Files Copy() const;

  std::filesystem::path folder_;
  std::vector<Files> snapshots_;
  bool stopped_ = false;
};

}  // namespace killtest
