/*
 * Implements the shared test helpers: filters over a recorded message log, a settle loop that
 * alternates Qt events with the layer's own queue, a TestFrame class whose procedure logs into the
 * log most recently passed to make_frame, and lookups from a handle to its Qt widget. LayerTest's
 * teardown destroys a test's windows and resets the layer's test hooks.
 */
#include "fixtures.h"

#include <QApplication>

namespace plat_test {

std::vector<plat::Msg> MessageLog::ids() const {
  std::vector<plat::Msg> out;
  for (const Logged& l : log_)
    out.push_back(l.msg);
  return out;
}

// Keeps log order; an id listed twice in `wanted` is added twice for each match.
std::vector<plat::Msg> MessageLog::only(std::initializer_list<plat::Msg> wanted) const {
  std::vector<plat::Msg> out;
  for (const Logged& l : log_)
    for (plat::Msg w : wanted)
      if (l.msg == w)
        out.push_back(l.msg);
  return out;
}

// The low word of wparam is the control id and the high word is the notification code.
std::vector<std::pair<int, int>> MessageLog::commands() const {
  std::vector<std::pair<int, int>> out;
  for (const Logged& l : log_)
    if (l.msg == plat::msg::command)
      out.emplace_back(plat::loword(l.wparam), plat::hiword(l.wparam));
  return out;
}

// Runs a fixed five rounds, each letting work posted by one side run on the other.
void settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    plat::test::pump();
  }
}

namespace {
// The class procedure is a captureless lambda, so it finds the log through this pointer; every
// TestFrame window logs into the log from the latest make_frame call.
MessageLog* frame_log = nullptr;
}

plat::Hwnd make_frame(MessageLog& log, std::uint32_t style) {
  // A function-local static, so the class is registered only on the first call.
  static bool registered = plat::register_class(
      {"TestFrame",
       [](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
         if (frame_log)
           frame_log->add(h, m, w, l);
         return plat::def_window_proc(h, m, w, l);
       },
       0, "", ""});
  (void)registered;
  frame_log = &log;
  return plat::create_window("TestFrame", "Test", style, 10, 10, 400, 300);
}

plat::DlgProc logging_proc(MessageLog& log) {
  // Captures `log` by reference, so the log must outlive the dialog.
  return [&log](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
    log.add(h, m, w, l);
    return m == plat::msg::init_dialog ? 1 : 0;
  };
}

void LayerTest::TearDown() {
  for (plat::Hwnd h : made)
    plat::destroy_window(h);
  plat::test::set_message_box_hook(nullptr);
  plat::test::set_modal_dialog_hook(nullptr);
  plat::test::clear_message_box_calls();
  settle();
}

}  // namespace plat_test

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace plat_test {

QWidget* widget_of(plat::Hwnd h) {
  for (QWidget* w : QApplication::allWidgets()) {
    QVariant v = w->property("plat_hwnd");
    if (v.isValid() && plat::Hwnd(v.toULongLong()) == h)
      return w;
  }
  return nullptr;
}

QWidget* input_of(plat::Hwnd h) {
  QWidget* w = widget_of(h);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
    return c->lineEdit();
  return w;
}

}  // namespace plat_test
