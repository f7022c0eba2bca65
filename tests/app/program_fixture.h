// A data directory with the program started on it: the main window with its
// accelerators, and at the end every window closed and the program shut down
// again, so the next test starts from nothing.
#pragma once

#include "app_fixture.h"
#include "core/state.h"
#include "platform/platform.h"
#include "shell/startup.h"

namespace vantrel::testing {

class ProgramTest : public DataDirTest {
 protected:
  void TearDown() override {
    for (WindowSlot& slot : state().windows) {
      if (slot.hwnd)
        plat::destroy_window(slot.hwnd);
      slot = {};
    }
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }

  // Runs the main window's queue, keys through its accelerators.
  bool Pump() { return plat::test::pump(main_, state().main_accel); }

  plat::Hwnd main_ = 0;
};

}  // namespace vantrel::testing
