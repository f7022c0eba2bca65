// End to end with real keys: Start New Year chosen from the main menu with
// Alt+M and Y, the confirmation answered on the real message box with Enter
// (or Escape), the progress drawn into the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/platform.h"
#include "platform/testing.h"
#include "rebuild_fixture.h"
#include "shell/startup.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::Item;
using testing::LiveSlots;
using testing::Numbers;
using testing::WidgetOf;

class RebuildEndToEndTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    testing::MakeRegister({{101, "Acme", 10.00},
                           {102, "Acme", 15.50, 1},
                           {103, "Baker", 7.25, 0, 0, true},
                           {6001, ".Deposit-ATM", 500.00, 1}},
                          testing::Counters{812.25, 17, 104, 12, 0});
    main_ = StartUp(plat::Show::normal).main;
    ASSERT_NE(main_, 0u);
    Settle();
    // The confirmation is the real message box, answered with real keys.
    plat::test::set_message_box_hook(nullptr);
  }
  void TearDown() override {
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      plat::test::pump(main_, state().main_accel);
    }
  }
  // Presses `key` on the message box once it is up (looking again until it is).
  static void AnswerBoxWith(Qt::Key key) {
    QTimer::singleShot(20, [key] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) {
        AnswerBoxWith(key);
        return;
      }
      QTest::keyClick(box, key);
    });
  }
  void StartNewYearFromMenu() {
    // The main window is active again once the previous box has gone.
    WidgetOf(main_)->activateWindow();
    Settle();
    QTest::keyClick(WidgetOf(main_), Qt::Key_M, Qt::AltModifier);
    Settle();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no popup opened";
    QTest::keyClick(menu, Qt::Key_Y);
    Settle();
  }
  bool Shows(const std::string& line) {
    const auto lines = plat::test::screen_lines(main_);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  plat::Hwnd main_ = 0;
};

TEST_F(RebuildEndToEndTest, StartNewYearFromTheMenu) {
  const std::string old_bytes = FileBytes("Checks.IDT");
  AnswerBoxWith(Qt::Key_Escape);
  StartNewYearFromMenu();
  EXPECT_EQ(FileBytes("Checks.IDT"), old_bytes) << "Cancel changed the data set";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "backups"));

  AnswerBoxWith(Qt::Key_Return);
  StartNewYearFromMenu();
  EXPECT_EQ(Numbers(LiveSlots(FileBytes("Checks.IDT"))),
            (std::vector<std::string>{"0000", "0101"}));
  EXPECT_EQ(testing::BackupsCount(dir_), 1);
  plat::test::save_screenshot(main_, SCREENSHOT_DIR "/start_new_year.png");
  // The main window repaints its balance line with the carried state.
  EXPECT_TRUE(Shows("Balance:    812.25 Next check:  104 Next OLB:   12 (6017)"));
}

}  // namespace
}  // namespace vantrel
