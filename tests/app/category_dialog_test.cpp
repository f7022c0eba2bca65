// "Category Update" driven as a user drives it, with the categories data
// set on disk checked after each action.
#include <gtest/gtest.h>

#include "core/dialog_frame.h"
#include "core/register.h"
#include "masters/category_dialog.h"
#include "masters_fixture_test.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

using namespace category_dlg;

// Each test starts with the category window open in mode Retrieve. The assertions expect A, D, J,
// R, S and W on file, with W described as "Withdrawals" and S as "Service Chgs".
class CategoryDialogTest : public testing::MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    Open(CreateCategoryWindow, WindowKind::categories);
  }
  // One lookup in mode Retrieve: a code on file turns the action into "Update", an unknown one
  // into "Add", and a refused one leaves "Retrieve" with a status text.
  void Press(std::string_view code) {
    Type(kCategory, code);
    Click(kAction);
  }
  // Writes straight to the data set, past the dialog's checks, so a test can store what the dialog
  // would not, such as an empty description, or act as another window storing first.
  void PutCategory(std::string_view code, std::string_view description) {
    CategoryRecord c;
    c.code = code;
    c.description = description;
    Put(CategoriesBaseName(), c);
  }
  // The description on file, or "<none>" when the code is not on file.
  std::string OnFile(std::string_view code) {
    CategoryRecord c;
    return Get(CategoriesBaseName(), code, c) == ISAM_OK ? c.description.str() : "<none>";
  }
};

