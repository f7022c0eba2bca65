// The Deposits window driven as user input drives it: the kinds and their
// texts, the checks of an entry, what is stored, and the counters.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "core/field_rules.h"
#include "transactions/deposit_dialog.h"
#include "transactions/entry_rules.h"
#include "transactions_fixture.h"

namespace vantrel {
namespace {

using namespace deposit_dlg;

// Each test starts with the Deposits window open; d_ is the handle that every helper below is
// given.
class DepositTest : public testing::TransactionsTest {
 protected:
  // The base SetUp runs first so the account and data sets exist before the window is opened, and
  // the ASSERT stops the test early when opening returns the null handle 0.
  void SetUp() override {
    TransactionsTest::SetUp();
    d_ = OpenDeposits();
    ASSERT_NE(d_, 0u);
  }
  // Fills date and amount and presses OK.
  void Enter(const std::string& amount, const std::string& date = "03/08/91") {
    // The date is typed before the amount and OK comes last, so every entry goes through the
    // window's checks in the same order as a user's.
    Type(d_, kDate, date);
    Type(d_, kAmount, amount);
    Click(d_, kOk);
  }
  plat::Hwnd d_ = 0;
};

// A fresh window proposes the cash machine kind, number 6001 from item counter 1, and the current
// date, with the number and payee fields closed to typing.
TEST_F(DepositTest, OpensOnCashMachineDeposits) {
  EXPECT_EQ(plat::get_window_text(d_), "Deposits");
  EXPECT_TRUE(Checked(d_, kAtm));
  EXPECT_EQ(Text(d_, kNumber), "6001");
  EXPECT_EQ(Text(d_, kDate), "03/07/91");
  EXPECT_EQ(Text(d_, kPayee), ".Deposit-ATM");
  EXPECT_EQ(Text(d_, kCategory), "D - Deposit");
  EXPECT_FALSE(Enabled(d_, kNumber));
  EXPECT_FALSE(Enabled(d_, kPayee));
  EXPECT_FALSE(Enabled(d_, kClearAdjustment));
  EXPECT_EQ(Status(d_), "");
  EXPECT_EQ(Focus(), kDate);
}

// One row per deposit kind: the option to click, the texts it proposes, the category code it
// stores and whether it offers the clear-adjustment box.
struct KindCase {
  int id;
  const char* payee;
  const char* memo;
  const char* category_text;
  char code;
  bool clear_offered;
};

// gtest calls this to name a failing row; the option id alone tells the rows apart.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << "kind " << c.id;
}

class DepositKindTest : public DepositTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DepositKindTest, ProposesItsTextsAndStoresACredit) {
  const KindCase& c = GetParam();
  Click(d_, c.id);
  EXPECT_TRUE(Checked(d_, c.id));
  EXPECT_EQ(Text(d_, kPayee), c.payee);
  EXPECT_EQ(Text(d_, kMemo), c.memo);
  EXPECT_EQ(Text(d_, kCategory), c.category_text);
  EXPECT_EQ(Enabled(d_, kClearAdjustment), c.clear_offered);

