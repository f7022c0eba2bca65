// The Withdrawal window driven as user input drives it: the kinds, check and
// online-banking numbering with the duplicate refusal, the payee rules, what
// is stored, the payee totals and the counters.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "core/field_rules.h"
#include "transactions/entry_rules.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"

namespace vantrel {
namespace {

using namespace withdrawal_dlg;

// Each test starts with the Withdrawal window open. At that point the item counter is 1, the next
// check 101, the next online-banking number 501 and the balance 500.00, as the refusal cases show.
class WithdrawalTest : public testing::TransactionsTest {
 protected:
  void SetUp() override {
    TransactionsTest::SetUp();
    w_ = OpenWithdrawals();
    ASSERT_NE(w_, 0u);
  }
  // The default date is a day after the 03/07/91 the window proposes. Only date and amount are
  // typed; the other fields keep what the window or the caller put there.
  void Enter(const std::string& amount, const std::string& date = "03/08/91") {
    Type(w_, kDate, date);
    Type(w_, kAmount, amount);
    Click(w_, kOk);
  }
  // A check or online-banking payment with a typed number and payee.
  void EnterTyped(int kind, const std::string& number, const std::string& payee,
                  const std::string& amount = "42.10") {
    // The kind is clicked first because choosing a kind replaces the number, payee, memo and
    // category with that kind's proposals.
    Click(w_, kind);
    Type(w_, kNumber, number);
    Type(w_, kPayee, payee);
    Type(w_, kCategory, "W");
    Enter(amount);
  }
  // Reads the working account in memory; the control record on disk is written only when the
  // window closes.
  void ExpectCounters(int item_counter, int next_check, int next_olb, double balance) {
    const WorkingAccount& wa = state().account;
    EXPECT_EQ(wa.item_counter, item_counter);
    EXPECT_EQ(wa.next_check, next_check);
    EXPECT_EQ(wa.next_olb, next_olb);
    EXPECT_DOUBLE_EQ(wa.balance, balance);
  }
  plat::Hwnd w_ = 0;
};

// The ATM kind is preselected with counter item 6001 proposed; number, payee, tax item and Clear
// Adjustment stay disabled.
TEST_F(WithdrawalTest, OpensOnCashMachineWithdrawals) {
  EXPECT_EQ(plat::get_window_text(w_), "Withdrawal");
  EXPECT_TRUE(Checked(w_, kAtm));
  EXPECT_EQ(Text(w_, kNumber), "6001");
  EXPECT_EQ(Text(w_, kDate), "03/07/91");
  EXPECT_EQ(Text(w_, kPayee), ".Withdrawal-ATM");
  EXPECT_EQ(Text(w_, kCategory), "W - Withdrawals");
  for (int id : {kNumber, kPayee, kTaxItem, kClearAdjustment})
    EXPECT_FALSE(Enabled(w_, id)) << id;
  EXPECT_EQ(Focus(), kDate);
}

// One counter-numbered kind: the payee and memo it proposes, the category field text with the code
// stored, and whether Clear Adjustment is offered.
struct KindCase {
  int id;
  const char* payee;
  const char* memo;
  const char* category_text;
  char code;
  bool clear_offered;  // the case checks "Clear Adjustment" before OK
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << "kind " << c.id;
}

class WithdrawalKindTest : public WithdrawalTest, public ::testing::WithParamInterface<KindCase> {};

// Every kind here stores under counter item 6001 with the fixed payee it proposes. The balance
// falls from 500.00 to 474.50 and the counter moves from 1 to 2, while the check and
// online-banking numbers stay put. Acme Power's total is untouched.
TEST_P(WithdrawalKindTest, ProposesItsTextsAndStoresADebit) {
  const KindCase& c = GetParam();
  Click(w_, c.id);
  EXPECT_EQ(Text(w_, kPayee), c.payee);
  EXPECT_EQ(Text(w_, kMemo), c.memo);
  EXPECT_EQ(Text(w_, kCategory), c.category_text);
  EXPECT_EQ(Enabled(w_, kClearAdjustment), c.clear_offered);
  EXPECT_FALSE(Enabled(w_, kNumber));
  EXPECT_FALSE(Enabled(w_, kPayee));
  EXPECT_FALSE(Enabled(w_, kTaxItem));
  if (c.clear_offered)
    Click(w_, kClearAdjustment);

  Enter("25.50");
  EXPECT_EQ(Status(w_), "Withdrawal Accepted");
  const auto rec = Item("6001");
  ASSERT_TRUE(rec.has_value());
  // The payee key is the payee padded to 25 characters, then the four-digit number:
  // '.Withdrawal-ATM' has 15 characters, so 10 blanks come before '6001'.
  EXPECT_EQ(rec->payee_key.str(),
            std::string(c.payee) + std::string(25 - std::strlen(c.payee), ' ') + "6001");
  EXPECT_EQ(rec->payee.str(), c.payee);
  EXPECT_EQ(rec->item_no, 6001);
  EXPECT_EQ(rec->date.str(), "03/08/91");
  EXPECT_EQ(rec->amount, 25.50);
  EXPECT_EQ(rec->memo.str(), c.memo);
  EXPECT_EQ(rec->category, c.code);
  EXPECT_EQ(rec->cleared, c.clear_offered ? 1 : 0);
  EXPECT_EQ(rec->credit + rec->tax_item + rec->voided, 0);
  ExpectCounters(2, 101, 501, 474.50);
  // After OK the next counter number 6002 is proposed. The amount is cleared but the kind's payee
  // is kept, and Clear Adjustment is unchecked again.
  EXPECT_EQ(Text(w_, kNumber), "6002");
  EXPECT_EQ(Text(w_, kAmount), "");
  EXPECT_EQ(Text(w_, kPayee), c.payee);
  EXPECT_FALSE(Checked(w_, kClearAdjustment));
  EXPECT_EQ(Focus(), kDate);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
}

// Only service charges and debit adjustments offer Clear Adjustment.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WithdrawalKindTest,
    ::testing::Values(
        KindCase{kServiceCharge, ".Service Charge", "", "S - Service Chgs", 'S', true},
        KindCase{kEfts, ".Withdrawal-EFTS", "Electronic Funds Transfer", "W - Withdrawals", 'W',
                 false},
        KindCase{kAtm, ".Withdrawal-ATM", "", "W - Withdrawals", 'W', false},
        KindCase{kAdjustment, ".Adj- Debit(-)", "Debit Adjustment", "A - DB Adjust", 'A', true},
        KindCase{kTransferOut, ".Withdrawal-Transfer", "Transfer", "W - Withdrawals", 'W', false},
        KindCase{kCounter, ".Withdrawal-Counter", "", "W - Withdrawals", 'W', false}));

// A check proposes the next check number 101 and enables number, payee and tax item. Picking
// 'Acme' from the payee list fills the full name and its memo and moves focus to the amount. The
// stored key pads 'Acme Power' with 15 blanks before '0101'. The payee total grows from 10.00 to
// 52.10 and the balance falls to 457.90.
TEST_F(WithdrawalTest, CheckToAChosenPayeeAddsToItsTotal) {
  Click(w_, kCheck);
  EXPECT_EQ(Text(w_, kNumber), "101");
  for (int id : {kNumber, kPayee, kTaxItem})
    EXPECT_TRUE(Enabled(w_, id)) << id;
  EXPECT_FALSE(Enabled(w_, kClearAdjustment));
  EXPECT_EQ(Text(w_, kPayee), "");
  EXPECT_EQ(Text(w_, kCategory), "");
  EXPECT_EQ(Focus(), kNumber);

  ASSERT_TRUE(Pick(w_, kPayee, "Acme"));
  EXPECT_EQ(Text(w_, kPayee), "Acme Power");
  EXPECT_EQ(Text(w_, kMemo), "Electric bill");
  EXPECT_EQ(Focus(), kAmount);
  ASSERT_TRUE(Pick(w_, kCategory, "W"));
  Click(w_, kTaxItem);
  Enter("42.10");

  EXPECT_EQ(Status(w_), "Check accepted");
  const auto rec = Item("0101");
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->payee_key.str(), "Acme Power               0101");
  EXPECT_EQ(rec->item_no, 101);
  EXPECT_EQ(rec->memo.str(), "Electric bill");
  EXPECT_EQ(rec->category, 'W');
  EXPECT_EQ(rec->tax_item, 1);
  EXPECT_EQ(rec->credit + rec->cleared + rec->voided, 0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 52.10);
  ExpectCounters(2, 102, 501, 457.90);
  // Ready for the next check.
  EXPECT_EQ(Text(w_, kNumber), "102");
  for (int id : {kPayee, kMemo, kCategory, kAmount})
    EXPECT_EQ(Text(w_, id), "") << id;
  EXPECT_FALSE(Checked(w_, kTaxItem));
  EXPECT_EQ(Focus(), kNumber);
}

