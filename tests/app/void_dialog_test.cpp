// The Void Checks window driven as user input drives it: retrieving, the two
// check boxes and the caption they give, the action decided by the boxes and
// the remembered voided state, and the balance and payee totals that follow.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "corrections/void_dialog.h"
#include "corrections_fixture.h"

namespace vantrel {
namespace {

using namespace void_dlg;

// Each test starts with the Void Checks window open on the corrections register; v_ holds its
// handle. The tests rely on a starting balance of 500.00 and 10.00 paid to date for Acme Power.
class VoidTest : public testing::CorrectionsTest {
 protected:
  // ASSERT_NE ends the test at once if no window came back, since every later call uses v_.
  void SetUp() override {
    CorrectionsTest::SetUp();
    v_ = OpenVoids();
    ASSERT_NE(v_, 0u);
  }
  // The window returns to this state after opening, after a refused number, and after each action
  // or cancel: a Retrieve caption, empty fields, both boxes unchecked and disabled along with
  // Cancel, and focus on the number field.
  void ExpectRetrieveForm() {
    EXPECT_EQ(Caption(v_, kAction), "Retrieve");
    for (int id : {kNumber, kDate, kPayee, kAmount, kMemo, kCategory, kTaxItem})
      EXPECT_EQ(Text(v_, id), "") << id;
    for (int id : {kUnvoid, kDelete, kCancel})
      EXPECT_FALSE(Enabled(v_, id)) << id;
    EXPECT_FALSE(Checked(v_, kUnvoid));
    EXPECT_FALSE(Checked(v_, kDelete));
    EXPECT_TRUE(Enabled(v_, kAction));
    EXPECT_EQ(Focus(), kNumber);
  }
  plat::Hwnd v_ = 0;
};

TEST_F(VoidTest, OpensEmptyForRetrieval) {
  EXPECT_EQ(plat::get_window_text(v_), "Void Checks");
  EXPECT_EQ(Status(v_), "");
  ExpectRetrieveForm();
}

// Item 102 is not voided, so the form offers Void with Un-void disabled and moves focus to the
// action button. The number field shows the list entry form: four digits, the amount in
// parentheses, and the payee padded to 20 characters ('Acme Power' plus 10 blanks).
TEST_F(VoidTest, RetrievedItemIsShownReadOnly) {
  Retrieve(v_, "102");
  EXPECT_EQ(Status(v_), "");
  EXPECT_EQ(Text(v_, kNumber), "0102-(25.00)Acme Power          ");
  EXPECT_EQ(Text(v_, kPayee), "Acme Power");
  EXPECT_EQ(Text(v_, kDate), "03/01/91");
  // The amount is padded to eight characters: five characters of '25.00' plus three blanks.
  EXPECT_EQ(Text(v_, kAmount), "25.00   ");
  EXPECT_EQ(Text(v_, kCategory), "W");
  EXPECT_EQ(Text(v_, kTaxItem), "Tax Item");
  EXPECT_EQ(Caption(v_, kAction), "Void");
  EXPECT_FALSE(Enabled(v_, kUnvoid));
  for (int id : {kDelete, kCancel, kNumber, kAction})
    EXPECT_TRUE(Enabled(v_, id)) << id;
  EXPECT_EQ(Focus(), kAction);

  // Cancel returns the form to retrieval before the next number is typed.
  Click(v_, kCancel);
  Retrieve(v_, "103");
  // Item 103 is already voided, so the caption offers Un-Void and the Un-void box is enabled;
  // unlike 102 it is not a tax item.
  EXPECT_EQ(Caption(v_, kAction), "Un-Void");
  EXPECT_TRUE(Enabled(v_, kUnvoid));
  EXPECT_EQ(Text(v_, kTaxItem), "");
}

// One refused number and the status it must leave.
struct RefusedCase {
  const char* typed;
  const char* status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << "'" << c.typed << "'";
}

class VoidRefusedTest : public VoidTest, public ::testing::WithParamInterface<RefusedCase> {};

// The control record "0000" is no register item: it is never offered for a
// void or a deletion.
TEST_P(VoidRefusedTest, RefusesWhatNamesNoItem) {
  const RefusedCase& c = GetParam();
  // An empty entry, or one with a leading blank, asks for a number again; text that names no item,
  // including the control record's 0 and 0000, is reported as not found.
  Retrieve(v_, c.typed);
  EXPECT_EQ(Status(v_), c.status);
  ExpectRetrieveForm();
}

INSTANTIATE_TEST_SUITE_P(Numbers, VoidRefusedTest,
                         ::testing::Values(RefusedCase{"", "You must enter/select a number"},
                                           RefusedCase{" 101", "You must enter/select a number"},
                                           RefusedCase{"0", "Number was not found"},
                                           RefusedCase{"0000", "Number was not found"},
                                           RefusedCase{"abc", "Number was not found"},
                                           RefusedCase{"104", "Number was not found"}));

// One row of the action table: the item, the boxes clicked in turn, and what
// follows.
struct ActionCase {
  int number;
  std::vector<int> clicks;
  const char* caption;  // after the clicks
  const char* status;
  // Both moves are relative to the starting 500.00 balance and Acme Power's 10.00 paid to date.
  double balance_move;
  double paid_move;
  // first is the voided flag and second the cleared flag the stored record must end with.
  std::optional<std::pair<int, int>> after;  // voided and cleared; nullopt: deleted
};

void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << "item " << c.number << " caption " << c.caption;
}

class VoidActionTest : public VoidTest, public ::testing::WithParamInterface<ActionCase> {};

// The whole encoded record is compared against the copy taken before, with only voided and cleared
// changed, so no other field may be touched by the action.
TEST_P(VoidActionTest, ActionFollowsTheBoxesAndTheVoidedState) {
  const ActionCase& c = GetParam();
  const CheckRecord before = Item(FormatItemNumber(c.number)).value();
  Retrieve(v_, std::to_string(c.number));
  for (int id : c.clicks)
    Click(v_, id);
  EXPECT_EQ(Caption(v_, kAction), c.caption);
  Click(v_, kAction);
  EXPECT_EQ(Status(v_), c.status);
  EXPECT_DOUBLE_EQ(Balance(), 500.0 + c.balance_move);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0 + c.paid_move);
  const auto after = Item(FormatItemNumber(c.number));
  if (!c.after) {
    EXPECT_FALSE(after.has_value());
  } else {
    ASSERT_TRUE(after.has_value());
    CheckRecord expected = before;
    expected.voided = static_cast<std::int16_t>(c.after->first);
    expected.cleared = static_cast<std::int16_t>(c.after->second);
    EXPECT_EQ(Encode(*after), Encode(expected));
  }
  ExpectRetrieveForm();
}

