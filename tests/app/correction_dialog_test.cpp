// The Data Corrections window driven as user input drives it: retrieving by
// typed number and from the list, the enabling of its marks, the date,
// amount and category rules, what is rewritten, and the balance and payee
// totals that follow the change of amount.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <ostream>

#include "core/field_rules.h"
#include "corrections/correction_dialog.h"
#include "corrections/void_dialog.h"
#include "corrections_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using namespace correction_dlg;

class CorrectionTest : public testing::CorrectionsTest {
 protected:
  void SetUp() override {
    CorrectionsTest::SetUp();
    c_ = OpenCorrections();
    // An ASSERT here ends the test before its body when the window does not open.
    ASSERT_NE(c_, 0u);
  }
  // Retrieves an item and corrects its amount (nullptr: left as shown).
  void Correct(int number, const char* amount) {
    Retrieve(c_, std::to_string(number));
    // A failed ASSERT returns only from this helper, not from the test, so callers check the
    // status themselves.
    ASSERT_EQ(Caption(c_, kAction), "Modify");
    // With nullptr the shown amount, "50.00   " for 0101, is sent back as it stands.
    if (amount)
      Type(c_, kAmount, amount);
    Click(c_, kAction);
  }
  // The empty form of mode Retrieve.
  void ExpectRetrieveForm() {
    // Used after a completed correction, a cancel, a number not found and most of the faults
    // below.
    EXPECT_EQ(Caption(c_, kAction), "Retrieve");
    for (int id : {kNumber, kDate, kPayee, kAmount, kMemo, kCategory})
      EXPECT_EQ(Text(c_, id), "") << id;
    // Cancel is disabled while no item is retrieved, and so are the amount, memo, category and
    // both marks.
    for (int id : {kCancel, kAmount, kMemo, kCategory, kUnclear, kTaxItem})
      EXPECT_FALSE(Enabled(c_, id)) << id;
    for (int id : {kAction, kNumber, kDate})
      EXPECT_TRUE(Enabled(c_, id)) << id;
    EXPECT_FALSE(Checked(c_, kUnclear));
    EXPECT_FALSE(Checked(c_, kTaxItem));
    EXPECT_EQ(Focus(), kNumber);
  }
  plat::Hwnd c_ = 0;
};

TEST_F(CorrectionTest, OpensEmptyForRetrieval) {
  EXPECT_EQ(plat::get_window_text(c_), "Data Corrections");
  EXPECT_EQ(Status(c_), "");
  ExpectRetrieveForm();
}

TEST_F(CorrectionTest, RetrievedCheckShowsEveryField) {
  Retrieve(c_, "101");
  EXPECT_EQ(Caption(c_, kAction), "Modify");
  // List text: the number in four digits, the amount in parentheses and the payee padded to 20
  // characters, so "Acme Power" gets ten trailing blanks.
  EXPECT_EQ(Text(c_, kNumber), "0101-(50.00)Acme Power          ");
  EXPECT_EQ(Text(c_, kDate), "03/01/91");
  EXPECT_EQ(Text(c_, kPayee), "Acme Power");
  EXPECT_EQ(Text(c_, kAmount), "50.00   ");
  EXPECT_EQ(Text(c_, kMemo), "March bill");
  EXPECT_EQ(Text(c_, kCategory), "W - Withdrawals");
  for (int id : {kCancel, kNumber, kDate, kAmount, kMemo, kCategory, kAction})
    EXPECT_TRUE(Enabled(c_, id)) << id;
  EXPECT_EQ(Focus(), kDate);
  EXPECT_EQ(Status(c_), "");
}

struct NumberCase {
  const char* typed;
  bool found;
};

// Prints the typed text as the parameter's label in failure messages.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << "'" << c.typed << "'";
}

class CorrectionNumberTest : public CorrectionTest,
                             public ::testing::WithParamInterface<NumberCase> {};