// Picking a payee fills the memo only when it is empty, and typing a payee fills nothing. Of a
// 30-character memo only the first 25 characters are stored.
TEST_F(WithdrawalTest, ChosenPayeeKeepsAMemoAlreadyTypedAndATypedPayeeFillsNothing) {
  Click(w_, kCheck);
  Type(w_, kMemo, "Deposit on meter");
  ASSERT_TRUE(Pick(w_, kPayee, "Acme"));
  EXPECT_EQ(Text(w_, kMemo), "Deposit on meter");

  Click(w_, kCheck);
  Type(w_, kPayee, "Acme Power");
  EXPECT_EQ(Text(w_, kMemo), "");
  Type(w_, kMemo, "123456789012345678901234567890");
  Type(w_, kCategory, "W");
  Enter("1");
  EXPECT_EQ(Status(w_), "Check accepted");
  EXPECT_EQ(Item("0101")->memo.str(), "1234567890123456789012345");
}

// One payee typed for a check or online-banking payment, the name it must be stored as (nullptr
// when refused) and the expected status.
struct PayeeCase {
  int kind;
  const char* typed;
  const char* stored;  // nullptr: refused
  const char* status;
};

void PrintTo(const PayeeCase& c, std::ostream* os) {
  *os << "kind " << c.kind << " payee '" << c.typed << "'";
}

