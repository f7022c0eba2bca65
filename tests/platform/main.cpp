/*
 * Runs every registered test against an offscreen Qt application unless QT_QPA_PLATFORM is already
 * set, with the platform layer initialized first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  plat::initialize(argc, argv);
  return RUN_ALL_TESTS();
}