  Enter("25.50");
  EXPECT_EQ(Status(d_), "Deposit Accepted");
  const auto rec = Item("6001");
  ASSERT_TRUE(rec.has_value());
  // The key is the payee padded with spaces to 25 characters, then the number: ".Deposit-ATM" has
  // 12 characters, so 13 spaces come before "6001".
  EXPECT_EQ(rec->payee_key.str(),
            std::string(c.payee) + std::string(25 - std::strlen(c.payee), ' ') + "6001");
  EXPECT_EQ(rec->payee.str(), c.payee);
  EXPECT_EQ(rec->item_no, 6001);
  EXPECT_EQ(rec->date.str(), "03/08/91");
  EXPECT_EQ(rec->amount, 25.50);
  EXPECT_EQ(rec->memo.str(), c.memo);
  EXPECT_EQ(rec->category, c.code);
  EXPECT_EQ(rec->credit, 1);
  EXPECT_EQ(rec->tax_item + rec->cleared + rec->voided, 0);
  // The fixture's balance is 500.00 and a deposit adds to it, giving 500.00 + 25.50 = 525.50; the
  // counter goes from 1 to 2, and the number shown next is 6000 + 2.
  EXPECT_DOUBLE_EQ(state().account.balance, 525.50);
  EXPECT_EQ(state().account.item_counter, 2);
  // Ready for the next deposit of the same kind.
  EXPECT_EQ(Text(d_, kNumber), "6002");
  EXPECT_EQ(Text(d_, kAmount), "");
  EXPECT_EQ(Text(d_, kPayee), c.payee);
  EXPECT_EQ(Text(d_, kMemo), c.memo);
  EXPECT_EQ(Focus(), kDate);
}

// The refund kind proposes the same payee text as the cash machine kind, and only the adjustment
// kind offers the clear box.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DepositKindTest,
    ::testing::Values(
        KindCase{kAtm, ".Deposit-ATM", "", "D - Deposit", 'D', false},
        KindCase{kAutomatic, ".Deposit-Automatic", "", "D - Deposit", 'D', false},
        KindCase{kRefund, ".Deposit-ATM", "Perscription Refund", "R - Perscript Ref", 'R', false},
        KindCase{kCounter, ".Deposit-Counter", "", "D - Deposit", 'D', false},
        KindCase{kAdjustment, ".Adj- Credit(+)", "Credit Adjustment", "J - CR Adjust", 'J', true},
        KindCase{kTransferIn, ".Deposit-Transfer", "Transfer", "D - Deposit", 'D', false}));

// The clear box applies to one entry only: both OK and Cancel uncheck it, so the 6002 entry is
// stored uncleared.
TEST_F(DepositTest, ClearAdjustmentStoresTheItemClearedAndIsResetAfterOkAndCancel) {
  Click(d_, kAdjustment);
  Click(d_, kClearAdjustment);
  EXPECT_TRUE(Checked(d_, kClearAdjustment));
  Enter("3.00");
  EXPECT_EQ(Item("6001")->cleared, 1);
  EXPECT_FALSE(Checked(d_, kClearAdjustment));

  Enter("4.00");
  EXPECT_EQ(Item("6002")->cleared, 0);

  Click(d_, kClearAdjustment);
  Type(d_, kAmount, "9");
  // Cancel stores nothing and keeps the typed amount; only the two accepted items, 6001 and 6002,
  // are in the register.
  Click(d_, kCancel);
  EXPECT_FALSE(Checked(d_, kClearAdjustment));
  EXPECT_EQ(Status(d_), "Deposit Cancelled");
  EXPECT_EQ(Text(d_, kAmount), "9");  // Cancel keeps the texts
  EXPECT_EQ(Focus(), kDate);
  EXPECT_EQ(Numbers().size(), 2u);
}

// One refused entry: the three field values, the status text expected and the field that should
// get the focus.
struct RefusalCase {
  const char* date;
  const char* amount;
  const char* category;
  const char* status;
  int focus;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << "date '" << c.date << "' amount '" << c.amount << "' category '" << c.category << "'";
}

class DepositRefusalTest : public DepositTest, public ::testing::WithParamInterface<RefusalCase> {};

// The category is typed first because Enter fills only the date and amount before pressing OK.
TEST_P(DepositRefusalTest, StoresNothingAndFocusesTheField) {
  const RefusalCase& c = GetParam();
  Type(d_, kCategory, c.category);
  Enter(c.amount, c.date);
  EXPECT_EQ(Status(d_), c.status);
  EXPECT_EQ(Focus(), c.focus);
  EXPECT_TRUE(Numbers().empty());
  // A refusal leaves the counter at 1 and the balance at 500.00, as no item was stored.
  EXPECT_EQ(state().account.item_counter, 1);
  EXPECT_DOUBLE_EQ(state().account.balance, 500.0);
  EXPECT_EQ(Text(d_, kAmount), c.amount);
  // A date that passed its rule is the next default even when a later field
  // refused the entry.
  EXPECT_EQ(state().current_date, c.focus == kDate ? "03/07/91" : c.date);
}