class WithdrawalPayeeTest : public WithdrawalTest,
                            public ::testing::WithParamInterface<PayeeCase> {};

// Checks use 101 and online-banking payments use 501. A refusal stores nothing, returns focus to
// the payee and leaves every counter alone. An accepted entry moves the counter to 2 and its own
// next number by one, and takes 42.10 off the balance; only Acme Power's total grows.
TEST_P(WithdrawalPayeeTest, ResolvesThePayee) {
  const PayeeCase& c = GetParam();
  const bool check = c.kind == kCheck;
  EnterTyped(c.kind, check ? "101" : "501", c.typed);
  EXPECT_EQ(Status(w_), c.status);
  const auto rec = Item(check ? "0101" : "0501");
  if (c.stored == nullptr) {
    EXPECT_FALSE(rec.has_value());
    EXPECT_EQ(Focus(), kPayee);
    ExpectCounters(1, 101, 501, 500.0);
    return;
  }
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->payee.str(), c.stored);
  ExpectCounters(2, check ? 102 : 101, check ? 501 : 502, 457.90);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), c.stored == std::string("Acme Power") ? 52.10 : 10.0);
}

// The status differs in case: a check to a payee on file gives 'Check accepted', one to '.Misc' or
// another dot-prefixed name gives 'Check Accepted'. '.Gift' is stored as typed without being on
// file.
INSTANTIATE_TEST_SUITE_P(
    Payees, WithdrawalPayeeTest,
    ::testing::Values(PayeeCase{kCheck, "Acme Power", "Acme Power", "Check accepted"},
                      PayeeCase{kCheck, "misc", ".Misc", "Check Accepted"},
                      PayeeCase{kCheck, "Misc.", ".Misc", "Check Accepted"},
                      PayeeCase{kCheck, "MISCELLANEOUS", ".Misc", "Check Accepted"},
                      PayeeCase{kCheck, ".Gift", ".Gift", "Check Accepted"},
                      PayeeCase{kCheck, "acme power", nullptr, "Payee not on file"},
                      PayeeCase{kCheck, "Nobody", nullptr, "Payee not on file"},
                      PayeeCase{kCheck, "", nullptr, "Payee cannot be blank"},
                      PayeeCase{kOnlineBanking, "Acme Power", "Acme Power",
                                "Online Banking Transaction Accepted"},
                      PayeeCase{kOnlineBanking, "misc", ".Misc",
                                "Online Banking Transaction Accepted"},
                      PayeeCase{kOnlineBanking, "Nobody", nullptr, "Payee not on file"}));

// One typed number for a check or online-banking payment and the refusal status it must give.
struct NumberCase {
  int kind;
  const char* typed;
  const char* status;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << "kind " << c.kind << " number '" << c.typed << "'";
}

class WithdrawalNumberTest : public WithdrawalTest,
                             public ::testing::WithParamInterface<NumberCase> {};

