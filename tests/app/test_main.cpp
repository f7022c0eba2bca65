// Runs the program's tests on Qt's offscreen platform, with the user's
// configuration and data directories pointed at a scratch directory so no
// test touches the real ones.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("vantrel-app-tests-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(scratch);
  setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  plat::initialize(argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return result;
}
