// End to end on the running program with real key events: the inquiry mode
// entered from the main menu, a listing by Date paged through, copied and
// printed, and the mode left again for the main window's balance line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "inquiry/inquiry_resources.h"
#include "inquiry/retrieval.h"
#include "inquiry_fixture.h"
#include "platform/profile.h"
#include "resources/resources.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::Item;
using testing::WidgetOf;

// Drives the started program through its real menus and keys. Everything after the setup has to
// run as a step inside RunSteps, because RunMessageLoop is the only loop that runs.
class InquiryEndToEndTest : public testing::InquiryTest {
 protected:
  // Runs the steps one by one from a timer while the program's own loops run.
  void RunSteps(std::deque<std::function<void()>> steps) {
    QTimer timer;
    // Each tick runs at most one step. Every step therefore sees the state the message loop left
    // after the previous one. Once the deque is empty, the timer keeps firing but does nothing.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (steps.empty())
        return;
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
    });
    timer.start(20);
    // This returns only when a quit message ends the loop, which is why the last step posts one.
    RunMessageLoop(main_);
  }
  void Choose(const QString& text) {
    for (QMenuBar* bar : WidgetOf(main_)->findChildren<QMenuBar*>()) {
      for (QAction* a : bar->findChildren<QAction*>()) {
        // The text is matched whole, '&' mnemonic included. The first enabled match across all
        // menu bars is triggered.
        if (a->text() == text && a->isEnabled()) {
          a->trigger();
          return;
        }
      }
    }
    // This records a failure without stopping the remaining steps.
    ADD_FAILURE() << "no enabled menu item " << text.toStdString();
  }
  void Press(Qt::Key key) { QTest::keyClick(WidgetOf(main_), key); }
};

TEST_F(InquiryEndToEndTest, ByDatePagedCopiedPrintedAndLeft) {
  std::vector<Item> items;
  std::vector<std::string> dates(60);
  for (int i = 0; i < 60; ++i) {
    // Odd i gives February and even i gives January, with days 10 to 27. For example, i=0 gives
    // 01/10/91 and i=1 gives 02/11/91.
    dates[i] = (i % 2 ? "02/" : "01/") + std::to_string(10 + i % 18) + "/91";
    // Item keeps only a pointer to its date, so dates is sized before the loop and never grows
    // while those pointers are in use.
    items.push_back({101 + i, i % 3 ? "Acme" : "Bell", dates[i].c_str(), 5.0 + i});
  }
  AddItems(items);
  const std::string pdf = (dir_ / "printed.pdf").string();
  plat::set_profile_file((dir_ / "profile.ini").string());
  // The profile's printer entry names a PDF device that writes to printed.pdf; the size of that
  // file is checked at the end.
  plat::write_profile_string("windows", "device", "PDF,PDF," + pdf);

  const InquiryState& s = inquiry();
  int rows = 0;
  std::vector<int> tops;
  std::string copied;
  bool in_mode = false;
  RunSteps({
      [&] { Choose("&Inquiries/Repts"); },
      [&] {
        // The "by &Date" entry appearing in the menu shows that the mode was entered.
        in_mode = plat::get_menu_string(plat::get_menu(main_), select_cmd::by_date) == "by &Date";
      },
      [&] { Choose("by &Date"); },
      [&] {
        // Each step records top_line before pressing its key, so tops holds the position that the
        // previous key left.
        rows = s.rows_per_page;
        tops.push_back(s.top_line);
        Press(Qt::Key_PageDown);
      },
      [&] {
        tops.push_back(s.top_line);
        Press(Qt::Key_Down);
      },
      [&] {
        tops.push_back(s.top_line);
        Press(Qt::Key_End);
      },
      [&] {
        tops.push_back(s.top_line);
        Press(Qt::Key_Up);
      },
      [&] {
        tops.push_back(s.top_line);
        Press(Qt::Key_Home);
      },
      [&] {
        tops.push_back(s.top_line);
        Choose("&Copy");
      },
      [&] {
        copied = plat::get_clipboard_text().value_or("");
        Choose("&Print to report");
      },
      [&] { Choose("&Exit"); },
      [&] { plat::post_quit_message(0); },
  });
  EXPECT_TRUE(in_mode);
  ASSERT_GT(rows, 2);
  EXPECT_EQ(s.line_count, 0);  // the mode ended
  const int last = 60;         // 60 items and the balance line
  // Page Down moves the top from 0 to rows-1, keeping one line of the last page. Down moves it to
  // rows. End puts it at 60, the balance line after items 0..59. Up moves it back to 59, and Home
  // returns it to 0.
  EXPECT_EQ(tops, (std::vector<int>{0, rows - 1, rows, last, last - 1, 0}));
  // Item 101, dated 01/10/91, is the earliest date, so the copied text starts with its line, the
  // number padded to four characters.
  EXPECT_EQ(copied.substr(0, 13), " 101 01/10/91");
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // Once the mode is left, the Temp listing file is gone.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Temp"));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(plat::get_menu_string(plat::get_menu(main_), cmd::inquiries), "&Inquiries/Repts");
  Pump();
  // Back in the main window, the screen holds only the balance line.
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:      0.00 Next check:  100 Next OLB:    0 (6001)"}));
}

}  // namespace
}  // namespace vantrel
