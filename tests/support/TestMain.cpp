#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/PlayerDataManager.h"
#include "support/ErrorLog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A data folder of this process's own: a test that sets none never writes
  // into the player's folder, nor into one another test program shares.
  std::string pattern = (std::filesystem::temp_directory_path() / "game-tests-XXXXXX").string();
  const char* folder = mkdtemp(pattern.data());
  if (folder != nullptr) setenv("GAME_DATA_DIR", folder, 1);
  // No profile asks the network for its country, unless a test of the
  // lookup turns it on (and off again).
  PlayerDataManager::askCountry = false;
  // An error line fails the running test unless it expects one.
  tests::WatchErrorLog();
  const int result = RUN_ALL_TESTS();
  if (folder != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
