#include <gtest/gtest.h>

#include "support/ErrorLog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // An error line fails the running test unless it expects one.
  tests::WatchErrorLog();
  return RUN_ALL_TESTS();
}
