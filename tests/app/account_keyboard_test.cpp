// End to end with the keyboard alone, real keys on the real widgets: an
// account is added in the account window, made the working account through
// the change dialog's drop-down (F4, an arrow, Enter), given a deposit, and
// left again for the default account; each account's files hold only what
// belongs to it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <optional>

#include "app_fixture.h"
#include "core/state.h"
#include "core/store_io.h"
#include "key_input.h"
#include "masters/account_change_dialog.h"
#include "masters/account_dialog.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "transactions/deposit_dialog.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::InputOf;
using testing::WidgetOf;

class ProgramStarted : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    main_ = StartUp(plat::Show::normal).main;
    ASSERT_NE(main_, 0u);
  }
  void TearDown() override {
    for (WindowSlot& slot : state().windows) {
      if (slot.hwnd)
        plat::send_message(slot.hwnd, plat::msg::close, 0, 0);
    }
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }
  plat::Hwnd main_ = 0;
};

class AccountKeyboardTest : public testing::KeyInputTest<ProgramStarted> {
 protected:
  // Alt+letter on the menu bar, then a letter on each popup that opens.
  void MenuPath(std::initializer_list<Qt::Key> keys) {
    plat::set_focus(main_);
    Settle();
    auto key = keys.begin();
    QTest::keyClick(WidgetOf(main_), *key, Qt::AltModifier);
    Settle();
    for (++key; key != keys.end(); ++key) {
      QWidget* menu = QApplication::activePopupWidget();
      ASSERT_NE(menu, nullptr) << "no popup opened";
      QTest::keyClick(menu, *key);
      Settle();
    }
  }
  int Focus() { return plat::get_dlg_ctrl_id(plat::get_focus()); }
  std::string Status(plat::Hwnd d) { return plat::get_dlg_item_text(d, 999); }

  // Maintenance, Change Working Account; in the dialog F4 opens the list,
  // `arrow` moves to the neighbouring account and Enter takes it.
  void ChangeAccount(Qt::Key arrow) {
    shown_.clear();
    plat::test::set_modal_dialog_hook([this, arrow](plat::Hwnd d, const std::string& name) {
      if (name != kAccountChangeTemplateName)
        return;
      const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
      shown_ = plat::get_window_text(combo);
      QTest::keyClick(InputOf(combo), Qt::Key_F4);
      Settle();
      QAbstractItemView* list = qobject_cast<QComboBox*>(WidgetOf(combo))->view();
      ASSERT_TRUE(list->isVisible());
      QTest::keyClick(list, arrow);
      Settle();
      QTest::keyClick(list, Qt::Key_Return);
      Settle();
    });
    MenuPath({Qt::Key_M, Qt::Key_H});
    plat::test::set_modal_dialog_hook(nullptr);
  }

  std::optional<CheckRecord> Item(const std::string& base, const char* number) {
    StoreHandle h{};
    CheckRecord c;
    vantrel::Status s = OpenDataSet(h, base);
    if (s == ISAM_OK)
      s = ReadRecord(h, 1, number, c);
    CloseAfterUse(h);
    if (s != ISAM_OK)
      return std::nullopt;
    return c;
  }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }

  std::string shown_;  // what the change dialog showed when it opened
};

TEST_F(AccountKeyboardTest, AddChangeToDepositAndChangeBack) {
  std::filesystem::create_directory(dir_ / "house");

  // Maintenance, Update Control Data, Update Accounts.
  MenuPath({Qt::Key_M, Qt::Key_U, Qt::Key_A});
  const plat::Hwnd a = window_slot(WindowKind::accounts).hwnd;
  ASSERT_NE(a, 0u);
  ASSERT_EQ(Focus(), account_dlg::kAccountId);
  Keys("1");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(a), "Account information not in database");
  ASSERT_EQ(Focus(), account_dlg::kName);
  Keys("House");
  // Tab runs on through bank, number and the data set names to the path.
  for (int i = 0; i < 8 && Focus() != account_dlg::kPath; ++i)
    Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), account_dlg::kPath);
  Keys("house");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(a), "Account data was added");
  Key(Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(plat::is_window(a));

  ChangeAccount(Qt::Key_Down);
  EXPECT_EQ(shown_, "0 - Checking Account");
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - House");
  EXPECT_EQ(state().account.data_path, "house/");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:      0.00 Next check:  100 Next OLB:    0 (6001)"}));

  // Transactions, Deposits: the date is proposed, Tab to the amount, Enter.
  MenuPath({Qt::Key_T, Qt::Key_D});
  const plat::Hwnd d = window_slot(WindowKind::deposits).hwnd;
  ASSERT_NE(d, 0u);
  ASSERT_EQ(Focus(), deposit_dlg::kDate);
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), deposit_dlg::kAmount);
  Keys("125.50");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(d), "Deposit Accepted");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    125.50 Next check:  100 Next OLB:    0 (6002)"}));
  Key(Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(plat::is_window(d));

  ChangeAccount(Qt::Key_Up);
  EXPECT_EQ(shown_, "1 - House");
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
  EXPECT_EQ(state().account.data_path, "");
  ASSERT_EQ(Screen().size(), 1u);
  EXPECT_TRUE(Screen()[0].starts_with("Balance:      0.00 ")) << Screen()[0];

  // The deposit and the counters it moved are in the house account's files
  // only.
  const auto deposit = Item("house/Checks", "6001");
  ASSERT_TRUE(deposit.has_value());
  EXPECT_DOUBLE_EQ(deposit->amount, 125.5);
  EXPECT_EQ(deposit->credit, 1);
  const auto control = Item("house/Checks", "0000");
  ASSERT_TRUE(control.has_value());
  EXPECT_DOUBLE_EQ(control->amount, 125.5);
  EXPECT_EQ(control->item_no, -2);
  EXPECT_FALSE(Item("Checks", "6001").has_value());
  EXPECT_DOUBLE_EQ(Item("Checks", "0000")->amount, 0.0);
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace vantrel
