// A register that exists but whose control record cannot be read: start-up
// reports it, and from then on no command writes to that account's data
// sets, while the change of account, help and Exit keep working.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "shell/startup.h"

namespace vantrel {
namespace {

class UnusableRegisterTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    // The default account, a second account of its own directory, and the
    // default account's register without its control record.
    ASSERT_TRUE(CreateAccountDataSet([](int, std::string_view) {}));
    AccountRecord savings = DefaultAccount();
    savings.account_id = "1";
    savings.name = "Savings";
    savings.path = "sav/";
    std::filesystem::create_directory(dir_ / "sav");
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, kAccountsName), ISAM_OK);
    ASSERT_EQ(StoreRecord(h, savings), ISAM_OK);
    CloseAfterUse(h);
    ASSERT_EQ(CreateDataSet("Checks", ChecksLayout()), ISAM_OK);
    ASSERT_EQ(CreateDataSet("Payees", PayeesLayout()), ISAM_OK);
    ASSERT_EQ(CreateDataSet("Catgy", CategoriesLayout()), ISAM_OK);

    const StartResult r = StartUp(plat::Show::normal);
    main_ = r.main;
    ASSERT_NE(main_, 0u);
    Pump();
  }
  bool Command(int id) {
    plat::post_message(main_, plat::msg::command, plat::make_long(id, 0), 0);
    return Pump();
  }
  // Every file of the data directory with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> out;
    for (const std::string& f : Files())
      out[f] = FileBytes(f);
    return out;
  }
  // Changes the working account through the change dialog, choosing the
  // entry that begins with `prefix`.
  void ChangeTo(const std::string& prefix) {
    plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string&) {
      const plat::Hwnd combo = plat::get_dlg_item(d, 880);
      plat::send_message(d, plat::msg::command, plat::make_long(880, plat::notify::drop_down),
                         combo);
      plat::combo_set_cur_sel(combo, plat::combo_find_string(combo, -1, prefix));
      plat::send_message(d, plat::msg::command, plat::make_long(880, plat::notify::sel_change),
                         combo);
    });
    Command(cmd::change_account);
    plat::test::set_modal_dialog_hook(nullptr);
  }
};

TEST_F(UnusableRegisterTest, CommandsThatWriteTheAccountAreRefusedNamingTheFile) {
  const std::string file = (dir_ / "Checks.IDT").string();
  ASSERT_EQ(MessageBoxes().size(), 1u);  // start-up's report
  EXPECT_NE(MessageBoxes()[0].find(file), std::string::npos) << MessageBoxes()[0];
  EXPECT_EQ(state().unusable_register, file);

  const std::map<std::string, std::string> before = Snapshot();
  const struct {
    int command;
    const char* name;
  } refused[] = {
      {cmd::deposits, "Deposits"},
      {cmd::withdrawals, "Withdrawals"},
      {cmd::corrections, "Data Corrections"},
      {cmd::voids, "Void/Unvoid"},
      {cmd::clearing, "Clear Checks"},
      {cmd::bank_balance, "Bal Bank Stmt"},
      {cmd::start_new_year, "Start New Year"},
      {cmd::reorganise, "Reorg Check Data Set"},
      {cmd::rebuild_payees, "Rebuild Payee Balances"},
      {cmd::new_checks, "New Check Master"},
      {cmd::new_payees, "New Payee Master"},
      {cmd::new_categories, "New Category Master"},
      {cmd::new_automatic, "New Automatic Master"},
      {cmd::automatic_triggers, "Automatic Triggers"},
  };
  for (const auto& c : refused) {
    const std::size_t shown = MessageBoxes().size();
    Command(c.command);
    ASSERT_EQ(MessageBoxes().size(), shown + 1) << c.name;
    const std::string box = MessageBoxes().back();
    EXPECT_EQ(box.rfind("Error: ", 0), 0u) << c.name << ": " << box;
    EXPECT_NE(box.find("\"" + file + "\""), std::string::npos) << c.name << ": " << box;
    EXPECT_FALSE(AnyWindowOpen()) << c.name;
  }
  EXPECT_EQ(Snapshot(), before);

  // Help and the change of account still work; the other account is usable.
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  Command(cmd::help_index);
  EXPECT_TRUE(plat::help_state().open);
  EXPECT_EQ(plat::help_state().key, "INDEX");
  ChangeTo("1 - ");
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Savings");
  EXPECT_TRUE(state().unusable_register.empty());
  Command(cmd::deposits);
  EXPECT_TRUE(window_slot(WindowKind::deposits).open);
  EXPECT_EQ(Snapshot().at("Checks.IDT"), before.at("Checks.IDT"));
}

TEST_F(UnusableRegisterTest, ExitStillEndsTheProgram) {
  EXPECT_FALSE(Command(cmd::exit));  // the quit message was taken
}

}  // namespace
}  // namespace vantrel