// The three items stored first give each kind something to collide with.
TEST_P(WithdrawalNumberTest, RefusesTheNumber) {
  PutItem(100, "Acme Power");  // a check
  PutItem(500, ".Misc");       // an online-banking payment
  PutItem(6001, ".Deposit-ATM");
  const NumberCase& c = GetParam();
  EnterTyped(c.kind, c.typed, "Acme Power");
  EXPECT_EQ(Status(w_), c.status);
  EXPECT_EQ(Focus(), kNumber);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"0100", "0500", "6001"}));
  // Only the counter moved: past 6001, when the window showed it.
  ExpectCounters(2, 101, 501, 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
}

// One duplicate text serves every kind, since numbers are shared across checks, online-banking
// payments and counter items.
constexpr char kDuplicate[] = "A check with that number already exists";

// '100' and '0100' both collide because leading zeros are dropped when reading. Check 500 collides
// with an online-banking payment, and 6001 with a counter item.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WithdrawalNumberTest,
    ::testing::Values(NumberCase{kCheck, "0", trans::kNumberMissingText},
                      NumberCase{kCheck, "", trans::kNumberMissingText},
                      NumberCase{kOnlineBanking, "  ", trans::kNumberMissingText},
                      NumberCase{kCheck, "abc", trans::kNumberMissingText},
                      NumberCase{kOnlineBanking, "x12", trans::kNumberMissingText},
                      NumberCase{kCheck, "12x", trans::kNumberNotNumericText},
                      NumberCase{kCheck, "10000", trans::kNumberRangeText},
                      NumberCase{kOnlineBanking, "-5", trans::kNumberRangeText},
                      NumberCase{kCheck, "100", kDuplicate}, NumberCase{kCheck, "0100", kDuplicate},
                      NumberCase{kCheck, "500", kDuplicate},
                      NumberCase{kOnlineBanking, "100", kDuplicate},
                      NumberCase{kCheck, "6001", kDuplicate}));

// The next proposal is the number just stored plus one, even when it is lower than before: 250
// gives 251, then 90 gives 91. 9999 proposes 10000, which is then refused as out of range. Three
// stored items leave counter 4 and balance 500 - 3 = 497.00.
TEST_F(WithdrawalTest, NextNumberFollowsTheNumberJustStored) {
  EnterTyped(kCheck, "250", "misc", "1");
  EXPECT_EQ(Text(w_, kNumber), "251");
  EnterTyped(kCheck, "90", "misc", "1");
  EXPECT_EQ(Text(w_, kNumber), "91");
  EnterTyped(kOnlineBanking, "9999", "misc", "1");
  EXPECT_EQ(Text(w_, kNumber), "10000");
  EnterTyped(kOnlineBanking, "10000", "misc", "1");
  EXPECT_EQ(Status(w_), trans::kNumberRangeText);
  ExpectCounters(4, 91, 10000, 497.0);
}

// The ATM item takes 6001 and moves the counter to 2, and the typed check moves it to 3. The next
// ATM item therefore gets 6003, and 6002 is never used.
TEST_F(WithdrawalTest, EveryStoredItemAdvancesTheSharedCounter) {
  Enter("1");
  EnterTyped(kCheck, "101", "misc", "1");
  Click(w_, kAtm);
  EXPECT_EQ(Text(w_, kNumber), "6003");
  Enter("1");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"0101", "6001", "6003"}));
}

TEST_F(WithdrawalTest, CounterMovesPastANumberATypedCheckHolds) {
  // The check takes 6002, the number the counter reaches with it: the
  // balance line and the number field show 6003, the number the next item
  // really gets.
  EnterTyped(kCheck, "6002", "misc", "1");
  // The balance is 500 - 1 = 499.00. Next check is 6002 + 1 = 6003, and the counter shows 6003
  // too.
  EXPECT_EQ(BalanceLine(), "Balance:    499.00 Next check: 6003 Next OLB:  501 (6003)");
  Click(w_, kAtm);
  EXPECT_EQ(Text(w_, kNumber), "6003");
  Enter("1");
  EXPECT_EQ(Status(w_), "Withdrawal Accepted");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"6002", "6003"}));
  EXPECT_EQ(Item("6003")->payee.str(), ".Withdrawal-ATM");
  EXPECT_EQ(Text(w_, kNumber), "6004");
  // The ATM item took 6003, so the counter shows 6004 while the next check stays at 6003 and the
  // balance falls to 498.00.
  EXPECT_EQ(BalanceLine(), "Balance:    498.00 Next check: 6003 Next OLB:  501 (6004)");
}