// The control record "0000" is no register item: no text reaches it.
TEST_P(CorrectionNumberTest, RetrievesOnlyRegisterItems) {
  const NumberCase& c = GetParam();
  // Traced rows: a leading zero or blank and trailing text are tolerated ("0101", " 101" and
  // "101x" find 0101); "0", "00" and "0000" would reach the control record and are refused like
  // "abc", "-101", an empty text or the absent 9999.
  Retrieve(c_, c.typed);
  if (c.found) {
    EXPECT_EQ(Caption(c_, kAction), "Modify");
    EXPECT_EQ(Text(c_, kPayee), "Acme Power");
    return;
  }
  EXPECT_EQ(Status(c_), "Number was not found");
  ExpectRetrieveForm();
}

INSTANTIATE_TEST_SUITE_P(Numbers, CorrectionNumberTest,
                         ::testing::Values(NumberCase{"101", true}, NumberCase{"0101", true},
                                           NumberCase{" 101", true}, NumberCase{"101x", true},
                                           NumberCase{"0", false}, NumberCase{"0000", false},
                                           NumberCase{"00", false}, NumberCase{"", false},
                                           NumberCase{"abc", false}, NumberCase{"-101", false},
                                           NumberCase{"9999", false}));

struct MarksCase {
  int number;
  bool unclear_enabled;
  bool tax_enabled;
  bool tax_checked;
};

void PrintTo(const MarksCase& c, std::ostream* os) {
  *os << "item " << c.number;
}

class CorrectionMarksTest : public CorrectionTest,
                            public ::testing::WithParamInterface<MarksCase> {};

TEST_P(CorrectionMarksTest, UnclearOnlyForClearedItemsTaxItemOnlyForChecks) {
  const MarksCase& c = GetParam();
  Retrieve(c_, std::to_string(c.number));
  EXPECT_EQ(Enabled(c_, kUnclear), c.unclear_enabled);
  // Unclear never starts checked: checking it removes the cleared mark when the item is rewritten,
  // as the memo test shows.
  EXPECT_FALSE(Checked(c_, kUnclear));
  EXPECT_EQ(Enabled(c_, kTaxItem), c.tax_enabled);
  EXPECT_EQ(Checked(c_, kTaxItem), c.tax_checked);
}

// Traced rows: Unclear is enabled for 102, 103 and the cleared 6002, and disabled for 101 and the
// deposit 6001; Tax Item is enabled for checks 101 to 103 only, and shown checked for 102.
INSTANTIATE_TEST_SUITE_P(Kinds, CorrectionMarksTest,
                         ::testing::Values(MarksCase{101, false, true, false},
                                           MarksCase{102, true, true, true},
                                           MarksCase{103, true, true, false},
                                           MarksCase{6001, false, false, false},
                                           MarksCase{6002, true, false, false}));

struct AmountCase {
  int number;
  const char* typed;  // nullptr: the amount as shown
  const char* status;
  double stored;
  // balance_move and paid_move are measured from the fixture's 500.00 balance and the 10.00 paid
  // to Acme Power.
  double balance_move;
  double paid_move;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
  *os << "item " << c.number << " amount '" << (c.typed ? c.typed : "(as shown)") << "'";
}

class CorrectionAmountTest : public CorrectionTest,
                             public ::testing::WithParamInterface<AmountCase> {
 protected:
  void SetUp() override {
    CorrectionTest::SetUp();
    // A refund from a payee on file: a credit whose amount still counts in
    // the payee's total.
    PutItem({6003, "Acme Power", 20.0, 1, 0, 0, 0, 'J'});
  }
};

