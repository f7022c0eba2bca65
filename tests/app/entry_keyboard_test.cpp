// The entry windows worked with the keyboard alone: the arrow keys choose a
// kind as a click on it does, and a field the window puts the focus on after
// a refusal takes the retyped value whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "transactions/deposit_dialog.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::InputOf;
using testing::WidgetOf;

class EntryKeyboardTest : public testing::TransactionsTest {
 protected:
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      QApplication::processEvents();
      Pump();
    }
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* input = InputOf(plat::get_focus());
    ASSERT_NE(input, nullptr);
    QTest::keyClick(input, key, mods);
    Settle();
  }
  void Keys(const char* text) {
    QTest::keyClicks(InputOf(plat::get_focus()), text);
    Settle();
  }
  // What a choice of kind shows: the marks, the fields it fills, the focus.
  std::vector<std::string> Shown(plat::Hwnd d, int first_kind, int last_kind) {
    std::vector<std::string> out;
    for (int id = first_kind; id <= last_kind; ++id)
      if (plat::get_dlg_item(d, id) && Checked(d, id))
        out.push_back("checked " + std::to_string(id));
    for (int id : {800, 805, 810, 815, 825})
      out.push_back(std::to_string(id) + "=" + Text(d, id) + (Enabled(d, id) ? "" : " (off)"));
    out.push_back("focus " + std::to_string(Focus()));
    return out;
  }
};

TEST_F(EntryKeyboardTest, ArrowKeysChooseAKindAsAClickDoes) {
  struct Case {
    const char* window;
    bool deposits;
    int from;
    Qt::Key key;
    int to;
    int first, last;
  };
  namespace dd = deposit_dlg;
  namespace wd = withdrawal_dlg;
  const Case cases[] = {
      {"Deposits", true, dd::kAtm, Qt::Key_Right, dd::kAutomatic, dd::kFirstKind, dd::kLastKind},
      {"Deposits", true, dd::kAtm, Qt::Key_Up, dd::kTransferIn, dd::kFirstKind, dd::kLastKind},
      {"Withdrawal", false, wd::kCheck, Qt::Key_Down, wd::kServiceCharge, wd::kFirstKind,
       wd::kLastKind},
      {"Withdrawal", false, wd::kAtm, Qt::Key_Left, wd::kCounter, wd::kFirstKind, wd::kLastKind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.from) + " to " +
                 std::to_string(c.to));
    std::vector<std::string> by_click, by_key;
    for (bool keys : {false, true}) {
      const plat::Hwnd d = c.deposits ? OpenDeposits() : OpenWithdrawals();
      ASSERT_NE(d, 0u);
      QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, c.from)), Qt::LeftButton);
      Settle();
      ASSERT_TRUE(Checked(d, c.from));
      if (keys) {
        plat::set_focus(plat::get_dlg_item(d, c.from));
        Settle();
        Key(c.key);
        by_key = Shown(d, c.first, c.last);
      } else {
        QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, c.to)), Qt::LeftButton);
        Settle();
        by_click = Shown(d, c.first, c.last);
      }
      Close(d);
    }
    EXPECT_EQ(by_key, by_click);
    EXPECT_EQ(by_key.front(), "checked " + std::to_string(c.to));
  }
}

TEST_F(EntryKeyboardTest, ARefusedDateIsReplacedByWhatIsTypedNext) {
  for (bool deposits : {true, false}) {
    SCOPED_TRACE(deposits ? "Deposits" : "Withdrawal");
    const plat::Hwnd d = deposits ? OpenDeposits() : OpenWithdrawals();
    ASSERT_NE(d, 0u);
    const int date = deposits ? int(deposit_dlg::kDate) : int(withdrawal_dlg::kDate);
    if (!deposits) {  // a kind whose entry starts at the date
      QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, withdrawal_dlg::kAtm)), Qt::LeftButton);
      Settle();
    }
    plat::set_focus(plat::get_dlg_item(d, date));
    Settle();
    // The proposed date is a full 8-character field: typing replaces it.
    Keys("13/01/91");
    EXPECT_EQ(Text(d, date), "13/01/91");
    Key(Qt::Key_Return);
    EXPECT_EQ(Status(d), "An invalid date was entered");
    ASSERT_EQ(Focus(), date);
    Keys("04/01/91");
    EXPECT_EQ(Text(d, date), "04/01/91");
    Close(d);
  }
}

// The amount field takes only the characters the amount rule reads: what is
// typed beyond them is not shown, so the amount stored is the one in view.
TEST_F(EntryKeyboardTest, TheAmountFieldTakesOnlyTheCharactersThatAreRead) {
  for (bool deposits : {true, false}) {
    SCOPED_TRACE(deposits ? "Deposits" : "Withdrawal");
    const plat::Hwnd d = deposits ? OpenDeposits() : OpenWithdrawals();
    ASSERT_NE(d, 0u);
    const int amount = deposits ? int(deposit_dlg::kAmount) : int(withdrawal_dlg::kAmount);
    if (!deposits) {  // a kind that needs no payee
      QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, withdrawal_dlg::kAtm)), Qt::LeftButton);
      Settle();
    }
    const double before = state().account.balance;
    plat::set_focus(plat::get_dlg_item(d, amount));
    Settle();
    Keys("123456789.99");
    EXPECT_EQ(Text(d, amount), "12345678");
    Key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(state().account.balance, before + (deposits ? 12345678.0 : -12345678.0));
    Close(d);
  }
}

}  // namespace
}  // namespace vantrel