// Counter 4000 yields no counter item number, so the ATM entry is refused and nothing is stored. A
// check brings its own typed number and is still accepted.
TEST_F(WithdrawalTest, RegisterFullRefusesCounterNumbersButNotChecks) {
  state().account.item_counter = 4000;
  Click(w_, kAtm);
  Enter("1");
  EXPECT_EQ(Status(w_), trans::kRegisterFullText);
  EXPECT_TRUE(Numbers().empty());
  EnterTyped(kCheck, "101", "misc", "1");
  EXPECT_EQ(Status(w_), "Check Accepted");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"0101"}));
}

// Cancelling a check blanks the number, keeps the payee, unchecks tax item and puts focus on the
// number. Cancelling a counter kind proposes 6001 again, keeps the amount, unchecks Clear
// Adjustment and puts focus on the date. Nothing is stored either way.
TEST_F(WithdrawalTest, CancelKeepsTheEntryAndProposesTheNumberAgain) {
  Click(w_, kCheck);
  Type(w_, kPayee, "Acme Power");
  Click(w_, kTaxItem);
  Click(w_, kCancel);
  EXPECT_EQ(Status(w_), "Withdrawal Cancelled");
  EXPECT_EQ(Text(w_, kNumber), "");
  EXPECT_EQ(Text(w_, kPayee), "Acme Power");
  EXPECT_FALSE(Checked(w_, kTaxItem));
  EXPECT_EQ(Focus(), kNumber);

  Click(w_, kAdjustment);
  Click(w_, kClearAdjustment);
  Type(w_, kAmount, "3");
  Click(w_, kCancel);
  EXPECT_EQ(Text(w_, kNumber), "6001");
  EXPECT_EQ(Text(w_, kAmount), "3");
  EXPECT_FALSE(Checked(w_, kClearAdjustment));
  EXPECT_EQ(Focus(), kDate);
  EXPECT_TRUE(Numbers().empty());
}

// The check is stored before the payee write fails, and the status shows the store's text for
// ISAM_DATA_WRITE_ERROR.
TEST_F(WithdrawalTest, FailedPayeeUpdateKeepsTheStoredCheckCountedAndMovesPastIt) {
  {
    testing::WritesRefused refused(state().payees_handle, "Payees.IDT");
    EnterTyped(kCheck, "101", "Acme Power");
  }
  EXPECT_EQ(Status(w_), StatusText(ISAM_DATA_WRITE_ERROR));
  ASSERT_TRUE(Item("0101").has_value());
  // The register, balance and counters agree; only the payee's total lags,
  // which rebuilding the payee balances mends.
  ExpectCounters(2, 102, 501, 457.90);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  EXPECT_EQ(Text(w_, kNumber), "102");

  // With writes allowed again, only this check's 42.10 reaches the total (10.00 + 42.10 = 52.10);
  // the earlier lag stays.
  EnterTyped(kCheck, "102", "Acme Power");
  EXPECT_EQ(Status(w_), "Check accepted");
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 52.10);
}

// A refused register write stores nothing and moves no counter or total, so the same number 101 is
// proposed and a retry is accepted.
TEST_F(WithdrawalTest, FailedStoreShowsItsTextAndChangesNothing) {
  {
    testing::WritesRefused refused(state().checks_handle, "Checks.IDT");
    EnterTyped(kCheck, "101", "Acme Power");
  }
  EXPECT_EQ(Status(w_), "IO Error occurred during check store");
  EXPECT_TRUE(Numbers().empty());
  ExpectCounters(1, 101, 501, 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  EXPECT_EQ(Text(w_, kNumber), "101");
  EnterTyped(kCheck, "101", "Acme Power");
  EXPECT_EQ(Status(w_), "Check accepted");
}

// The balance is 500 - 10 - 5 = 485.00. The counter, at 3 after two items, is stored as -3. credit
// holds the next check, 130 + 1, and voided holds the next online-banking number, 777 + 1.
TEST_F(WithdrawalTest, ClosingWritesBalanceAndAllCountersIntoTheControlRecord) {
  EnterTyped(kCheck, "130", "misc", "10");
  EnterTyped(kOnlineBanking, "777", "misc", "5");
  Close(w_);
  const CheckRecord control = Control();
  EXPECT_DOUBLE_EQ(control.amount, 485.0);
  EXPECT_EQ(control.item_no, -3);
  EXPECT_EQ(control.credit, 131);
  EXPECT_EQ(control.voided, 778);
  EXPECT_FALSE(window_slot(WindowKind::withdrawals).open);
}

}  // namespace
}  // namespace vantrel