TEST_F(CategoryDialogTest, OpensWithBothFieldsEnabledAndEmpty) {
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_TRUE(Enabled(kCategory));
  EXPECT_TRUE(Enabled(kDescription));
  EXPECT_EQ(Text(kCategory), "");
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(CategoryDialogTest, MissingBlankOrUnfileableCodesAreRefused) {
  const struct {
    const char* typed;
    const char* status;
  } cases[] = {
      {"", "You must select or enter a Category"},
      {" ", "You must select or enter a Category"},
      {"~", "Category may not be ~ or non-ASCII"},
      {"\xE9", "Category may not be ~ or non-ASCII"},
  };
  for (const auto& c : cases) {
    Press(c.typed);
    // The first byte names the failing row: 0 for the empty text, 32 for the blank, 126 for "~",
    // and -23 for "\xE9" where char is signed.
    EXPECT_EQ(StatusLine(), c.status) << int(c.typed[0]);
    EXPECT_EQ(Text(kAction), "Retrieve");
    EXPECT_TRUE(Enabled(kCategory));
  }
  // A refused code writes nothing: "~" is still not on file after its row.
  EXPECT_EQ(OnFile("~"), "<none>");
}

TEST_F(CategoryDialogTest, CodesAreCaseSensitive) {
  Press("d");  // "D - Deposit" is on file; "d" is not
  EXPECT_EQ(Text(kAction), "Add");
  EXPECT_EQ(Text(kDescription), "");
  // After a lookup that finds nothing, the code is locked, so the description typed next is added
  // under "d".
  EXPECT_FALSE(Enabled(kCategory));
  EXPECT_TRUE(Focused(kDescription));
  EXPECT_EQ(StatusLine(), "");  // a lookup sets no status text
  Type(kDescription, "Dining out");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Category was added");
  EXPECT_EQ(OnFile("d"), "Dining out");
  EXPECT_EQ(OnFile("D"), "Deposit");
  EXPECT_EQ(Text(kAction), "Retrieve");
  // A completed add returns to Retrieve with the description disabled and focus back on the code.
  EXPECT_FALSE(Enabled(kDescription));
  EXPECT_TRUE(Focused(kCategory));
}

TEST_F(CategoryDialogTest, EmptyDescriptionIsFoundByCodeButHiddenFromListsAndChecks) {
  PutCategory("X", "");
  Press("X");
  EXPECT_EQ(Text(kAction), "Update");
  EXPECT_EQ(Text(kCategory), "X");
  EXPECT_EQ(Text(kDescription), "");
  // X is missing from the list although the lookup found it, and CategoryExists gives 0 for it but
  // 1 for W: an empty description counts as not on file outside a direct lookup.
  const std::vector<std::string> list = DropDown(kCategory);
  EXPECT_EQ(list,
            (std::vector<std::string>{"A - DB Adjust", "D - Deposit", "J - CR Adjust",
                                      "R - Perscript Ref", "S - Service Chgs", "W - Withdrawals"}));
  EXPECT_EQ(CategoryExists('X'), 0);
  EXPECT_EQ(CategoryExists('W'), 1);
}

TEST_F(CategoryDialogTest, UpdateAndDeleteAfterALookup) {
  Press("S");
  ASSERT_EQ(Text(kAction), "Update");
  EXPECT_EQ(Text(kDescription), "Service Chgs");
  Type(kDescription, "Bank fees");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Category was updated");
  EXPECT_EQ(OnFile("S"), "Bank fees");

  Press("R");
  // Marking "Delete?" after an Update lookup turns the action into a delete of R.
  Click(kDelete);
  EXPECT_EQ(Text(kAction), "Delete");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Category was deleted");
  EXPECT_EQ(OnFile("R"), "<none>");
  // A completed delete clears the mark and returns to Retrieve.
  EXPECT_FALSE(Checked(kDelete));
  EXPECT_EQ(Text(kAction), "Retrieve");
}

TEST_F(CategoryDialogTest, DeleteBoxSetsTheCaptionButSwitchesTheActionOnlyInUpdateAndDelete) {
  // Each row: the caption follows the mark in every mode; what the button
  // then does changes only in Update and Delete.
  const struct {
    const char* lookup;   // code pressed first, or "" to stay in Retrieve
    int clicks;           // clicks on "Delete?"
    bool checked;         // the mark afterwards
    const char* caption;  // the button afterwards
    const char* status;   // after typing "Changed" and pressing the button
    const char* on_file;  // the code's description then ("" for a lookup)
  } cases[] = {
      {"", 1, true, "Delete", "", ""},
      {"", 2, false, "Update", "", ""},
      {"q", 1, true, "Delete", "Category was added", "Changed"},
      {"z", 2, false, "Update", "Category was added", "Changed"},
      {"S", 1, true, "Delete", "Category was deleted", "<none>"},
      {"W", 2, false, "Update", "Category was updated", "Changed"},
  };
  for (const auto& c : cases) {
    const std::string row = std::string("'") + c.lookup + "' x" + std::to_string(c.clicks);
    // Each row starts in Retrieve; the mark can survive Cancel, so a mark left by the row before
    // is cleared by hand.
    Click(kCancel);
    if (Checked(kDelete))
      Click(kDelete);
    if (*c.lookup)
      Press(c.lookup);
    for (int i = 0; i < c.clicks; ++i)
      Click(kDelete);
    EXPECT_EQ(Checked(kDelete), c.checked) << row;
    EXPECT_EQ(Text(kAction), c.caption) << row;
    if (!*c.lookup) {
      Press("W");  // still a lookup: the mode's caption comes back, the mark stays
      EXPECT_EQ(Text(kAction), "Update") << row;
      EXPECT_EQ(Checked(kDelete), c.checked) << row;
      continue;
    }
    Type(kDescription, "Changed");
    // Rows traced: "z" clicked twice shows "Update" yet still adds, since its lookup put the
    // dialog in Add; "S" clicked once deletes; "W" clicked twice updates.
    Click(kAction);
    EXPECT_EQ(StatusLine(), c.status) << row;
    EXPECT_EQ(OnFile(c.lookup), c.on_file) << row;
  }
}

TEST_F(CategoryDialogTest, FailedAddKeepsTheModeAndShowsTheStoreText) {
  Press("Z");
  ASSERT_EQ(Text(kAction), "Add");
  PutCategory("Z", "stored first");  // another window added it first
  Type(kDescription, "mine");
  Click(kAction);
  // The status is the store's own text for ISAM_DUPLICATE_KEY; the mode and the typed "mine" stay,
  // and the description stored first is not overwritten.
  EXPECT_EQ(StatusLine(), StatusText(ISAM_DUPLICATE_KEY));
  EXPECT_EQ(Text(kAction), "Add");
  EXPECT_EQ(Text(kDescription), "mine");
  EXPECT_EQ(OnFile("Z"), "stored first");
}

TEST_F(CategoryDialogTest, CancelInUpdateKeepsTheTextsButReturnsToRetrieve) {
  Press("W");
  // Cancel from Update leaves both texts showing but locks the description and unlocks the code.
  Click(kCancel);
  EXPECT_EQ(StatusLine(), "Category update cancelled");
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_EQ(Text(kCategory), "W");
  EXPECT_EQ(Text(kDescription), "Withdrawals");
  EXPECT_FALSE(Enabled(kDescription));
  EXPECT_TRUE(Enabled(kCategory));
  EXPECT_TRUE(Focused(kCategory));
}

TEST_F(CategoryDialogTest, ChoosingFromTheListShowsTheEntryAndUpdatesByItsCode) {
  Choose(kCategory, "J");
  // The box shows the whole list entry, yet the update below is stored under the bare code "J".
  EXPECT_EQ(Text(kCategory), "J - CR Adjust");
  EXPECT_EQ(Text(kDescription), "CR Adjust");
  EXPECT_EQ(Text(kAction), "Update");
  EXPECT_FALSE(Enabled(kCategory));
  Type(kDescription, "Credit fix");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Category was updated");
  EXPECT_EQ(OnFile("J"), "Credit fix");
}

}  // namespace
}  // namespace vantrel