// Voiding check 101 (50.00) raises the balance to 550.00 and takes 50.00 off the payee total,
// leaving -40.00. Voiding item 6001 lowers the balance by 100.00 and leaves the payee total alone.
// Un-voiding 103 lowers the balance by 30.00 and adds 30.00 back. A void sets both flags to 1, an
// un-void sets both to 0. A voided item acted on without Un-void checked is reported as not
// verified and left as it was. Deleting moves the totals exactly as voiding would; deleting a
// voided item moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, VoidActionTest,
    ::testing::Values(
        ActionCase{101, {}, "Void", "Check was voided", 50.0, -50.0, std::pair{1, 1}},
        ActionCase{102, {}, "Void", "Check was voided", 25.0, -25.0, std::pair{1, 1}},
        ActionCase{6001, {}, "Void", "Check was voided", -100.0, 0.0, std::pair{1, 1}},
        ActionCase{103, {kUnvoid}, "Un-Void", "Check was un-voided", -30.0, 30.0, std::pair{0, 0}},
        ActionCase{103, {}, "Un-Void", "Check un-void NOT verified", 0.0, 0.0, std::pair{1, 1}},
        ActionCase{103,
                   {kUnvoid, kUnvoid},
                   "Un-Void",
                   "Check un-void NOT verified",
                   0.0,
                   0.0,
                   std::pair{1, 1}},
        ActionCase{103, {kDelete}, "Delete", "Item was deleted", 0.0, 0.0, std::nullopt},
        ActionCase{101, {kDelete}, "Delete", "Item was deleted", 50.0, -50.0, std::nullopt},
        ActionCase{6001, {kDelete}, "Delete", "Item was deleted", -100.0, 0.0, std::nullopt},
        // Unchecking "Delete this item?" on a voided item leaves the caption
        // "Void", yet the boxes decide: nothing is voided twice.
        ActionCase{103,
                   {kDelete, kDelete},
                   "Void",
                   "Check un-void NOT verified",
                   0.0,
                   0.0,
                   std::pair{1, 1}},
        ActionCase{
            101, {kDelete, kDelete}, "Void", "Check was voided", 50.0, -50.0, std::pair{1, 1}},
        // The boxes exclude each other; the one checked last counts.
        ActionCase{103, {kUnvoid, kDelete}, "Delete", "Item was deleted", 0.0, 0.0, std::nullopt},
        ActionCase{103,
                   {kDelete, kUnvoid},
                   "Un-Void",
                   "Check was un-voided",
                   -30.0,
                   30.0,
                   std::pair{0, 0}}));

