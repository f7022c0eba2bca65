// "Account Master Update" driven as a user drives it, with the account data
// set on disk checked after each action.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "masters/account_dialog.h"
#include "masters/master_fields.h"
#include "masters_fixture_test.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

using namespace account_dlg;

// Each test starts with the account window open; Retrieve types an id and presses the action
// button, the same button that later adds or modifies the shown record.
class AccountDialogTest : public testing::MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    Open(CreateAccountWindow, WindowKind::accounts);
  }
  void Retrieve(std::string_view id) {
    Type(kAccountId, id);
    Click(kAction);
  }
  // Writes the record straight into the account data set without the dialog, starting from
  // DefaultAccount so the fields left unset keep their defaults.
  void PutAccount(std::string_view id, std::string_view name, std::string_view path) {
    AccountRecord a = DefaultAccount();
    a.account_id = id;
    a.name = name;
    a.path = path;
    Put(kAccountsName, a);
  }
  // True only when reading the id from the account data set returns ISAM_OK.
  bool Stored(std::string_view id, AccountRecord& a) {
    return Get(kAccountsName, id, a) == ISAM_OK;
  }
};

TEST_F(AccountDialogTest, OpensReadyForALookup) {
  EXPECT_EQ(Text(kAction), "Retrieve");
  EXPECT_TRUE(Enabled(kAccountId));
  // Before a lookup only the id field can be edited; every other listed field and the delete
  // control are disabled.
  for (int id :
       {kName, kBank, kNumber, kPath, kChecksFile, kCategoriesFile, kPayeesFile, kDelete}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_TRUE(Focused(kAccountId));
}

TEST_F(AccountDialogTest, LookupOfTheDefaultAndOfAnUnknownAccount) {
  // An empty id only sets a message and leaves the button on Retrieve.
  Retrieve("");
  EXPECT_EQ(StatusLine(), "Nothing entered to retrieve");
  EXPECT_EQ(Text(kAction), "Retrieve");

  Retrieve("0");
  EXPECT_EQ(StatusLine(), "Account information was retrieved");
  // The button text is padded per mode: " Modify " after a hit and "  Add   " after a miss,
  // compared here as exact strings.
  EXPECT_EQ(Text(kAction), " Modify ");
  EXPECT_EQ(Text(kName), "Checking Account");
  EXPECT_FALSE(Enabled(kAccountId));
  EXPECT_EQ(Text(kAccountId), "0");
  EXPECT_TRUE(Enabled(kDelete));
  EXPECT_TRUE(Focused(kName));

  Click(kCancel);
  EXPECT_EQ(StatusLine(), "Account update Cancelled");
  // A miss offers the default data set names Checks, Catgy and Payees, with an empty name and
  // path.
  Retrieve("7");
  EXPECT_EQ(StatusLine(), "Account information not in database");
  EXPECT_EQ(Text(kAction), "  Add   ");
  EXPECT_EQ(Text(kName), "");
  EXPECT_EQ(Text(kPath), "");
  EXPECT_EQ(Text(kChecksFile), "Checks");
  EXPECT_EQ(Text(kCategoriesFile), "Catgy");
  EXPECT_EQ(Text(kPayeesFile), "Payees");
}

TEST_F(AccountDialogTest, TheDefaultAccountCanNeitherGetAPathNorBeDeleted) {
  // On account 0, a non-empty path and a delete are both refused with nothing stored, while an
  // empty path lets the bank change be saved.
  const struct {
    const char* path;  // nullptr: delete
    const char* status;
  } cases[] = {
      {"/data", "You cant put a path on the default account!!!"},
      {nullptr, "You cant delete the default account!!!"},
      {"", "Account data was modified"},
  };
  for (const auto& c : cases) {
    Retrieve("0");
    Type(kBank, "First Bank");
    if (c.path) {
      Type(kPath, c.path);
    } else {
      Click(kDelete);
    }
    Click(kAction);
    EXPECT_EQ(StatusLine(), c.status);
    EXPECT_EQ(Text(kAction), "Retrieve");
    AccountRecord a;
    ASSERT_TRUE(Stored("0", a)) << c.status;
    EXPECT_EQ(a.path, "") << c.status;
    // A null path means delete, so only the third case, with path "", expects the new bank on
    // file.
    EXPECT_EQ(a.bank, c.path && *c.path == 0 ? "First Bank" : "") << c.status;
  }
}

TEST_F(AccountDialogTest, AddStoresThePathEndingInTheSeparator) {
  // Add appends "/" when the path lacks one and leaves an empty path empty; the fourth case has 49
  // characters and is stored with 50.
  const struct {
    const char* id;
    std::string path;
    std::string stored;
  } cases[] = {
      {"1", "/data", "/data/"},
      {"2", "/data/", "/data/"},
      {"3", "", ""},
      {"4", "/" + std::string(48, 'p'), "/" + std::string(48, 'p') + "/"},
  };
  for (const auto& c : cases) {
    Retrieve(c.id);
    Type(kName, "Savings");
    Type(kBank, "Second Bank");
    Type(kNumber, "12-345");
    Type(kPath, c.path);
    Type(kChecksFile, "Sav");
    Click(kAction);
    EXPECT_EQ(StatusLine(), "Account data was added") << c.id;
    AccountRecord a;
    ASSERT_TRUE(Stored(c.id, a)) << c.id;
    EXPECT_EQ(a.path, c.stored) << c.id;
    EXPECT_EQ(a.name, "Savings");
    EXPECT_EQ(a.bank, "Second Bank");
    EXPECT_EQ(a.account_number, "12-345");
    EXPECT_EQ(a.checks_file, "Sav");
    EXPECT_EQ(a.categories_file, "Catgy");
    EXPECT_EQ(a.payees_file, "Payees");
  }
}

TEST_F(AccountDialogTest, APathWithNoRoomForItsSeparatorIsRefusedAndKept) {
  // Fifty characters leave no room for the separator, so the path is refused, kept in the field
  // and not stored, both for the new id 5 and for id 6, whose old path stays "/old/".
  const std::string full = "/" + std::string(49, 'q');  // 50 characters, no final "/"
  for (const char* id : {"5", "6"}) {
    if (std::string(id) == "6")
      PutAccount("6", "Old", "/old/");
    Retrieve(id);
    Type(kPath, full);
    Click(kAction);
    EXPECT_EQ(StatusLine(), kPathTooLong) << id;
    EXPECT_EQ(Text(kPath), full) << id;  // neither cut nor cleared
    EXPECT_NE(Text(kAction), "Retrieve") << id;
    EXPECT_TRUE(Focused(kPath)) << id;
    AccountRecord a;
    if (std::string(id) == "5") {
      EXPECT_FALSE(Stored("5", a));
    } else {
      ASSERT_TRUE(Stored("6", a));
      EXPECT_EQ(a.path, "/old/");
    }
    // Cancel ends the pending edit, so the next turn of the loop starts from a fresh lookup.
    Click(kCancel);
  }
}

TEST_F(AccountDialogTest, DataSetNamesThatWouldShareFilesAreRefusedAndKept) {
  Retrieve("0");
  // A payees name equal to the checks name would share its files, so the modify is refused, the
  // form stays in modify mode with focus on the checks field, and the stored record keeps
  // "Payees".
  Type(kPayeesFile, "Checks");
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Each data set needs a name of its own");
  EXPECT_EQ(Text(kPayeesFile), "Checks");
  EXPECT_EQ(Text(kAction), " Modify ");
  EXPECT_TRUE(Focused(kChecksFile));
  AccountRecord a;
  ASSERT_TRUE(Stored("0", a));
  EXPECT_EQ(a.payees_file, "Payees");
}

TEST_F(AccountDialogTest, DeletingAnAccountLeavesItsDataSetsOnDisk) {
  // Deleting removes only the account record and leaves the files under sav/; adding the same id
  // again with path "sav" stores "sav/".
  std::filesystem::create_directory(dir_ / "sav");
  PutAccount("1", "Savings", "sav/");
  for (const char* file : {"sav/Checks.IDT", "sav/Payees.IDT"}) {
    std::ofstream(dir_ / file) << "data";
  }
  Retrieve("1");
  Click(kDelete);
  Click(kAction);
  EXPECT_EQ(StatusLine(), "Account was deleted!!!");
  AccountRecord a;
  EXPECT_FALSE(Stored("1", a));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "sav/Checks.IDT"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "sav/Payees.IDT"));

  Retrieve("1");
  Type(kName, "Savings again");
  Type(kPath, "sav");
  Click(kAction);
  ASSERT_TRUE(Stored("1", a));
  EXPECT_EQ(a.path, "sav/");
}

TEST_F(AccountDialogTest, TheListShowsEachAccountAndAChoiceLooksItUp) {
  PutAccount("1", "Savings", "");
  // The list shows "id - name" for each account, and choosing by the "1 - " prefix performs the
  // same lookup as Retrieve.
  EXPECT_EQ(DropDown(kAccountId),
            (std::vector<std::string>{"0 - Checking Account", "1 - Savings"}));
  Choose(kAccountId, "1 - ");
  EXPECT_EQ(StatusLine(), "Account information was retrieved");
  EXPECT_EQ(Text(kAccountId), "1");
  EXPECT_EQ(Text(kName), "Savings");
  EXPECT_EQ(Text(kAction), " Modify ");
}

TEST_F(AccountDialogTest, AnUnfileableIdIsRefused) {
  // "~" is refused as an id, and the button stays on Retrieve.
  Retrieve("~");
  EXPECT_EQ(StatusLine(), "Account ID may not be ~ or non-ASCII");
  EXPECT_EQ(Text(kAction), "Retrieve");
}

}  // namespace
}  // namespace vantrel
