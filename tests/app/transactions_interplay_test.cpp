// The Deposits and Withdrawal windows open side by side: one item counter,
// the number refreshed on activation, the balance line after every entry,
// the shared record buffer and data sets, and the write-back of each.
#include <gtest/gtest.h>

#include "transactions/deposit_dialog.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"

namespace vantrel {
namespace {

namespace dep = deposit_dlg;
namespace wd = withdrawal_dlg;

// Both windows are opened through their menu commands, so they coexist as a user would have them.
class TransactionsInterplayTest : public testing::TransactionsTest {
 protected:
  void SetUp() override {
    TransactionsTest::SetUp();
    d_ = OpenDeposits();
    w_ = OpenWithdrawals();
    ASSERT_NE(d_, 0u);
    ASSERT_NE(w_, 0u);
  }
  // Only the amount is typed, and every other field keeps what the window holds.
  void Deposit(const std::string& amount) {
    Type(d_, dep::kAmount, amount);
    Click(d_, dep::kOk);
  }
  void Withdraw(const std::string& amount) {
    Type(w_, wd::kAmount, amount);
    Click(w_, wd::kOk);
  }
  // The window refreshes its item number only when it is activated.
  void Activate(plat::Hwnd h) {
    plat::send_message(h, plat::msg::activate, plat::activation::active, 0);
    Pump();
  }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }

  plat::Hwnd d_ = 0;
  plat::Hwnd w_ = 0;
};

// The counter starts at 1, so the deposit takes 6001 and the withdrawal 6002. The Deposits window
// still shows 6002 until activation reads the counter, which is now 3.
TEST_F(TransactionsInterplayTest, BothWindowsNumberFromOneCounterAndShowItOnActivation) {
  Deposit("10");
  Withdraw("1");
  EXPECT_EQ(Text(d_, dep::kNumber), "6002");  // not yet refreshed
  Activate(d_);
  EXPECT_EQ(Text(d_, dep::kNumber), "6003");
  EXPECT_EQ(Focus(), dep::kDate);
  Deposit("10");
  Activate(w_);
  EXPECT_EQ(Text(w_, wd::kNumber), "6004");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"6001", "6002", "6003"}));
  EXPECT_EQ(Item("6002")->credit, 0);
  EXPECT_EQ(Item("6003")->credit, 1);
}

// The deposit gives 500 + 25.50 = 525.50 with the counter at 2. Check 140 then sets the next check
// to 141, leaves 425.50, and advances the counter to 3.
TEST_F(TransactionsInterplayTest, BalanceLineFollowsEveryAcceptedEntry) {
  Deposit("25.50");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    525.50 Next check:  101 Next OLB:  501 (6002)"}));
  Click(w_, wd::kCheck);
  Type(w_, wd::kNumber, "140");
  Type(w_, wd::kPayee, "Acme Power");
  Type(w_, wd::kCategory, "W");
  Withdraw("100");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    425.50 Next check:  141 Next OLB:  501 (6003)"}));
}

// A withdrawal leaves the typed memo and amount in Deposits untouched. The transfer took 6001 with
// its fixed memo.
TEST_F(TransactionsInterplayTest, AnEntryInOneWindowLeavesTheOthersFieldsAlone) {
  Type(d_, dep::kMemo, "Birthday");
  Type(d_, dep::kAmount, "7");
  Click(w_, wd::kEfts);
  Withdraw("3");
  EXPECT_EQ(Text(d_, dep::kMemo), "Birthday");
  EXPECT_EQ(Text(d_, dep::kPayee), ".Deposit-ATM");
  Activate(d_);
  Click(d_, dep::kOk);
  const auto rec = Item("6002");
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->payee.str(), ".Deposit-ATM");
  EXPECT_EQ(rec->memo.str(), "Birthday");
  EXPECT_EQ(rec->amount, 7.0);
  EXPECT_EQ(Item("6001")->memo.str(), "Electronic Funds Transfer");
}

// The shared data sets stay open while either window is open. The ControlRecord then holds 500 +
// 20 - 5 = 515, a counter of 3 as -3, and the next check and next OLB in credit and voided.
TEST_F(TransactionsInterplayTest, ClosingOneLeavesTheSharedDataSetsOpenForTheOther) {
  Deposit("20");
  Close(d_);
  EXPECT_GT(state().checks_handle.open_count, 0);
  EXPECT_GT(state().categories_handle.open_count, 0);
  Withdraw("5");
  EXPECT_EQ(Status(w_), "Withdrawal Accepted");
  Close(w_);
  EXPECT_EQ(state().checks_handle.open_count, 0);
  EXPECT_EQ(state().categories_handle.open_count, 0);
  EXPECT_EQ(state().payees_handle.open_count, 0);
  const CheckRecord control = Control();
  EXPECT_DOUBLE_EQ(control.amount, 515.0);
  EXPECT_EQ(control.item_no, -3);
  EXPECT_EQ(control.credit, 101);
  EXPECT_EQ(control.voided, 501);
}

// Deposits writes back only the balance and counter, so the 301 the Withdrawal window wrote
// survives its later close.
TEST_F(TransactionsInterplayTest, DepositsClosingLastKeepsTheCheckNumbersTheWithdrawalWrote) {
  Click(w_, wd::kCheck);
  Type(w_, wd::kNumber, "300");
  Type(w_, wd::kPayee, "misc");
  Type(w_, wd::kCategory, "W");
  Withdraw("5");
  Close(w_);
  Deposit("20");
  Close(d_);
  const CheckRecord control = Control();
  EXPECT_DOUBLE_EQ(control.amount, 515.0);
  EXPECT_EQ(control.item_no, -3);
  EXPECT_EQ(control.credit, 301);
  EXPECT_EQ(control.voided, 501);
}

// Command 410 opens each window's own help topic. Help is quit at the end so later tests start
// without it open.
TEST_F(TransactionsInterplayTest, HelpMenuOpensEachWindowsOwnTopic) {
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  for (const auto& [window, key] : {std::pair{d_, "DEPOSITS"}, std::pair{w_, "WITHDRAWALS"}}) {
    plat::post_message(window, plat::msg::command, plat::make_long(410, plat::notify::clicked), 0);
    Pump();
    EXPECT_TRUE(plat::help_state().open);
    EXPECT_EQ(plat::help_state().key, key);
    EXPECT_FALSE(plat::help_state().title.empty()) << key;
  }
  plat::help_quit(main_, "vantrel.hlp");
}

}  // namespace
}  // namespace vantrel
