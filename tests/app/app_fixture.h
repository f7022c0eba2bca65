// A fresh, empty data directory as the current directory, the program state
// reset, and message boxes answered without showing them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing.h"

namespace vantrel::testing {

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The message boxes shown since SetUp, as "caption: text".
  std::vector<std::string> MessageBoxes() const;
  // Every file of the data directory, by name.
  std::vector<std::string> Files() const;
  // The bytes of a file of the data directory.
  std::string FileBytes(const std::string& name) const;

  std::filesystem::path dir_;
  int answer_ = 1;  // what hooked message boxes answer (OK)

 private:
  std::filesystem::path previous_dir_;
};

}  // namespace vantrel::testing
