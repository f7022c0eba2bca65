// End to end with real key and mouse events on the real widgets: a second
// account with its own data directory is added in the account window, made
// the working account, given a deposit, and left again; each account's files
// hold only what belongs to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "app_fixture.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/account_change_dialog.h"
#include "masters/account_dialog.h"
#include "masters/category_dialog.h"
#include "masters/payee_dialog.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "transactions/deposit_dialog.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::InputOf;
using testing::WidgetOf;

// The fixture starts the whole program in SetUp and drives it through Qt key and mouse events on
// the real widgets.
class MastersEndToEndTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    main_ = StartUp(plat::Show::normal).main;
    ASSERT_NE(main_, 0u);
    Settle();
  }
  void TearDown() override {
    // Windows still recorded in a slot are closed, then the main window is shut down. The queue is
    // pumped before the data directory is torn down.
    for (WindowSlot& slot : state().windows) {
      if (slot.hwnd)
        plat::send_message(slot.hwnd, plat::msg::close, 0, 0);
    }
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }
  // Five rounds of Qt events and the platform queue, using the main accelerator table, let
  // messages posted by earlier messages run to completion.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      plat::test::pump(main_, state().main_accel);
    }
  }
  void ChooseMenu(const QString& text) {
    // The menu text is matched including its & mnemonic. The first match is triggered, and the
    // test fails if there is none.
    for (QMenuBar* bar : WidgetOf(main_)->findChildren<QMenuBar*>()) {
      for (QAction* a : bar->findChildren<QAction*>()) {
        if (a->text() == text) {
          a->trigger();
          Settle();
          return;
        }
      }
    }
    FAIL() << "no menu item " << text.toStdString();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The key goes to the Qt input widget behind whichever platform window has focus.
    QTest::keyClick(InputOf(plat::get_focus()), key, mods);
    Settle();
  }
  void Keys(const char* text) {
    QTest::keyClicks(InputOf(plat::get_focus()), text);
    Settle();
  }
  void TypeInto(plat::Hwnd d, int id, const char* text) {
    plat::set_focus(plat::get_dlg_item(d, id));
    Keys(text);
  }
  void CloseWindow(plat::Hwnd d) {
    plat::post_message(d, plat::msg::sys_command, plat::sys_cmd::close, 0);
    Settle();
    ASSERT_FALSE(plat::is_window(d));
  }
  // Change Working Account, choosing the account whose entry begins so.
  void ChangeTo(const std::string& entry) {
    // The hook acts only on the account-change dialog. It sends a drop-down notification, selects
    // the first entry beginning with the given text (search from −1 starts at the top) and then
    // sends the selection-change notification. Afterwards the hook is removed, so later modal
    // dialogs are not touched.
    plat::test::set_modal_dialog_hook([entry](plat::Hwnd d, const std::string& name) {
      if (name != kAccountChangeTemplateName)
        return;
      const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
      const auto notify = [&](std::uint16_t code) {
        plat::send_message(d, plat::msg::command, plat::make_long(account_chg_dlg::kAccount, code),
                           combo);
      };
      notify(plat::notify::drop_down);
      plat::combo_set_cur_sel(combo, plat::combo_find_string(combo, -1, entry));
      notify(plat::notify::sel_change);
    });
    ChooseMenu("C&hange Working Account");
    plat::test::set_modal_dialog_hook(nullptr);
  }
  std::optional<CheckRecord> Item(const std::string& base, const char* number) {
    // Returns nothing if either the open or the read fails. The handle is closed in both cases.
    StoreHandle h{};
    CheckRecord c;
    Status s = OpenDataSet(h, base);
    if (s == ISAM_OK)
      s = ReadRecord(h, 1, number, c);
    CloseAfterUse(h);
    if (s != ISAM_OK)
      return std::nullopt;
    return c;
  }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }
  void Mouse(plat::Hwnd d, int id) {
    QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, id)), Qt::LeftButton);
    Settle();
  }
  bool Focused(plat::Hwnd d, int id) { return plat::get_focus() == plat::get_dlg_item(d, id); }

  plat::Hwnd main_ = 0;
};