// The rows show the fields checked in the order date, amount, category: a bad date is reported
// even though the amount and category are valid. A minus sign or a comma counts as not numeric,
// while "0.00" and a lone "." are numeric but not positive.
INSTANTIATE_TEST_SUITE_P(
    Fields, DepositRefusalTest,
    ::testing::Values(RefusalCase{"13/01/91", "5", "D", kInvalidDate, kDate},
                      RefusalCase{"1-1-91", "5", "D", kInvalidDate, kDate},
                      RefusalCase{"", "5", "D", kInvalidDate, kDate},
                      RefusalCase{"1/2/91", "", "D", kAmountMissing, kAmount},
                      RefusalCase{"1/2/91", "12,50", "D", kAmountNotNumeric, kAmount},
                      RefusalCase{"1/2/91", "-5", "D", kAmountNotNumeric, kAmount},
                      RefusalCase{"1/2/91", "0.00", "D", kAmountNotPositive, kAmount},
                      RefusalCase{"1/2/91", ".", "D", kAmountNotPositive, kAmount},
                      RefusalCase{"1/2/91", "5", "X", kCategoryNotInTable, kCategory},
                      RefusalCase{"1/2/91", "5", "", kCategoryNotInTable, kCategory}));

// The date is kept as typed, not padded to 01/02/91, and a later change of kind proposes it again.
TEST_F(DepositTest, DateIsStoredAsTypedAndBecomesTheNextDefault) {
  Enter("1", "1/2/91");
  EXPECT_EQ(Item("6001")->date.str(), "1/2/91");
  Click(d_, kCounter);
  EXPECT_EQ(Text(d_, kDate), "1/2/91");
}

// With D removed the proposed text is just "D -", and R with an empty text shows "R - ". Neither
// code is offered in the list or accepted until another code, here J, is picked, and picking moves
// the focus back to the date.
TEST_F(DepositTest, MissingOrEmptyCategoryIsShownAndRefusedUntilAnotherIsPicked) {
  RemoveCategory('D');
  SetCategory('R', "");
  Click(d_, kAtm);
  EXPECT_EQ(Text(d_, kCategory), "D -");
  Enter("5");
  EXPECT_EQ(Status(d_), kCategoryNotInTable);

  Click(d_, kRefund);
  EXPECT_EQ(Text(d_, kCategory), "R - ");
  const auto entries = ListEntries(d_, kCategory);
  EXPECT_EQ(entries, (std::vector<std::string>{"A - DB Adjust", "J - CR Adjust", "S - Service Chgs",
                                               "W - Withdrawals"}));
  Enter("5");
  EXPECT_EQ(Status(d_), kCategoryNotInTable);

  ASSERT_TRUE(Pick(d_, kCategory, "J"));
  EXPECT_EQ(Text(d_, kCategory), "J - CR Adjust");
  EXPECT_EQ(Focus(), kDate);
  Enter("5");
  EXPECT_EQ(Status(d_), "Deposit Accepted");
  EXPECT_EQ(Item("6001")->category, 'J');
}

// A 30-character memo is cut to its first 25 characters when stored.
TEST_F(DepositTest, MemoKeepsItsFirst25Characters) {
  Type(d_, kMemo, "123456789012345678901234567890");
  Enter("5");
  EXPECT_EQ(Item("6001")->memo.str(), "1234567890123456789012345");
}