TEST_P(CorrectionAmountTest, MovesBalanceAndPayeeByTheChange) {
  const AmountCase& c = GetParam();
  // FormatItemNumber gives the four-digit key, so 101 becomes "0101".
  const CheckRecord before = Item(FormatItemNumber(c.number)).value();
  Correct(c.number, c.typed);
  EXPECT_EQ(Status(c_), c.status);
  CheckRecord expected = before;
  expected.amount = c.stored;
  const CheckRecord after = Item(FormatItemNumber(c.number)).value();
  // Comparing the encoded records proves the amount is the only field rewritten.
  EXPECT_EQ(Encode(after), Encode(expected));
  // Worked rows: 101 going from 50 to 45 raises the balance by 5 and lowers Acme Power's total by
  // 5. Deposit 6001 going from 100 to 120 raises the balance by 20 and leaves Acme Power's total
  // alone. Refund 6003 going from 20 to 30 raises both by 10.
  EXPECT_DOUBLE_EQ(Balance(), 500.0 + c.balance_move);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0 + c.paid_move);
  // Compared as std::string so the status texts are matched by content, not by pointer.
  if (c.status == std::string("Data was corrected")) {
    ExpectRetrieveForm();
  } else {
    // A refused amount keeps the mode and the user's input.
    EXPECT_EQ(Caption(c_, kAction), "Modify");
    EXPECT_EQ(Text(c_, kAmount), c.typed);
    EXPECT_EQ(Focus(), kAmount);
  }
}

// Parsing traced: "1.2.3" gives 1.2 and "12.5  99" gives 12.5. "123456.789" is cut, not rounded,
// to 123456.78, a balance move of 50 - 123456.78 = -123406.78. A comma, a minus sign or a dollar
// sign is refused as not numeric, while "." parses to zero and fails the > 0 rule.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CorrectionAmountTest,
    ::testing::Values(AmountCase{101, "45.00", "Data was corrected", 45.0, 5.0, -5.0},
                      AmountCase{101, "60", "Data was corrected", 60.0, -10.0, 10.0},
                      AmountCase{101, nullptr, "Data was corrected", 50.0, 0.0, 0.0},
                      AmountCase{101, "1.2.3", "Data was corrected", 1.2, 48.8, -48.8},
                      AmountCase{101, "12.5  99", "Data was corrected", 12.5, 37.5, -37.5},
                      AmountCase{101, "123456.789", "Data was corrected", 123456.78,
                                 50.0 - 123456.78, 123456.78 - 50.0},
                      AmountCase{6001, "120.00", "Data was corrected", 120.0, 20.0, 0.0},
                      AmountCase{6001, "80", "Data was corrected", 80.0, -20.0, 0.0},
                      AmountCase{6003, "30", "Data was corrected", 30.0, 10.0, 10.0},
                      AmountCase{6003, "15", "Data was corrected", 15.0, -5.0, -5.0},
                      // A voided item counts for nothing, before and after the correction.
                      AmountCase{103, "45.00", "Data was corrected", 45.0, 0.0, 0.0},
                      AmountCase{101, "45,00", "Amount must be numeric", 50.0, 0.0, 0.0},
                      AmountCase{101, "-5", "Amount must be numeric", 50.0, 0.0, 0.0},
                      AmountCase{101, "$5", "Amount must be numeric", 50.0, 0.0, 0.0},
                      AmountCase{101, "", "Amount must be entered", 50.0, 0.0, 0.0},
                      AmountCase{101, "0.00", "Amount must be > 0", 50.0, 0.0, 0.0},
                      AmountCase{101, ".", "Amount must be > 0", 50.0, 0.0, 0.0}));

struct FieldCase {
  const char* date;
  const char* category;
  const char* status;
  int focus;           // the field refused, 0 when accepted
  const char* stored;  // the date stored when accepted
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << "date '" << c.date << "' category '" << c.category << "'";
}

class CorrectionFieldTest : public CorrectionTest,
                            public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CorrectionFieldTest, DateAndCategoryRules) {
  const FieldCase& c = GetParam();
  // Q is on file with an empty description, and the rows show it refused just like the absent Z.
  SetCategory('Q', "");
  Retrieve(c_, "101");
  Type(c_, kDate, c.date);
  Type(c_, kCategory, c.category);
  // A valid amount is typed so that an accepted row shows 45.00 stored and a refused one shows
  // 50.00 kept.
  Type(c_, kAmount, "45");
  Click(c_, kAction);
  EXPECT_EQ(Status(c_), c.status);
  const CheckRecord rec = Item("0101").value();
  // Correcting the date on the item never changes the program's current date.
  EXPECT_EQ(state().current_date, "03/07/91");
  if (c.focus != 0) {
    EXPECT_EQ(Focus(), c.focus);
    EXPECT_EQ(Caption(c_, kAction), "Modify");
    EXPECT_EQ(rec.amount, 50.0);
    EXPECT_DOUBLE_EQ(Balance(), 500.0);
    return;
  }
  EXPECT_EQ(rec.date.str(), c.stored);
  // The category is stored as the first character of the text, so "D - Deposit" gives 'D'.
  EXPECT_EQ(rec.category, c.category[0]);
  EXPECT_EQ(rec.amount, 45.0);
}

