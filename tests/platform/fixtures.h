// Shared helpers for the layer's tests: a recorded message log, a test
// window class and a dialog fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat_test {

struct Logged {
  plat::Hwnd hwnd;
  plat::Msg msg;
  plat::WParam wparam;
  plat::LParam lparam;
};

// Messages a window or dialog procedure saw, in order.
class MessageLog {
 public:
  void add(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
    log_.push_back({h, m, w, l});
  }
  std::vector<plat::Msg> ids() const;
  // Only the listed message ids, in order.
  std::vector<plat::Msg> only(std::initializer_list<plat::Msg> wanted) const;
  // The (id, notification code) of every command seen.
  std::vector<std::pair<int, int>> commands() const;
  void clear() { log_.clear(); }
  const std::vector<Logged>& all() const { return log_; }

 private:
  std::vector<Logged> log_;
};

// Runs Qt events and the layer's queue until both are quiet.
void settle();

// A window class "TestFrame" that logs into `log` and otherwise does the
// default handling.
plat::Hwnd make_frame(MessageLog& log, std::uint32_t style = plat::ws::overlapped_window);

// A dialog procedure that logs and returns `answer` for init_dialog.
plat::DlgProc logging_proc(MessageLog& log);

// Destroys every window a test made, so cases do not see each other's.
class LayerTest : public ::testing::Test {
 protected:
  void TearDown() override;
  std::vector<plat::Hwnd> made;
  MessageLog log;
};

}  // namespace plat_test

class QWidget;
namespace plat_test {
// The Qt widget behind a window or control (tests only peek at it to send
// input events and to look at what is shown).
QWidget* widget_of(plat::Hwnd h);
// The widget that takes typed keys for a control (an edit part for combos).
QWidget* input_of(plat::Hwnd h);
}  // namespace plat_test
