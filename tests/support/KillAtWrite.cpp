/*
 * Records the data folder's files after each store write and can put any recorded moment back.
 * Both stores call the same copy hook, so their writes share one numbered sequence, with entry 0
 * taken before the hooks are set. The hooks capture this object, so Stop must clear them before it
 * dies.
 */
#include "support/KillAtWrite.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Prefs.h"
#include "platform/StoreLocal.h"

namespace killtest {

StoreWrites::StoreWrites(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
  snapshots_.push_back(Copy());
  const auto copy = [this] {
    if (!stopped_) snapshots_.push_back(Copy());
  };
  engine::Prefs::SetAfterWriteForTests(copy);
  platform::LocalStore::SetAfterWriteForTests(copy);
}

StoreWrites::~StoreWrites() { Stop(); }

void StoreWrites::Stop() {
  if (stopped_) return;
  stopped_ = true;
  engine::Prefs::SetAfterWriteForTests(nullptr);
  platform::LocalStore::SetAfterWriteForTests(nullptr);
}

StoreWrites::Files StoreWrites::Copy() const {
  Files files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Only files are recorded; an empty folder does not come back.
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[std::filesystem::relative(it->path(), folder_).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void StoreWrites::LeaveAsAfter(size_t k) const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) std::filesystem::remove_all(entry, ec);
  for (const auto& [name, bytes] : snapshots_.at(k)) {
    const std::filesystem::path path = folder_ / name;
    // The snapshot holds relative file paths only, so nested folders are made again before their
    // files are written.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

}  // namespace killtest