// Traced rows: "1/2/91" is stored as typed without padding, and "12/31/1991" is accepted but cut
// to the eight characters "12/31/19". "02/31/91" passes, so the day is not checked against the
// month. A month of 13, the year "00" and dashes are all refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, CorrectionFieldTest,
    ::testing::Values(FieldCase{"1/2/91", "D - Deposit", "Data was corrected", 0, "1/2/91"},
                      FieldCase{"12/31/1991", "W", "Data was corrected", 0, "12/31/19"},
                      FieldCase{"02/31/91", "S", "Data was corrected", 0, "02/31/91"},
                      FieldCase{"13/01/91", "W", "An invalid date was entered", kDate, ""},
                      FieldCase{"01/01/00", "W", "An invalid date was entered", kDate, ""},
                      FieldCase{"1-1-91", "W", "An invalid date was entered", kDate, ""},
                      FieldCase{"03/01/91", "Z", "Category not in table", kCategory, ""},
                      FieldCase{"03/01/91", "Q", "Category not in table", kCategory, ""},
                      FieldCase{"03/01/91", "", "Category not in table", kCategory, ""}));

TEST_F(CorrectionTest, MemoAndMarksAreRewrittenTheRestKept) {
  Retrieve(c_, "102");
  // Thirty characters are typed; the stored memo keeps the first 25.
  Type(c_, kMemo, "123456789012345678901234567890");
  Click(c_, kUnclear);
  // 102 starts cleared and marked as a tax item, so this click removes the tax mark.
  Click(c_, kTaxItem);
  EXPECT_TRUE(Checked(c_, kUnclear));
  EXPECT_FALSE(Checked(c_, kTaxItem));
  Click(c_, kAction);
  EXPECT_EQ(Status(c_), "Data was corrected");
  const CheckRecord rec = Item("0102").value();
  EXPECT_EQ(rec.memo.str(), "1234567890123456789012345");
  EXPECT_EQ(rec.cleared, 0);
  EXPECT_EQ(rec.tax_item, 0);
  // The payee key is the payee padded to 25 characters followed by the item number, and it is
  // kept.
  EXPECT_EQ(rec.payee_key.str(), "Acme Power               0102");
  EXPECT_EQ(rec.voided, 0);
  EXPECT_EQ(rec.credit, 0);

  // Clicking a mark twice leaves it as it was.
  Retrieve(c_, "6002");
  // Two clicks leave Unclear unchecked, so 6002 stays cleared.
  Click(c_, kUnclear);
  Click(c_, kUnclear);
  Click(c_, kAction);
  EXPECT_EQ(Item("6002")->cleared, 1);
}

TEST_F(CorrectionTest, ListShowsEveryItemButTheControlRecordAndPickingRetrieves) {
  PutItem({6003, "A payee with a long name", 12345.67, 1});
  // The control record is left out; 6003's payee is cut to 20 characters, and amounts in
  // parentheses take only their own width.
  EXPECT_EQ(ListEntries(c_, kNumber),
            (std::vector<std::string>{
                "0101-(50.00)Acme Power          ", "0102-(25.00)Acme Power          ",
                "0103-(30.00)Acme Power          ", "6001-(100.00).Deposit-ATM        ",
                "6002-(40.00).Adj- Credit(+)     ", "6003-(12345.67)A payee with a long "}));
  // Picking by number works like typing it: 6001 is retrieved and focus moves to the date.
  ASSERT_TRUE(Pick(c_, kNumber, "6001"));
  EXPECT_EQ(Caption(c_, kAction), "Modify");
  EXPECT_EQ(Text(c_, kNumber), "6001-(100.00).Deposit-ATM        ");
  EXPECT_EQ(Text(c_, kPayee), ".Deposit-ATM");
  EXPECT_EQ(Text(c_, kCategory), "D - Deposit");
  EXPECT_EQ(Focus(), kDate);
}