TEST_F(MastersEndToEndTest, ADepositInASecondAccountStaysInThatAccountsFiles) {
  std::filesystem::create_directory(dir_ / "house");

  ChooseMenu("Update &Accounts");
  const plat::Hwnd a = window_slot(WindowKind::accounts).hwnd;
  ASSERT_NE(a, 0u);
  // Account "1" is unknown, so Enter on the number reports it missing and moves focus to the name
  // field for adding.
  Keys("1");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(a, 999), "Account information not in database");
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(a, account_dlg::kName));
  Keys("House");
  TypeInto(a, account_dlg::kPath, (dir_ / "house").string().c_str());
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(a, 999), "Account data was added");
  CloseWindow(a);

  ChangeTo("1 - House");
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - House");
  // The typed directory is stored with a trailing slash, and changing to the account creates its
  // checks data set there.
  EXPECT_EQ(state().account.data_path, (dir_ / "house").string() + "/");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "house" / "Checks.IDT"));

  ChooseMenu("&Deposits");
  const plat::Hwnd d = window_slot(WindowKind::deposits).hwnd;
  ASSERT_NE(d, 0u);
  TypeInto(d, deposit_dlg::kAmount, "125.50");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(d, 999), "Deposit Accepted");
  CloseWindow(d);

  ChangeTo("0 - ");
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
  // The default account's next check number is whatever start-up left on
  // disk; only the balance and the item counter matter here.
  ASSERT_EQ(Screen().size(), 1u);
  EXPECT_TRUE(Screen()[0].starts_with("Balance:      0.00 ")) << Screen()[0];
  EXPECT_TRUE(Screen()[0].ends_with("(6001)")) << Screen()[0];
  ChangeTo("1 - ");
  // The house account shows the deposit and counter 6002, while the default account went back to a
  // zero balance and 6001.
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    125.50 Next check:  100 Next OLB:    0 (6002)"}));

  const std::string house = (dir_ / "house" / "Checks").string();
  // The deposit is item 6001 with credit 1. The control record "0000" holds the 125.50 balance,
  // item_no −2 and credit 100. Item_no was −1 beside 6001 at first start, and here it is −2 beside
  // 6002. The default checks data set has no 6001 and a zero balance.
  const auto deposit = Item(house, "6001");
  ASSERT_TRUE(deposit.has_value());
  EXPECT_DOUBLE_EQ(deposit->amount, 125.5);
  EXPECT_EQ(deposit->credit, 1);
  const auto control = Item(house, "0000");
  ASSERT_TRUE(control.has_value());
  EXPECT_DOUBLE_EQ(control->amount, 125.5);
  EXPECT_EQ(control->item_no, -2);
  EXPECT_EQ(control->credit, 100);
  EXPECT_FALSE(Item("Checks", "6001").has_value());
  EXPECT_DOUBLE_EQ(Item("Checks", "0000")->amount, 0.0);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MastersEndToEndTest, PayeeAndCategoryEnteredWithTabEnterAndTheMouse) {
  ChooseMenu("Update &Payees");
  const plat::Hwnd p = window_slot(WindowKind::payees).hwnd;
  ASSERT_NE(p, 0u);
  // Focus starts in the payee field. Enter on an unknown payee reports it missing and moves focus
  // to the description field.
  ASSERT_TRUE(Focused(p, payee_dlg::kPayee));
  Keys("Acme Power");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(p, 999), "Payee information not in database");
  ASSERT_TRUE(Focused(p, payee_dlg::kDescription));
  Keys("Electricity");
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(p, payee_dlg::kAddress));
  Keys("1 Main St");
  // Tab moves focus through the address fields in this order, ending at the due day.
  for (int field : {payee_dlg::kCity, payee_dlg::kState, payee_dlg::kZip, payee_dlg::kPhone,
                    payee_dlg::kDueDay}) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(p, field)) << field;
  }
  Keys("15");  // Tab selected the proposed 0, so the typed day replaces it
  // The mouse click on Print is the one input the stored print value of 0 checks.
  Mouse(p, payee_dlg::kPrint);
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(p, 999), "Payee data was added");
  StoreHandle h{};
  PayeeRecord payee;
  ASSERT_EQ(OpenDataSet(h, "Payees"), ISAM_OK);
  ASSERT_EQ(ReadRecord(h, 1, "Acme Power", payee), ISAM_OK);
  CloseAfterUse(h);
  EXPECT_EQ(payee.description, "Electricity");
  EXPECT_EQ(payee.address, "1 Main St");
  EXPECT_EQ(payee.due_day, 15);
  EXPECT_EQ(payee.print, 0);
  CloseWindow(p);

  ChooseMenu("Update Cate&gories");
  const plat::Hwnd c = window_slot(WindowKind::categories).hwnd;
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(Focused(c, category_dlg::kCategory));
  // Enter on the unknown category "t" changes the action button's text to Add before the
  // description is typed.
  Keys("t");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(c, category_dlg::kAction)), "Add");
  Keys("Taxes");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_dlg_item_text(c, 999), "Category was added");
  CategoryRecord category;
  ASSERT_EQ(OpenDataSet(h, "Catgy"), ISAM_OK);
  ASSERT_EQ(ReadRecord(h, 1, "t", category), ISAM_OK);
  CloseAfterUse(h);
  EXPECT_EQ(category.description, "Taxes");
  CloseWindow(c);
}

}  // namespace
}  // namespace vantrel
