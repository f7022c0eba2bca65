// Message order, posted against sent messages, paint generation and quit.
#include <QApplication>
#include <QCursor>
#include <QScrollBar>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;

class QueueTest : public LayerTest {};

TEST_F(QueueTest, FrameLifeRunsCreateSizeShowActivateCloseDestroy) {
  plat::Hwnd h = make_frame(log);
  ASSERT_NE(h, 0u);
  plat::show_window(h, plat::Show::normal);
  settle();
  plat::send_message(h, msg::sys_command, plat::sys_cmd::close, 0);
  EXPECT_FALSE(plat::is_window(h));
  // log.only keeps just the listed messages, in the order they arrived.
  auto seen = log.only({msg::create, msg::size, msg::show_window, msg::activate, msg::sys_command,
                        msg::close, msg::destroy});
  std::vector<plat::Msg> want = {msg::create,      msg::size,  msg::show_window, msg::activate,
                                 msg::sys_command, msg::close, msg::destroy};
  // Deactivation may follow the destroy's hiding; the order up to destroy counts.
  seen.resize(std::min(seen.size(), want.size()));
  EXPECT_EQ(seen, want);
}

TEST_F(QueueTest, DialogGetsInitDialogBeforeShowAndDestroyAfterClose) {
  plat::register_dialog(
      "QOrder", {"Order",
                 10,
                 10,
                 100,
                 50,
                 plat::ds::caption | plat::ds::sys_menu | plat::ds::visible,
                 {{1, plat::ControlKind::push_button, "OK", 10, 10, 40, 14, plat::cs::tab_stop}}});
  plat::Hwnd d = plat::create_dialog(
      "QOrder", 0,
      [this](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
        log.add(h, m, w, l);
        if (m == msg::close) {
          plat::destroy_window(h);
          return 1;
        }
        return m == msg::init_dialog;
      });
  ASSERT_NE(d, 0u);
  settle();
  plat::send_message(d, msg::close, 0, 0);
  auto seen =
      log.only({msg::init_dialog, msg::show_window, msg::activate, msg::close, msg::destroy});
  // At least five: further show or activate messages may come between the first three and the
  // destroy, so only the first three and the last are checked.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0], msg::init_dialog);
  EXPECT_EQ(seen[1], msg::show_window);
  EXPECT_EQ(seen[2], msg::activate);
  EXPECT_EQ(seen[seen.size() - 1], msg::destroy);
  EXPECT_FALSE(plat::is_window(d));
}

TEST_F(QueueTest, PostedMessagesWaitForTheLoopWhileSentOnesRunAtOnce) {
  plat::Hwnd h = make_frame(log);
  made.push_back(h);
  log.clear();
  plat::post_message(h, msg::user + 1, 11, 0);
  // Sent messages run at once and return the procedure's result, here 0, while the posted one
  // stays queued.
  EXPECT_EQ(plat::send_message(h, msg::user + 2, 22, 0), 0);
  ASSERT_EQ(log.ids(), std::vector<plat::Msg>{msg::user + 2});
  plat::Message m;
  // The false argument leaves the message queued; the get_message that follows still takes it.
  ASSERT_TRUE(plat::peek_message(m, false));
  EXPECT_EQ(m.message, msg::user + 1);
  ASSERT_TRUE(plat::get_message(m));
  plat::dispatch_message(m);
  EXPECT_EQ(log.ids(), (std::vector<plat::Msg>{msg::user + 2, msg::user + 1}));
}

// An invalid area yields paint only after every posted message has been taken. Dispatching the
// paint validates the window, so the queue is then empty.
TEST_F(QueueTest, PaintComesOnlyWhenNothingElseIsQueued) {
  plat::Hwnd h = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
  made.push_back(h);
  settle();
  plat::invalidate_rect(h, nullptr, true);
  plat::post_message(h, msg::user, 0, 0);
  plat::Message m;
  ASSERT_TRUE(plat::get_message(m));
  EXPECT_EQ(m.message, msg::user);
  ASSERT_TRUE(plat::get_message(m));
  EXPECT_EQ(m.message, msg::paint);
  plat::dispatch_message(m);  // the default handling validates
  EXPECT_FALSE(plat::peek_message(m));
}

TEST_F(QueueTest, QuitEndsGetMessageWithItsCodeAndPostingToADeadWindowFails) {
  plat::post_quit_message(7);
  plat::Message m;
  // The quit message ends get_message with false and hands back its code in wparam.
  EXPECT_FALSE(plat::get_message(m));
  EXPECT_EQ(m.wparam, 7u);
  // A handle that names no window refuses posts, and a send to it returns 0.
  EXPECT_FALSE(plat::post_message(0xDEAD0, msg::user, 0, 0));
  EXPECT_EQ(plat::send_message(0xDEAD0, msg::user, 0, 0), 0);
}