// The register is read while the wait cursor shows; the arrow comes back.
TEST_F(CorrectionTest, ListIsFilledUnderTheWaitCursor) {
  auto* combo = qobject_cast<QComboBox*>(testing::WidgetOf(plat::get_dlg_item(c_, kNumber)));
  ASSERT_NE(combo, nullptr);
  std::vector<bool> busy;
  // Records, for each row added to the list, whether the busy override cursor shows at that
  // moment.
  QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    busy.push_back(cursor && cursor->shape() == Qt::BusyCursor);
  });
  Notify(c_, kNumber, plat::notify::drop_down);
  ASSERT_FALSE(busy.empty());
  EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Only the five register items are listed; the control record adds no row.
  EXPECT_EQ(plat::combo_get_count(plat::get_dlg_item(c_, kNumber)), 5);
}

TEST_F(CorrectionTest, ChosenCategoryIsTakenAndFocusGoesToTheDate) {
  Retrieve(c_, "101");
  // Picking S shows its full entry and moves focus to the date, as a retrieval does.
  ASSERT_TRUE(Pick(c_, kCategory, "S"));
  EXPECT_EQ(Text(c_, kCategory), "S - Service Chgs");
  EXPECT_EQ(Focus(), kDate);
  Click(c_, kAction);
  EXPECT_EQ(Status(c_), "Data was corrected");
  EXPECT_EQ(Item("0101")->category, 'S');
}

// A voided item's corrected amount moves nothing until it is unvoided; the
// unvoid then counts the corrected amount, not the one voided.
TEST_F(CorrectionTest, UnvoidCountsTheAmountCorrectedWhileVoided) {
  // Correcting the voided 0103 from 30 to 45 moves neither the balance nor the payee total.
  Correct(103, "45");
  ASSERT_EQ(Status(c_), "Data was corrected");
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  const plat::Hwnd v = OpenVoids();
  ASSERT_NE(v, 0u);
  Retrieve(v, "103");
  Click(v, void_dlg::kUnvoid);
  Click(v, void_dlg::kAction);
  EXPECT_EQ(Status(v), "Check was un-voided");
  // The unvoid counts 45, not the 30 that was voided: 500 - 45 = 455 and 10 + 45 = 55.
  EXPECT_DOUBLE_EQ(Balance(), 455.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 55.0);
}

TEST_F(CorrectionTest, TypingANumberFallsBackToRetrieve) {
  Retrieve(c_, "101");
  Type(c_, kNumber, "102");
  // Editing the number drops back to Retrieve but leaves 0101's fields showing until the next
  // retrieval replaces them with 0102's.
  Notify(c_, kNumber, plat::notify::edit_change);
  EXPECT_EQ(Caption(c_, kAction), "Retrieve");
  EXPECT_EQ(Text(c_, kPayee), "Acme Power");
  EXPECT_EQ(Text(c_, kAmount), "50.00   ");
  Click(c_, kAction);
  EXPECT_EQ(Caption(c_, kAction), "Modify");
  EXPECT_EQ(Text(c_, kAmount), "25.00   ");
  EXPECT_TRUE(Checked(c_, kTaxItem));
}

TEST_F(CorrectionTest, CancelAbandonsTheCorrection) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "1");
  Click(c_, kCancel);
  EXPECT_EQ(Status(c_), "Data correction was cancelled");
  ExpectRetrieveForm();
  EXPECT_EQ(Item("0101")->amount, 50.0);
}

