// End to end with real key and mouse events on the real widgets: the windows
// opened from the menu, entries typed with Tab between the fields, the kinds
// chosen by Alt+letter or by mouse, and Enter for OK.
#include <gtest/gtest.h>

#include "key_input.h"
#include "transactions/deposit_dialog.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"

namespace vantrel {
namespace {

namespace dep = deposit_dlg;
namespace wd = withdrawal_dlg;

using TransactionsKeysTest = testing::KeyInputTest<testing::TransactionsTest>;

TEST_F(TransactionsKeysTest, DepositTypedFromTheMenuAndAcceptedWithEnter) {
  MenuKeys(Qt::Key_T, Qt::Key_D);
  const plat::Hwnd d = window_slot(WindowKind::deposits).hwnd;
  ASSERT_NE(d, 0u);
  EXPECT_EQ(Focus(), dep::kDate);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), dep::kAmount);
  Keys("12.34");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(d), "Deposit Accepted");
  EXPECT_EQ(Item("6001")->amount, 12.34);

  // Typing stops at the field limits: 30 characters of memo, one of category.
  EXPECT_EQ(Focus(), dep::kDate);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), dep::kMemo);
  Keys("123456789012345678901234567890XYZ");
  EXPECT_EQ(Text(d, dep::kMemo), "123456789012345678901234567890");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), dep::kCategory);
  Key(Qt::Key_A, Qt::ControlModifier);
  Keys("JX");
  EXPECT_EQ(Text(d, dep::kCategory), "J");

  Key(Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(Checked(d, dep::kAdjustment));
  EXPECT_EQ(Text(d, dep::kPayee), ".Adj- Credit(+)");
  Mouse(d, dep::kClearAdjustment);
  EXPECT_TRUE(Checked(d, dep::kClearAdjustment));
  plat::set_focus(plat::get_dlg_item(d, dep::kAmount));
  Keys("5");
  Mouse(d, dep::kOk);
  const auto rec = Item("6002");
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->payee.str(), ".Adj- Credit(+)");
  EXPECT_EQ(rec->cleared, 1);
}

TEST_F(TransactionsKeysTest, CheckTypedWithTabBetweenTheFieldsAndEnter) {
  ChooseMenu("&Withdrawals");
  const plat::Hwnd w = window_slot(WindowKind::withdrawals).hwnd;
  ASSERT_NE(w, 0u);
  Key(Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(Checked(w, wd::kCheck));
  EXPECT_EQ(Focus(), wd::kNumber);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), wd::kDate);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), wd::kPayee);
  Keys("Acme Power");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), wd::kAmount);
  Keys("20");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), wd::kCategory);
  Keys("W");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(w), "Check accepted");
  const auto rec = Item("0101");
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->payee.str(), "Acme Power");
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 30.0);
  EXPECT_EQ(Text(w, wd::kNumber), "102");

  Mouse(w, wd::kOnlineBanking);
  EXPECT_TRUE(Checked(w, wd::kOnlineBanking));
  EXPECT_EQ(Text(w, wd::kNumber), "501");
}

}  // namespace
}  // namespace vantrel