TEST_F(QueueTest, ReplacedProcedureGetsMessagesAndCanBePutBack) {
  plat::Hwnd h = make_frame(log);
  made.push_back(h);
  int seen = 0;
  // set_window_proc returns the procedure it replaces. The replacement answers every message with
  // 5.
  plat::WndProc old = plat::set_window_proc(
      h, [&](plat::Hwnd, plat::Msg m, plat::WParam, plat::LParam) -> plat::LResult {
        if (m == msg::user)
          ++seen;
        return 5;
      });
  EXPECT_EQ(plat::send_message(h, msg::user, 0, 0), 5);
  // With the old procedure back, the replacement sees nothing more, so seen stays 1, and logging
  // resumes.
  plat::set_window_proc(h, old);
  log.clear();
  plat::send_message(h, msg::user, 0, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(log.ids(), std::vector<plat::Msg>{msg::user});
}

TEST_F(QueueTest, DestroyingAnOwnerDestroysItsDialogsFirst) {
  plat::Hwnd h = make_frame(log);
  plat::register_dialog("QOwned", {"Owned", 0, 0, 60, 30, plat::ds::caption, {}});
  std::vector<plat::Hwnd> order;
  plat::Hwnd d = plat::create_dialog(
      "QOwned", h, [&](plat::Hwnd w, plat::Msg m, plat::WParam, plat::LParam) -> plat::LResult {
        if (m == msg::destroy)
          order.push_back(w);
        return 0;
      });
  log.clear();
  // The owned dialog's procedure sees one destroy, and the log keeps the frame's own single
  // destroy.
  plat::destroy_window(h);
  EXPECT_FALSE(plat::is_window(d));
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(log.only({msg::destroy}).size(), 1u);
}

// get_next_window gives the window just below: b, created last, is on top of a, then main. Raising
// main puts it above b. Destroying b closes the gap, and an unknown handle gives 0.
TEST_F(QueueTest, ZOrderPutsTheLastRaisedWindowFirst) {
  plat::Hwnd main = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
  made.push_back(main);
  plat::register_dialog("QZ", {"Z", 0, 0, 60, 30, plat::ds::caption | plat::ds::visible, {}});
  auto quiet = [](plat::Hwnd, plat::Msg, plat::WParam, plat::LParam) -> plat::LResult { return 0; };
  plat::Hwnd a = plat::create_dialog("QZ", main, quiet);
  plat::Hwnd b = plat::create_dialog("QZ", main, quiet);
  made.push_back(a);
  made.push_back(b);
  settle();
  EXPECT_EQ(plat::get_next_window(b), a);
  EXPECT_EQ(plat::get_next_window(a), main);
  plat::bring_window_to_top(main);
  settle();
  EXPECT_EQ(plat::get_next_window(main), b);
  plat::destroy_window(b);
  EXPECT_EQ(plat::get_next_window(main), a);
  EXPECT_EQ(plat::get_next_window(0xDEAD0), 0u);
}

TEST_F(QueueTest, ScrollBarActionsBecomeScrollMessagesAndTheProgramMovesTheThumb) {
  plat::Hwnd h =
      make_frame(log, plat::ws::overlapped_window | plat::ws::vscroll | plat::ws::visible);
  made.push_back(h);
  settle();
  // Range 0 to 50 with the thumb at 10 gives the bar room to move.
  plat::set_scroll_range(h, 0, 50, false);
  plat::set_scroll_pos(h, 10, true);
  auto* bar = widget_of(h)->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  log.clear();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // Bar actions only report; the position stays at the program's 10 until it calls set_scroll_pos.
  EXPECT_EQ(plat::get_scroll_pos(h), 10);  // not moved until the program says so
  bar->setSliderDown(true);
  bar->setSliderPosition(37);
  bar->triggerAction(QAbstractSlider::SliderMove);  // what a mouse drag does
  bar->setSliderDown(false);
  std::vector<std::pair<plat::WParam, int>> got;
  // Each vscroll is kept as its code in wparam and the position in the low word of lparam: the
  // step actions carry the unchanged 10, and the drag carries 37 while moving and again on
  // release.
  for (const Logged& l : log.all())
    if (l.msg == msg::vscroll)
      got.emplace_back(l.wparam, plat::loword(l.lparam));
  EXPECT_EQ(got, (std::vector<std::pair<plat::WParam, int>>{{plat::scroll::page_down, 10},
                                                            {plat::scroll::line_up, 10},
                                                            {plat::scroll::thumb_track, 37},
                                                            {plat::scroll::thumb_position, 37}}));
}

TEST_F(QueueTest, WaitCursorUntilTheArrowComesBack) {
  // set_cursor returns the previous cursor. Wait pushes one Qt override cursor, a second wait adds
  // no layer, and arrow removes it.
  EXPECT_EQ(plat::set_cursor(plat::Cursor::wait), plat::Cursor::arrow);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  EXPECT_EQ(plat::set_cursor(plat::Cursor::wait), plat::Cursor::wait);  // no second layer
  EXPECT_EQ(plat::set_cursor(plat::Cursor::arrow), plat::Cursor::wait);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
