// "Setup Automatic Triggers" driven as a user drives it, with the automatic
// data set on disk checked after each action.
#include <gtest/gtest.h>

#include "masters/automatic_dialog.h"
#include "masters/payee_dialog.h"
#include "masters_fixture_test.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

using namespace automatic_dlg;

// Every test starts with the automatic window open. A lookup is typing a payee and a day and then
// clicking the action button. After the lookup, the same button adds, modifies or deletes, and its
// label shows which of these it will do.
class AutomaticDialogTest : public testing::MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    Open(CreateAutomaticWindow, WindowKind::automatic);
  }
  void Retrieve(std::string_view payee, std::string_view day) {
    Type(kPayee, payee);
    Type(kPaymentDay, day);
    Click(kAction);
  }
  // Reads the data set directly by the key that FormatTriggerKey builds, without going through the
  // dialog. It is true only on ISAM_OK.
  bool Stored(std::string_view payee, int day, TriggerRecord& t) {
    return Get(AutomaticBaseName(), FormatTriggerKey(payee, day), t) == ISAM_OK;
  }
  // Adds a trigger through the dialog.
  void AddTrigger(std::string_view payee, std::string_view day, std::string_view amount,
                  std::string_view category, std::string_view period) {
    Retrieve(payee, day);
    // An ASSERT failure here returns only from this helper, so the calling test carries on.
    ASSERT_EQ(Text(kAction), "  Add   ");
    Type(kAmount, amount);
    Type(kCategory, category);
    Type(kNotification, period);
    Type(kMemo, "monthly");
    Click(kAction);
    ASSERT_EQ(StatusLine(), "Auto-Trigger was added");
  }
};

TEST_F(AutomaticDialogTest, ANewTriggerStartsAsAWithdrawalWithEmptyFields) {
  Retrieve("Rent", "1");
  EXPECT_EQ(Text(kAction), "  Add   ");
  EXPECT_EQ(StatusLine(), "");  // a lookup sets no status text
  EXPECT_TRUE(Checked(kWithdrawal));
  EXPECT_FALSE(Checked(kDeposit));
  EXPECT_FALSE(Checked(kTaxItem));
  EXPECT_FALSE(Checked(kDelete));
  // Delete is expected to be disabled and unchecked because no stored trigger exists yet.
  EXPECT_FALSE(Enabled(kDelete));
  for (int id : {kAmount, kCategory, kNotification, kMemo}) {
    EXPECT_EQ(Text(id), "") << id;
    EXPECT_TRUE(Enabled(id)) << id;
  }
  // After a lookup the key fields are locked, and the focus moves to the amount.
  EXPECT_FALSE(Enabled(kPayee));
  EXPECT_FALSE(Enabled(kPaymentDay));
  EXPECT_TRUE(Focused(kAmount));
}

// Each refused case sets its own status, keeps the button on Retrieve and puts the focus back on
// the payee. The last check confirms that the refused name "~Rent" was never written.
TEST_F(AutomaticDialogTest, LookupsWithoutPayeeOrDayStayInRetrieve) {
  const struct {
    const char* payee;
    const char* day;
    const char* status;
  } cases[] = {
      {"", "5", "Nothing entered to retrieve"},
      {"Rent", "0", "You must enter the due-day to retrieve"},
      {"Rent", "", "You must enter the due-day to retrieve"},
      {"Rent", "ab", "You must enter the due-day to retrieve"},
      {"~Rent", "5", kBadPayeeName},
  };
  for (const auto& c : cases) {
    Retrieve(c.payee, c.day);
    EXPECT_EQ(StatusLine(), c.status) << c.payee << "/" << c.day;
    EXPECT_EQ(Text(kAction), "Retrieve");
    EXPECT_TRUE(Focused(kPayee));
  }
  TriggerRecord t;
  EXPECT_FALSE(Stored("~Rent", 5, t));
}

TEST_F(AutomaticDialogTest, PaymentDaysAreReadFromTheirFirstTwoCharacters) {
  AddTrigger("Rent", "5", "500", "W", "");
  TriggerRecord t;
  ASSERT_TRUE(Stored("Rent", 5, t));
  // The key is the payee padded with blanks, followed by the day as two digits.
  EXPECT_EQ(t.trigger_key, "Rent                     05");
  EXPECT_EQ(t.payment_day, 5);
  const struct {
    const char* typed;
    const char* action;
  } cases[] = {{"05", " Modify "}, {"5", " Modify "}, {"123", "  Add   "}};
  for (const auto& c : cases) {
    Retrieve("Rent", c.typed);
    EXPECT_EQ(Text(kAction), c.action) << c.typed;
    // Cancel returns the dialog to Retrieve between lookups.
    Click(kCancel);
  }
  AddTrigger("Rent", "123", "1", "", "");
  EXPECT_TRUE(Stored("Rent", 12, t));  // "123" is day 12
}

