// The change of working account, run from the main window's menu: the
// chosen account's data sets are created only where their files are
// missing, and an account whose files exist but cannot be used is refused
// with a message while the working account stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/account_change_dialog.h"
#include "platform/platform.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace vantrel {
namespace {

constexpr int kChangeAccountCommand = 227;
const std::string kEscape = "<escape>";  // the Cancel command that Escape sends
const std::string kClose = "<close>";    // the system menu's Close
const std::string kFreshLine = "Balance:      0.00 Next check:  100 Next OLB:    0 (6001)";

class AccountChangeTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const StartResult r = StartUp(plat::Show::normal);
    main_ = r.main;
    ASSERT_NE(main_, 0u);
    Pump();
    plat::test::clear_message_box_calls();
  }
  void TearDown() override {
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }
  void Pump() { plat::test::pump(main_, state().main_accel); }

  // Runs "Change Working Account" and, in the dialog, chooses the accounts
  // whose entries begin with these texts, one after the other.
  void ChangeTo(std::vector<std::string> choices) {
    dialogs_.clear();
    still_open_.clear();
    plat::test::set_modal_dialog_hook([this, choices](plat::Hwnd d, const std::string& name) {
      dialogs_.push_back(name);
      if (name != kAccountChangeTemplateName) {
        plat::end_dialog(d, 0);
        return;
      }
      const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
      shown_ = plat::get_window_text(combo);
      for (const std::string& choice : choices) {
        if (!plat::is_window(d))
          break;
        if (choice == kEscape || choice == kClose) {
          if (choice == kEscape)
            plat::send_message(d, plat::msg::command, plat::make_long(plat::id::cancel, 0), 0);
          else
            plat::send_message(d, plat::msg::close, 0, 0);
          still_open_.push_back(plat::is_window(d) && plat::is_window_visible(d));
          continue;
        }
        const auto code = [&](std::uint16_t n) {
          plat::send_message(d, plat::msg::command, plat::make_long(account_chg_dlg::kAccount, n),
                             combo);
        };
        code(plat::notify::drop_down);
        plat::combo_set_cur_sel(combo, plat::combo_find_string(combo, -1, choice));
        code(plat::notify::sel_change);
      }
    });
    plat::post_message(main_, plat::msg::command, plat::make_long(kChangeAccountCommand, 0), 0);
    Pump();
    plat::test::set_modal_dialog_hook(nullptr);
  }

  void PutAccount(std::string_view id, std::string_view name, std::string_view path,
                  std::string_view checks = "Checks") {
    AccountRecord a = DefaultAccount();
    a.account_id = id;
    a.name = name;
    a.path = path;
    a.checks_file = checks;
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, kAccountsName), ISAM_OK);
    ASSERT_EQ(StoreRecord(h, a), ISAM_OK);
    CloseAfterUse(h);
  }
  void PutPayee(const std::string& base, std::string_view name) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, base), ISAM_OK);
    PayeeRecord p;
    p.name = name;
    p.paid_to_date = 42.0;
    ASSERT_EQ(StoreRecord(h, p), ISAM_OK);
    CloseAfterUse(h);
  }
  bool PayeeOnFile(const std::string& base, std::string_view name) {
    StoreHandle h{};
    PayeeRecord p;
    Status s = OpenDataSet(h, base);
    if (s == ISAM_OK)
      s = ReadRecord(h, 1, name, p);
    CloseAfterUse(h);
    return s == ISAM_OK;
  }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }

  plat::Hwnd main_ = 0;
  std::vector<std::string> dialogs_;
  std::string shown_;
  std::vector<bool> still_open_;  // after each Escape or Close, in order
};

TEST_F(AccountChangeTest, TheDialogShowsTheWorkingAccountAndEndsOnlyWithAChoice) {
  ChangeTo({kEscape, kClose, "0 - "});
  EXPECT_EQ(shown_, "0 - Checking Account");
  EXPECT_EQ(still_open_, (std::vector<bool>{true, true}));
  EXPECT_EQ(state().account.working_id, "0");
}

TEST_F(AccountChangeTest, AfterARefusedChoiceEscapeOrCloseKeepsTheWorkingAccount) {
  // Every other account may be unusable: once a choice was refused the user
  // can leave without one.
  ASSERT_EQ(CreateDataSet("Chk2", ChecksLayout()), ISAM_OK);  // no control record
  PutAccount("2", "Broken", "", "Chk2");
  for (const std::string& leave : {kEscape, kClose}) {
    ChangeTo({"2 - ", leave});
    EXPECT_EQ(still_open_, std::vector<bool>{false}) << leave;
    EXPECT_EQ(state().account.working_id, "0") << leave;
    EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account") << leave;
    EXPECT_EQ(state().accounts_handle.open_count, 0) << leave;
  }
  // The next run starts strict again.
  ChangeTo({kEscape, "0 - "});
  EXPECT_EQ(still_open_, std::vector<bool>{true});
}