// Counter 3999 gives number 6000 + 3999 = 9999, the last four-digit one. The next try moves the
// counter to 4000 but stores nothing, so the balance keeps only the first 5.00.
TEST_F(DepositTest, LastFourDigitNumberIsUsedThenTheRegisterIsFull) {
  state().account.item_counter = 3999;
  Click(d_, kAtm);
  EXPECT_EQ(Text(d_, kNumber), "9999");
  Enter("5");
  EXPECT_EQ(Status(d_), "Deposit Accepted");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"9999"}));

  Enter("6");
  EXPECT_EQ(Status(d_), trans::kRegisterFullText);
  EXPECT_EQ(Focus(), kDate);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"9999"}));
  EXPECT_EQ(state().account.item_counter, 4000);
  EXPECT_DOUBLE_EQ(state().account.balance, 505.0);
}

// Items stored under 6001 and 6002 by other windows make the proposed number skip to the next free
// one.
TEST_F(DepositTest, CounterMovesPastANumberATypedCheckHoldsWhenTheNumberIsShown) {
  // Typed checks hold 6001 and then 6002: wherever the number is shown
  // again, the field and the balance line show the number the next item
  // really gets, also after a refused entry.
  PutItem(6001, "Acme Power");
  Enter("abc");
  EXPECT_EQ(Status(d_), "Amount must be numeric");
  EXPECT_EQ(Text(d_, kNumber), "6002");
  EXPECT_EQ(BalanceLine(), "Balance:    500.00 Next check:  101 Next OLB:  501 (6002)");
  PutItem(6002, "Acme Power");
  Click(d_, kCounter);
  EXPECT_EQ(Text(d_, kNumber), "6003");
  EXPECT_EQ(BalanceLine(), "Balance:    500.00 Next check:  101 Next OLB:  501 (6003)");
  Enter("5");
  EXPECT_EQ(Status(d_), "Deposit Accepted");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"6001", "6002", "6003"}));
  EXPECT_EQ(Item("6003")->payee.str(), ".Deposit-Counter");
  EXPECT_EQ(Text(d_, kNumber), "6004");
  EXPECT_EQ(BalanceLine(), "Balance:    505.00 Next check:  101 Next OLB:  501 (6004)");
}

// The refusal of writes lasts only for the inner scope, so the checks below run with the store
// working again.
TEST_F(DepositTest, FailedStoreShowsTheStoreTextAndChangesNothing) {
  Type(d_, kMemo, "kept");
  {
    testing::WritesRefused refused(state().checks_handle, "Checks.IDT");
    Enter("5");
  }
  // After a failed write the status shows the store's own error text. The item counter and balance
  // stay as they were, and the amount is cleared while the memo is kept.
  EXPECT_EQ(Status(d_), StatusText(ISAM_DATA_WRITE_ERROR));
  EXPECT_TRUE(Numbers().empty());
  EXPECT_EQ(state().account.item_counter, 1);
  EXPECT_DOUBLE_EQ(state().account.balance, 500.0);
  EXPECT_EQ(Text(d_, kAmount), "");
  EXPECT_EQ(Text(d_, kMemo), "kept");
  EXPECT_EQ(Text(d_, kNumber), "6001");
}

// Closing writes the balance, 500.00 + 25.50 + 4.50 = 530.00, into the control record, and the
// counter of 3 as the negative item number -3.
TEST_F(DepositTest, ClosingWritesBalanceAndCounterIntoTheControlRecord) {
  const CheckRecord before = Control();
  Enter("25.50");
  Enter("4.50");
  Close(d_);
  const CheckRecord after = Control();
  EXPECT_DOUBLE_EQ(after.amount, 530.0);
  EXPECT_EQ(after.item_no, -3);
  EXPECT_EQ(after.credit, before.credit);  // the next check number is not the deposits' to write
  EXPECT_EQ(after.voided, before.voided);
  // Closing also empties the window slot, so the window can be opened again.
  EXPECT_FALSE(window_slot(WindowKind::deposits).open);
  EXPECT_EQ(window_slot(WindowKind::deposits).hwnd, 0u);
}

}  // namespace
}  // namespace vantrel