// Stored amounts come back with two decimals. An amount typed as letters is stored as 0 and shown
// empty. A category on file is shown with its name, while "Q" is not on file and is shown as
// typed. Period "7" comes back as "07", and "0" comes back empty.
TEST_F(AutomaticDialogTest, StoredFieldsComeBackAsTheLookupShowsThem) {
  const struct {
    const char* payee;
    const char* amount;
    const char* category;
    const char* period;
    double stored_amount;
    const char* shown_amount;
    const char* shown_category;
    const char* shown_period;
  } cases[] = {
      {"Salary", "1200.5", "D", "7", 1200.5, "1200.50", "D - Deposit", "07"},
      {"Gym", "abc", "Q", "0", 0.0, "", "Q", ""},  // letters: amount 0; Q is not on file
      {"Club", "25", "", "", 25.0, "25.00 ", "", ""},
  };
  for (const auto& c : cases) {
    AddTrigger(c.payee, "15", c.amount, c.category, c.period);
    TriggerRecord t;
    ASSERT_TRUE(Stored(c.payee, 15, t)) << c.payee;
    EXPECT_DOUBLE_EQ(t.amount, c.stored_amount) << c.payee;
    EXPECT_EQ(t.type, 'W');
    EXPECT_EQ(t.memo, "monthly");
    // The three reserved words are written as zeros.
    EXPECT_EQ(t.reserved, (std::array<std::int16_t, 3>{0, 0, 0}));
    Retrieve(c.payee, "15");
    EXPECT_EQ(Text(kAction), " Modify ") << c.payee;
    EXPECT_EQ(Text(kAmount), c.shown_amount) << c.payee;
    EXPECT_EQ(Text(kCategory), c.shown_category) << c.payee;
    EXPECT_EQ(Text(kNotification), c.shown_period) << c.payee;
    EXPECT_TRUE(Enabled(kDelete));
    Click(kCancel);
    EXPECT_EQ(StatusLine(), "Automatic data update Cancelled");
  }
}

// Deposit and Withdrawal behave as a pair: a click on either one swaps the two marks. A checked
// Delete followed by the action removes the trigger and sends the dialog back to Retrieve.
TEST_F(AutomaticDialogTest, ModifyAndDeleteAnExistingTrigger) {
  AddTrigger("Salary", "1", "100", "D", "3");
  Retrieve("Salary", "1");
  Click(kDeposit);  // swaps the two type marks
  EXPECT_TRUE(Checked(kDeposit));
  EXPECT_FALSE(Checked(kWithdrawal));
  Click(kTaxItem);
  Type(kAmount, "150");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Auto-Trigger was modified");
  TriggerRecord t;
  ASSERT_TRUE(Stored("Salary", 1, t));
  EXPECT_EQ(t.type, 'D');
  EXPECT_EQ(t.tax_item, 1);
  EXPECT_DOUBLE_EQ(t.amount, 150.0);
  EXPECT_EQ(t.notification_period, 3);

  Retrieve("Salary", "1");
  EXPECT_TRUE(Checked(kDeposit));
  Click(kWithdrawal);  // a click on either swaps them back
  EXPECT_TRUE(Checked(kWithdrawal));
  Click(kDelete);
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Auto-Trigger was deleted");
  EXPECT_FALSE(Stored("Salary", 1, t));
  EXPECT_EQ(Text(kAction), "Retrieve");
}

// Zoo is stored first, yet the payee list shows it after Acme because the list follows key order.
// The category list has seven entries, and the last is the category stored here with an empty
// name, shown as "X - ".
TEST_F(AutomaticDialogTest, ListsOfferPayeesInKeyOrderAndEveryCategory) {
  for (const char* name : {"Zoo", "Acme"}) {
    PayeeRecord p;
    p.name = name;
    Put(PayeesBaseName(), p);
  }
  CategoryRecord hidden;
  hidden.code = "X";
  Put(CategoriesBaseName(), hidden);
  EXPECT_EQ(DropDown(kPayee), (std::vector<std::string>{"Acme", "Zoo"}));
  const std::vector<std::string> categories = DropDown(kCategory);
  EXPECT_EQ(categories.size(), 7u);
  EXPECT_EQ(categories.back(), "X - ");
  Choose(kPayee, "Zoo");
  EXPECT_EQ(Text(kPayee), "Zoo");
  EXPECT_TRUE(Focused(kPaymentDay));
  // Choosing from the list only fills in the payee and moves the focus to the day.
  EXPECT_EQ(Text(kAction), "Retrieve");  // a choice makes no lookup
}

}  // namespace
}  // namespace vantrel