TEST_F(CorrectionTest, ClosingWritesBalanceAndCounterIntoTheControlRecord) {
  const CheckRecord control = Control();
  Correct(101, "45");
  // Correcting 0101 from 50 to 45 shows on the main screen as a balance of 505.00 before the
  // window closes.
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    505.00 Next check:  101 Next OLB:  501 (6001)"}));
  Close(c_);
  CheckRecord expected = control;
  expected.amount = 505.0;
  expected.item_no = -1;
  // Closing writes the new balance and an item_no of -1 into the control record; every other field
  // is as before.
  EXPECT_EQ(Encode(Control()), Encode(expected));
  EXPECT_FALSE(window_slot(WindowKind::corrections).open);
}

// ---- Faults on the way: nothing may be written or moved half-way ----------

TEST_F(CorrectionTest, ItemDeletedMeanwhileIsNotWrittenBack) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "45");
  // The item vanishes between the retrieval and the press, as if it had been deleted in another
  // window.
  RemoveItem(101);
  Click(c_, kAction);
  EXPECT_EQ(Status(c_), "Item 0101 is no longer on file; nothing changed");
  EXPECT_FALSE(Item("0101").has_value());
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  ExpectRetrieveForm();
}

// Another item stored under the same number meanwhile (the retrieved one
// deleted in the Void Checks window, a new check given its number) is not
// the item on the form: it is left as it is.
TEST_F(CorrectionTest, ItemReplacedMeanwhileIsNotWritten) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "45");
  RemoveItem(101);
  AddPayee("Other Payee", "");
  PutItem({101, "Other Payee", 70.0});
  Click(c_, kAction);
  EXPECT_EQ(Status(c_), "Item 0101 is no longer on file; nothing changed");
  const CheckRecord rec = Item("0101").value();
  // The new 0101 matches a freshly built item exactly, so nothing from the form reached it.
  EXPECT_EQ(Encode(rec), Encode(MakeItem({101, "Other Payee", 70.0})));
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Other Payee"), 10.0);
  ExpectRetrieveForm();
}

TEST_F(CorrectionTest, ItemThatCannotBeReadAgainIsNotWritten) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "45");
  StoreHandle& checks = state().checks_handle;
  // The real handle is kept and put back right after the click, so the reads that follow see the
  // store.
  const StoreHandle saved = checks;
  checks.open_count = 0;  // the store now answers "not open"
  Click(c_, kAction);
  checks = saved;
  // rfind at position 0 checks only that the status begins with this prefix; the rest is the
  // store's text.
  EXPECT_EQ(Status(c_).rfind("Item 0101 not read: ", 0), 0u) << Status(c_);
  EXPECT_EQ(Item("0101")->amount, 50.0);
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
}

TEST_F(CorrectionTest, FailedRewriteShowsTheStoreTextAndMovesNothing) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "45");
  {
    // Writes to the checks file are refused only inside this block, so the reads after it see the
    // unchanged item.
    testing::WritesRefused refused(state().checks_handle, "Checks.IDT");
    Click(c_, kAction);
  }
  // The test checks only that the status is some text other than success, not which text.
  EXPECT_NE(Status(c_), "Data was corrected");
  EXPECT_FALSE(Status(c_).empty());
  EXPECT_EQ(Item("0101")->amount, 50.0);
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  ExpectRetrieveForm();
}

TEST_F(CorrectionTest, FailedPayeeTotalLeavesBalanceFollowingTheRegister) {
  Retrieve(c_, "101");
  Type(c_, kAmount, "45");
  {
    // Here the register rewrite succeeds and only the write of the payee total is refused.
    testing::WritesRefused refused(state().payees_handle, "Payees.IDT");
    Click(c_, kAction);
  }
  EXPECT_EQ(Status(c_), "Payee total not updated: Acme Power");
  // The item keeps 45 and the balance follows it to 505.00, while Acme Power's total stays at
  // 10.00 and the status names the payee.
  EXPECT_EQ(Item("0101")->amount, 45.0);
  EXPECT_DOUBLE_EQ(Balance(), 505.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
}

}  // namespace
}  // namespace vantrel