// Checking either box unchecks the other, so at most one of them is checked.
TEST_F(VoidTest, CheckBoxesExcludeEachOther) {
  Retrieve(v_, "103");
  Click(v_, kUnvoid);
  EXPECT_TRUE(Checked(v_, kUnvoid));
  Click(v_, kDelete);
  EXPECT_TRUE(Checked(v_, kDelete));
  EXPECT_FALSE(Checked(v_, kUnvoid));
  Click(v_, kUnvoid);
  EXPECT_TRUE(Checked(v_, kUnvoid));
  EXPECT_FALSE(Checked(v_, kDelete));
}

// Voiding sets cleared to 1 along with voided, and un-voiding sets both back to 0, so the item
// ends uncleared and the balance and payee total return to 500.00 and 10.00.
TEST_F(VoidTest, UnvoidClearsAnItemClearedBeforeItWasVoided) {
  Retrieve(v_, "102");
  Click(v_, kAction);
  ASSERT_EQ(Status(v_), "Check was voided");
  Retrieve(v_, "102");
  Click(v_, kUnvoid);
  Click(v_, kAction);
  EXPECT_EQ(Status(v_), "Check was un-voided");
  const CheckRecord rec = Item("0102").value();
  EXPECT_EQ(rec.voided, 0);
  EXPECT_EQ(rec.cleared, 0);
  EXPECT_DOUBLE_EQ(Balance(), 500.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
}

// The list holds five entries and starts with 0101. Picking an entry retrieves at once, without
// clicking Retrieve; typing in the number field and sending edit_change drops the caption back to
// Retrieve, and clicking it retrieves the typed number.
TEST_F(VoidTest, PickingFromTheListRetrievesAndTypingFallsBack) {
  const std::vector<std::string> entries = ListEntries(v_, kNumber);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries.front(), "0101-(50.00)Acme Power          ");
  ASSERT_TRUE(Pick(v_, kNumber, "0103"));
  EXPECT_EQ(Caption(v_, kAction), "Un-Void");
  EXPECT_EQ(Text(v_, kPayee), "Acme Power");
  Type(v_, kNumber, "101");
  Notify(v_, kNumber, plat::notify::edit_change);
  EXPECT_EQ(Caption(v_, kAction), "Retrieve");
  Click(v_, kAction);
  EXPECT_EQ(Caption(v_, kAction), "Void");
  EXPECT_EQ(Text(v_, kAmount), "50.00   ");
}

// Cancel after checking Delete leaves item 0101 on file. Closing after a void writes the new
// 550.00 balance into the control record and -1 into item_no; every other field stays as read at
// the start.
TEST_F(VoidTest, CancelAbandonsAndClosingWritesTheControlRecord) {
  const CheckRecord control = Control();
  Retrieve(v_, "101");
  Click(v_, kDelete);
  Click(v_, kCancel);
  EXPECT_EQ(Status(v_), "Check void was cancelled");
  ExpectRetrieveForm();
  EXPECT_TRUE(Item("0101").has_value());

  Retrieve(v_, "101");
  Click(v_, kAction);
  // The balance line shows 500.00 plus the 50.00 voided, the next check and online-banking
  // numbers, and the next counter item in parentheses.
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    550.00 Next check:  101 Next OLB:  501 (6001)"}));
  Close(v_);
  CheckRecord expected = control;
  expected.amount = 550.0;
  expected.item_no = -1;
  EXPECT_EQ(Encode(Control()), Encode(expected));
  EXPECT_FALSE(window_slot(WindowKind::voids).open);
}

// ---- Faults on the way: nothing may be written, deleted or moved half-way --

