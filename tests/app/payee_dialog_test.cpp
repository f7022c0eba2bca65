// "Payee Data Update" driven as a user drives it, with the payees data set
// on disk checked after each action.
#include <gtest/gtest.h>

#include "masters/payee_dialog.h"
#include "masters_fixture_test.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

using namespace payee_dlg;

// Every test starts with the payee window already open and its activation pumped through.
class PayeeDialogTest : public testing::MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    Open(CreatePayeeWindow, WindowKind::payees);
  }
  // A lookup as a user makes it: the name is typed, then the action button is clicked while it
  // reads "Retrieve".
  void Retrieve(std::string_view name) {
    Type(kPayee, name);
    Click(kAction);
  }
  // Writes a payee straight into the data set, bypassing the window. Print is set to 0 so the
  // stored value differs from the box that Add starts checked.
  void PutPayee(std::string_view name, int due_day, double paid) {
    PayeeRecord p;
    p.name = name;
    p.city = "Springfield";
    p.due_day = static_cast<std::int16_t>(due_day);
    p.paid_to_date = paid;
    p.print = 0;
    Put(PayeesBaseName(), p);
  }
  // Fails the test when the payee is not on file, and then returns a default record.
  PayeeRecord Stored(std::string_view name) {
    PayeeRecord p;
    EXPECT_EQ(Get(PayeesBaseName(), name, p), ISAM_OK) << name;
    return p;
  }
  // Any status other than ISAM_OK counts as absent, including a data set that cannot be opened.
  bool OnFile(std::string_view name) {
    PayeeRecord p;
    return Get(PayeesBaseName(), name, p) == ISAM_OK;
  }
};

