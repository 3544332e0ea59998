#pragma once
// Where the drawing tests write their pictures for review: GAME_TEST_OUTPUT
// when it is set, else the test temp folder; always ends with a slash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string PictureFolder() {
  const char* dir = std::getenv("GAME_TEST_OUTPUT");
  std::string out = dir != nullptr && *dir != '\0' ? dir : ::testing::TempDir();
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

}  // namespace testsupport