TEST_F(VoidTest, ItemDeletedMeanwhileIsNeitherVoidedNorDeleted) {
  // Box 0 means no box is clicked, so each pass covers a void and then a deletion. The item
  // vanishes between retrieval and the action; nothing is written and the totals stay put. PutItem
  // restores the check for the next pass.
  for (int box : {0, int(kDelete)}) {
    Retrieve(v_, "101");
    if (box)
      Click(v_, box);
    RemoveItem(101);
    Click(v_, kAction);
    EXPECT_EQ(Status(v_), "Item 0101 is no longer on file; nothing changed");
    EXPECT_FALSE(Item("0101").has_value());
    EXPECT_DOUBLE_EQ(Balance(), 500.0);
    EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
    ExpectRetrieveForm();
    PutItem(kCheck);
  }
}

// Another item stored under the same number meanwhile is not the item shown:
// it is neither voided nor deleted.
TEST_F(VoidTest, ItemReplacedMeanwhileIsLeftAlone) {
  // Another payee's 70.00 item is stored under 101 after retrieval; comparing its encoding with
  // MakeItem's shows the action left it untouched.
  AddPayee("Other Payee", "");
  const CheckRecord other = MakeItem({101, "Other Payee", 70.0});
  for (int box : {0, int(kDelete)}) {
    Retrieve(v_, "101");
    if (box)
      Click(v_, box);
    RemoveItem(101);
    PutItem({101, "Other Payee", 70.0});
    Click(v_, kAction);
    EXPECT_EQ(Status(v_), "Item 0101 is no longer on file; nothing changed");
    const auto rec = Item("0101");
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(Encode(*rec), Encode(other));
    EXPECT_DOUBLE_EQ(Balance(), 500.0);
    EXPECT_DOUBLE_EQ(PaidToDate("Other Payee"), 10.0);
    ExpectRetrieveForm();
    // The replacement is removed and the original check put back so the second pass starts from
    // the same register.
    RemoveItem(101);
    PutItem(kCheck);
  }
}

TEST_F(VoidTest, ItemThatCannotBeReadAgainIsLeftAlone) {
  for (int box : {0, int(kDelete)}) {
    Retrieve(v_, "101");
    if (box)
      Click(v_, box);
    // The handle is copied and its open count zeroed so the re-read before the action fails. It is
    // restored right after the click so the checks that follow can read the store again.
    StoreHandle& checks = state().checks_handle;
    const StoreHandle saved = checks;
    checks.open_count = 0;  // the store now answers "not open"
    Click(v_, kAction);
    checks = saved;
    // The status must begin with this prefix; the store's own reason follows it.
    EXPECT_EQ(Status(v_).rfind("Item 0101 not read: ", 0), 0u) << Status(v_);
    const auto rec = Item("0101");
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->voided, 0);
    EXPECT_DOUBLE_EQ(Balance(), 500.0);
    EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
    ExpectRetrieveForm();
  }
}

TEST_F(VoidTest, FailedWriteShowsTheStoreTextAndMovesNothing) {
  for (int box : {0, int(kDelete)}) {
    Retrieve(v_, "101");
    if (box)
      Click(v_, box);
    {
      // The refusal is scoped to the block around the action click; the reads after it see the
      // stored data.
      testing::WritesRefused refused(state().checks_handle, "Checks.IDT");
      Click(v_, kAction);
    }
    // Only the success text is ruled out, because the store's own error text is not fixed here.
    EXPECT_NE(Status(v_), box ? "Item was deleted" : "Check was voided");
    const auto rec = Item("0101");
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->voided, 0);
    EXPECT_DOUBLE_EQ(Balance(), 500.0);
    EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);
  }
}

// When the payee write is refused after the register write, the void stands: the item is voided
// and the balance follows the register to 550.00, while only the payee total stays at 10.00.
// Deleting 102 then likewise raises the balance by 25.00 to 575.00.
TEST_F(VoidTest, FailedPayeeTotalLeavesBalanceFollowingTheRegister) {
  Retrieve(v_, "101");
  {
    testing::WritesRefused refused(state().payees_handle, "Payees.IDT");
    Click(v_, kAction);
  }
  EXPECT_EQ(Status(v_), "Payee total not updated: Acme Power");
  EXPECT_EQ(Item("0101")->voided, 1);
  EXPECT_DOUBLE_EQ(Balance(), 550.0);
  EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), 10.0);

  Retrieve(v_, "102");
  Click(v_, kDelete);
  {
    testing::WritesRefused refused(state().payees_handle, "Payees.IDT");
    Click(v_, kAction);
  }
  EXPECT_EQ(Status(v_), "Payee total not updated: Acme Power");
  EXPECT_FALSE(Item("0102").has_value());
  EXPECT_DOUBLE_EQ(Balance(), 575.0);
}

}  // namespace
}  // namespace vantrel
