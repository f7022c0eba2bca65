// End to end with real keys: three items recorded in the entry windows, two
// of them cleared in "Clear Records", then the register balanced against a
// statement in "Bank Balance", on the screen and on paper. Screenshots of
// both windows and of the summary go to /tmp for a person to look at.
#include <gtest/gtest.h>

#include "balancing_fixture.h"
#include "key_input.h"
#include "platform/help.h"
#include "transactions/withdrawal_dialog.h"

namespace vantrel {
namespace {

namespace bl = balance_dlg;
namespace cl = clear_dlg;
namespace wd = withdrawal_dlg;

class BalancingKeysTest : public testing::KeyInputTest<testing::BalancingTest> {
 protected:
  void Shoot(plat::Hwnd h, const std::string& name) {
    EXPECT_TRUE(plat::test::save_screenshot(h, "/tmp/vantrel-" + name + ".png"));
  }
  // Brings the main window to the front, as a click on it does, and picks
  // a menu item with the keys.
  void FromMainMenu(Qt::Key popup, Qt::Key item) {
    plat::set_focus(main_);
    Settle();
    MenuKeys(popup, item);
  }
  // F1 in a window opens its own help topic; closing the help gives the
  // focus back to the control that had it.
  void ExpectF1Help(const char* key) {
    plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
    const plat::Hwnd focus = plat::get_focus();
    Key(Qt::Key_F1);
    EXPECT_EQ(plat::help_state().key, key);
    plat::help_quit(main_, "vantrel.hlp");
    plat::set_focus(plat::get_parent(focus));
    plat::set_focus(focus);
    Settle();
  }
};

TEST_F(BalancingKeysTest, RecordClearAndBalanceOnTheScreenAndOnPaper) {
  const std::string pdf = PdfPrinter();
  // A deposit of 100.00, then checks 101 (a tax item) and 102.
  MenuKeys(Qt::Key_T, Qt::Key_D);
  Key(Qt::Key_Tab);
  Keys("100");
  Key(Qt::Key_Return);
  FromMainMenu(Qt::Key_T, Qt::Key_W);
  const plat::Hwnd w = window_slot(WindowKind::withdrawals).hwnd;
  Key(Qt::Key_C, Qt::AltModifier);
  for (const char* amount : {"50", "20"}) {
    ASSERT_EQ(Focus(), wd::kNumber);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Keys("Acme Power");
    Key(Qt::Key_Tab);
    Keys(amount);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Keys("W");
    if (amount[0] == '5')
      Mouse(w, wd::kTaxItem);
    plat::set_focus(plat::get_dlg_item(w, wd::kCategory));
    Key(Qt::Key_Return);
    ASSERT_EQ(Status(w), "Check accepted");
  }
  EXPECT_EQ(state().account.balance, 530.0);

  // Checks come before the deposit: clear 101, skip 102 with Escape, clear 6001.
  FromMainMenu(Qt::Key_B, Qt::Key_C);
  const plat::Hwnd c = window_slot(WindowKind::clearing).hwnd;
  ASSERT_NE(c, 0u);
  EXPECT_EQ(Text(c, cl::kNumber), "101 ");
  EXPECT_EQ(Text(c, cl::kTaxItem), "*** Tax Item ***");
  Shoot(c, "clearing");
  EXPECT_EQ(Focus(), cl::kClear);
  ExpectF1Help("CLEARING");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), cl::kSkip);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), cl::kClear);
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(c), "Check was Cleared");
  EXPECT_EQ(Text(c, cl::kNumber), "102 ");
  Key(Qt::Key_Escape);
  EXPECT_EQ(Text(c, cl::kNumber), "6001");
  Key(Qt::Key_Return);
  EXPECT_FALSE(window_slot(WindowKind::clearing).open);
  EXPECT_EQ(Item("0101")->cleared, 1);
  EXPECT_EQ(Item("0102")->cleared, 0);
  EXPECT_EQ(Item("6001")->cleared, 1);

  // The statement shows 550.00 with check 102 still outstanding.
  FromMainMenu(Qt::Key_B, Qt::Key_B);
  const plat::Hwnd b = window_slot(WindowKind::bank_balance).hwnd;
  ASSERT_NE(b, 0u);
  EXPECT_EQ(Focus(), bl::kBalance);
  Keys("0000000550.00");  // thirteen characters, read whole
  EXPECT_EQ(Text(b, bl::kBalance), "0000000550.00");
  Shoot(b, "balance");
  Key(Qt::Key_Return);
  const std::vector<std::string> summary = {
      "Bank Balance =====>     550.00", " + Outstanding + =>       0.00",
      " - Outstanding - =>      20.00", " = Balancing Amt =>     530.00",
      "Checkbook Bal. ===>     530.00", "Discrepancy ======>       0.00"};
  std::vector<std::string> screen = Screen();
  ASSERT_EQ(screen.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + 6), summary);
  Shoot(main_, "balance-summary");
  ExpectF1Help("BALANCING");

  // Tab to "Display", Space unticks it, Enter prints.
  EXPECT_EQ(Focus(), bl::kBalance);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), bl::kDisplay);
  Key(Qt::Key_Space);
  EXPECT_FALSE(Checked(b, bl::kDisplay));
  Key(Qt::Key_Return);
  const auto pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first = PrintedHeading(1);
  first.push_back(" 102 03/07/91 Acme Power 20.00 N-W");
  EXPECT_EQ(pages[0], first);
  std::vector<std::string> second = PrintedHeading(2);
  for (const std::string& line : summary)
    second.push_back(Squeezed(line));
  EXPECT_EQ(pages[1], second);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), bl::kProcess);
}

}  // namespace
}  // namespace vantrel