TEST_F(AccountChangeTest, ANewAccountGetsItsDataSetsInItsOwnDirectory) {
  std::filesystem::create_directory(dir_ / "sav");
  PutAccount("1", "Savings", "sav/");
  ChangeTo({"1 - "});
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Savings");
  EXPECT_EQ(Screen(), std::vector<std::string>{kFreshLine});
  EXPECT_EQ(state().account.working_id, "1");
  EXPECT_EQ(state().account.data_path, "sav/");
  for (const char* f : {"Checks.IDT", "Catgy.IDT", "Payees.IDT"}) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / "sav" / f)) << f;
  }
  // The automatic data set is not created by a change of account.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sav" / "Auto.IDT"));
  EXPECT_EQ(dialogs_, (std::vector<std::string>{kAccountChangeTemplateName}));  // no pending dialog
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(AccountChangeTest, AnOlderFilesBackslashPathFindsItsData) {
  // The account's register lies in old/ with a balance on file; its path was
  // written as "old\" by an older program.
  std::filesystem::create_directory(dir_ / "old");
  StoreHandle h{};
  ASSERT_EQ(CreateDataSet("old/Checks", ChecksLayout()), ISAM_OK);
  ASSERT_EQ(OpenDataSet(h, "old/Checks"), ISAM_OK);
  CheckRecord control = ControlRecord::Fresh("03/07/91").record();
  control.amount = 250.0;
  control.credit = 321;
  ASSERT_EQ(StoreRecord(h, control), ISAM_OK);
  // A typed check holds the counter's number: the balance line shows the next.
  CheckRecord check;
  check.number = FormatItemNumber(6001);
  check.payee = ".Misc";
  check.payee_key = FormatPayeeKey(".Misc", 6001);
  check.item_no = 6001;
  check.amount = 1.0;
  ASSERT_EQ(StoreRecord(h, check), ISAM_OK);
  CloseAfterUse(h);
  PutAccount("7", "Old", "old\\");
  const std::vector<std::string> before = Files();

  ChangeTo({"7 - "});
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Old");
  EXPECT_EQ(Screen(),
            std::vector<std::string>{"Balance:    250.00 Next check:  321 Next OLB:    0 (6002)"});
  EXPECT_EQ(ChecksBaseName(), "old/Checks");
  EXPECT_EQ(Files(), before);  // nothing made beside the account data set
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(AccountChangeTest, MissingDataSetsAreCreatedBesideSharedOnes) {
  // Account 5 keeps its own register but shares payees and categories with
  // account 0: the shared data sets keep their records.
  PutPayee("Payees", "Acme");
  PutAccount("5", "Shared", "", "Chk5");
  ChangeTo({"5 - "});
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Shared");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Chk5.IDT"));
  EXPECT_TRUE(PayeeOnFile("Payees", "Acme"));
  EXPECT_EQ(Screen(), std::vector<std::string>{kFreshLine});
}

TEST_F(AccountChangeTest, AnAccountWhoseRegisterCannotBeReadIsRefusedAndNothingIsEmptied) {
  const struct {
    const char* checks;
    const char* damage;  // "no-control": a valid data set without its control record
  } cases[] = {{"Chk2", "no-control"}, {"Chk3", "damaged-header"}};
  PutPayee("Payees", "Acme");
  for (const auto& c : cases) {
    if (std::string(c.damage) == "no-control") {
      ASSERT_EQ(CreateDataSet(c.checks, ChecksLayout()), ISAM_OK);
    } else {
      std::ofstream(dir_ / (std::string(c.checks) + ".IDT")) << "not a data set";
    }
    const std::string before = FileBytes(std::string(c.checks) + ".IDT");
    PutAccount(c.checks + 3, "Broken", "", c.checks);
    plat::test::clear_message_box_calls();
    ChangeTo({std::string(c.checks + 3) + " - ", "0 - "});  // refused, then back to 0

    ASSERT_EQ(MessageBoxes().size(), 1u) << c.damage;
    EXPECT_NE(MessageBoxes()[0].find(std::string(c.checks) + ".IDT"), std::string::npos)
        << MessageBoxes()[0];
    EXPECT_EQ(FileBytes(std::string(c.checks) + ".IDT"), before) << c.damage;
    EXPECT_TRUE(PayeeOnFile("Payees", "Acme")) << c.damage;
    EXPECT_EQ(state().account.working_id, "0");
    EXPECT_EQ(state().account.checks_name, "Checks");
    EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
  }
}

TEST_F(AccountChangeTest, AnAccountWhoseDirectoryIsMissingIsRefused) {
  PutAccount("4", "Nowhere", "nowhere/");
  ChangeTo({"4 - ", "0 - "});
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("could not be created in \"nowhere/\""), std::string::npos)
      << MessageBoxes()[0];
  EXPECT_EQ(state().account.working_id, "0");
  EXPECT_EQ(state().account.data_path, "");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere"));
}

TEST_F(AccountChangeTest, ActiveTriggersOfTheChosenAccountShowThePendingDialog) {
  PutAccount("1", "Savings", "", "Chk1");
  StoreHandle h{};
  ASSERT_EQ(CreateDataSet("Chk1", ChecksLayout()), ISAM_OK);
  ASSERT_EQ(OpenDataSet(h, "Chk1"), ISAM_OK);
  CheckRecord control = ControlRecord::Fresh("03/07/91").record();
  control.tax_item = 1;
  control.amount = 250.0;
  control.credit = 321;
  ASSERT_EQ(StoreRecord(h, control), ISAM_OK);
  CloseAfterUse(h);
  ChangeTo({"1 - "});
  EXPECT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(state().account.balance, 250.0);
  EXPECT_EQ(state().account.next_check, 321);
}

}  // namespace
}  // namespace vantrel