// Before a lookup only the name field can be used, and paid-to-date shows "0", not the "    0.00"
// that a lookup writes.
TEST_F(PayeeDialogTest, OpensReadyForALookup) {
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_TRUE(Enabled(kPayee));
  for (int id : {kDescription, kAddress, kCity, kState, kZip, kPhone, kDueDay, kPrint, kDelete}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_EQ(Text(kPaidToDate), "0");
  EXPECT_EQ(StatusLine(), "");
}

// The cases run one after another in the same window, so each must leave it in Retrieve with the
// fields disabled and focus back on the name.
TEST_F(PayeeDialogTest, LookupsThatCannotProceedStayInRetrieve) {
  const struct {
    const char* typed;
    const char* status;
  } cases[] = {
      {"", "Nothing entered to retrieve"},
      {"~Tilde", kBadPayeeName},
      {"\xC9lise", kBadPayeeName},  // a name beginning with an accented letter
  };
  for (const auto& c : cases) {
    Retrieve(c.typed);
    EXPECT_EQ(StatusLine(), c.status) << c.typed;
    EXPECT_EQ(Text(kAction), "Retrieve") << c.typed;
    EXPECT_FALSE(Enabled(kDescription)) << c.typed;
    EXPECT_TRUE(Focused(kPayee)) << c.typed;
  }
}

// The name is cut to 25 characters before the lookup, so the shortened text is what an Add would
// store. Add starts with print checked, delete clear, due day 0 and paid-to-date in an eight-wide,
// two-decimal field, and it moves focus to the description.
TEST_F(PayeeDialogTest, UnknownNameOffersAddWithDefaults) {
  Retrieve("A name longer than twenty-five characters");
  EXPECT_EQ(StatusLine(), "Payee information not in database");
  EXPECT_EQ(Text(kPayee), "A name longer than twenty");  // cut to 25 before the lookup
  EXPECT_EQ(Text(kAction), "  Add   ");
  EXPECT_TRUE(Checked(kPrint));
  EXPECT_FALSE(Checked(kDelete));
  EXPECT_EQ(Text(kDueDay), "0");
  EXPECT_EQ(Text(kPaidToDate), "    0.00");
  for (int id : {kPayee, kDescription, kAddress, kCity, kState, kZip, kPhone, kDueDay}) {
    EXPECT_TRUE(Enabled(id)) << id;
  }
  EXPECT_TRUE(Focused(kDescription));
}

// After each Add the window goes back to Retrieve with an empty name, so the next case starts a
// fresh lookup. A due day that is empty or not a number is stored as 0.
TEST_F(PayeeDialogTest, AddStoresTheFormAndTheTypedDueDay) {
  const struct {
    const char* due;
    int stored;
  } cases[] = {{"", 0}, {"15", 15}, {"x", 0}};
  for (const auto& c : cases) {
    const std::string name = std::string("Payee due ") + c.due;
    Retrieve(name);
    Type(kDescription, "Power company");
    Type(kAddress, "1 Main St");
    Type(kCity, "Springfield");
    Type(kState, "IL");
    Type(kZip, "62701");
    Type(kPhone, "555-1234");
    Type(kDueDay, c.due);
    Click(kPrint);  // unchecks the box that Add starts with
    Click(kAction);
    EXPECT_EQ(StatusLine(), "Payee data was added") << c.due;
    EXPECT_EQ(Text(kAction), "Retrieve");
    EXPECT_EQ(Text(kPayee), "");
    const PayeeRecord p = Stored(name);
    EXPECT_EQ(p.description, "Power company");
    EXPECT_EQ(p.address, "1 Main St");
    EXPECT_EQ(p.state, "IL");
    EXPECT_EQ(p.zip, "62701");
    EXPECT_EQ(p.phone, "555-1234");
    EXPECT_EQ(p.due_day, c.stored) << c.due;
    EXPECT_EQ(p.print, 0);
    EXPECT_EQ(p.paid_to_date, 0.0);
  }
}

// Each case stores a payee due on day 20 with 12.50 paid. An empty or non-numeric due day keeps
// the stored 20, while "7" replaces it.
TEST_F(PayeeDialogTest, ModifyKeepsTheStoredDueDayWhenTheFieldHasNoNumber) {
  const struct {
    const char* due;
    int stored;
  } cases[] = {{"", 20}, {"ab", 20}, {"7", 7}};
  for (const auto& c : cases) {
    PutPayee(std::string("Gas ") + c.due, 20, 12.5);
    Retrieve(std::string("Gas ") + c.due);
    EXPECT_EQ(StatusLine(), "Payee information was retrieved");
    EXPECT_EQ(Text(kAction), " Modify ");
    EXPECT_EQ(Text(kPaidToDate), "   12.50");
    EXPECT_EQ(Text(kDueDay), "20");
    Type(kDueDay, c.due);
    Type(kCity, "Shelbyville");
    Click(kAction);
    EXPECT_EQ(StatusLine(), "Payee data was modified");
    const PayeeRecord p = Stored(std::string("Gas ") + c.due);
    EXPECT_EQ(p.due_day, c.stored) << c.due;
    EXPECT_EQ(p.city, "Shelbyville");
    EXPECT_EQ(p.paid_to_date, 12.5);  // the dialog never changes the total
  }
}

// Register items pile up across the cases, and `number` gives each one its own item number. Delete
// is refused when an item's payee key begins with the payee's name: BROWN is kept because of
// BROWNSON, while WHITE goes, since WHIT is shorter than the name.
TEST_F(PayeeDialogTest, DeleteIsRefusedWhileRegisterItemsBeginWithTheName) {
  const struct {
    const char* payee;
    const char* item_payee;  // nullptr: no register item
    bool deleted;
  } cases[] = {
      {"JONES", nullptr, true},
      {"SMITH", "SMITH", false},
      {"BROWN", "BROWNSON", false},  // the lookup is by prefix of the payee key
      {"WHITE", "WHIT", true},
  };
  int number = 100;
  for (const auto& c : cases) {
    PutPayee(c.payee, 0, 0.0);
    if (c.item_payee)
      PutItem(c.item_payee, number++, 10.0);
    Retrieve(c.payee);
    // The first click checks the delete box; the action click then carries out the deletion.
    Click(kDelete);
    Click(kAction);
    EXPECT_EQ(StatusLine(), c.deleted ? "Payee was deleted!!!" : "Payee has checks, cannot delete")
        << c.payee;
    EXPECT_EQ(OnFile(c.payee), !c.deleted) << c.payee;
    EXPECT_EQ(Text(kAction), "Retrieve");
  }
}

// The shared checks handle is closed after the lookup, so the register search made by Delete
// cannot succeed. Any status other than the deleted one is accepted, provided the payee stays on
// file.
TEST_F(PayeeDialogTest, DeleteIsRefusedWhenTheRegisterCannotBeSearched) {
  PutPayee("Acme", 0, 0.0);
  Retrieve("Acme");
  Click(kDelete);
  CloseAfterUse(state().checks_handle);  // the register is no longer readable
  Click(kAction);
  EXPECT_NE(StatusLine(), "Payee was deleted!!!");
  EXPECT_TRUE(OnFile("Acme"));
}

// Changing the name after a lookup only switches the button back to Retrieve. Other fields keep
// their text, and the lookup that follows fills them from the stored payee, never storing
// "Unknown".
TEST_F(PayeeDialogTest, EditingTheNameAfterALookupReturnsToRetrieve) {
  PutPayee("Acme", 3, 0.0);
  Retrieve("Unknown");
  ASSERT_EQ(Text(kAction), "  Add   ");
  Type(kDescription, "typed for Unknown");
  Type(kPayee, "Acme");
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_EQ(Text(kDescription), "typed for Unknown");  // other fields keep their contents
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Payee information was retrieved");
  EXPECT_EQ(Text(kDueDay), "3");
  EXPECT_FALSE(OnFile("Unknown"));
}

// Cancel in Add clears and disables the fields and writes nothing to disk.
TEST_F(PayeeDialogTest, CancelInAddStoresNothing) {
  Retrieve("Newcomer");
  Type(kDescription, "never stored");
  Click(kCancel);
  EXPECT_EQ(StatusLine(), "Payee update Cancelled");
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_EQ(Text(kPayee), "");
  EXPECT_EQ(Text(kDescription), "");
  EXPECT_FALSE(Enabled(kDescription));
  EXPECT_FALSE(OnFile("Newcomer"));
}

// Zeta is stored first, yet the list shows Alpha first, so entries come in name order. Choosing an
// entry performs the same lookup as Retrieve.
TEST_F(PayeeDialogTest, ChoosingFromTheListLooksThePayeeUp) {
  PutPayee("Zeta", 9, 1.0);
  PutPayee("Alpha", 4, 2.0);
  EXPECT_EQ(DropDown(kPayee), (std::vector<std::string>{"Alpha", "Zeta"}));
  Choose(kPayee, "Zeta");
  EXPECT_EQ(StatusLine(), "Payee information was retrieved");
  EXPECT_EQ(Text(kPayee), "Zeta");
  EXPECT_EQ(Text(kDueDay), "9");
  EXPECT_EQ(Text(kAction), " Modify ");
}

// Add starts with print checked, so one click clears it, and two clicks bring delete back to
// clear.
TEST_F(PayeeDialogTest, ChecksBoxesToggleOnEveryClick) {
  Retrieve("Toggle");
  ASSERT_TRUE(Checked(kPrint));
  Click(kPrint);
  EXPECT_FALSE(Checked(kPrint));
  Click(kDelete);
  Click(kDelete);
  EXPECT_FALSE(Checked(kDelete));
}

}  // namespace
}  // namespace vantrel
