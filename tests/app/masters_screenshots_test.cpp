// Saves pictures of the master-data windows into <build>/screenshots for a
// person to look at: each window in the state a lookup leaves it in, and the
// change-of-account dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "masters/account_change_dialog.h"
#include "masters/account_dialog.h"
#include "masters/automatic_dialog.h"
#include "masters/category_dialog.h"
#include "masters/payee_dialog.h"
#include "masters_fixture_test.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

// Adds to the masters fixture a place for the pictures and a step that saves the open window and
// closes it.
class MastersScreenshotTest : public testing::MastersTest {
 protected:
  // create_directories is called on every use and does nothing when the directory already exists.
  std::string Path(const char* name) {
    std::filesystem::create_directories(SCREENSHOT_DIR);
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
  }
  // The pump lets pending painting happen before the capture; closing afterwards leaves room for
  // the next Open, which replaces dialog_.
  void Save(const char* name) {
    plat::test::pump();
    EXPECT_TRUE(plat::test::save_screenshot(dialog_, Path(name)));
    plat::send_message(dialog_, plat::msg::close, 0, 0);
    plat::test::pump();
  }
};

// Each window is opened, brought to a looked-up state, saved and closed before the next one is
// opened.
TEST_F(MastersScreenshotTest, EveryMasterWindow) {
  Open(CreateAccountWindow, WindowKind::accounts);
  Type(account_dlg::kAccountId, "0");
  Click(account_dlg::kAction);
  Save("account_master");

  Open(CreateCategoryWindow, WindowKind::categories);
  // Choose picks the first list entry that begins with "S", then sends the selection change that
  // triggers the lookup.
  Choose(category_dlg::kCategory, "S");
  Save("category_update");

  PayeeRecord p;
  p.name = "Springfield Power & Light";
  p.description = "Electricity";
  p.address = "742 Evergreen Terrace";
  p.city = "Springfield";
  p.state = "IL";
  p.zip = "62701-1234";
  p.phone = "217-555-0123";
  p.paid_to_date = 1234567.89;
  p.due_day = 28;
  p.print = 1;
  // The payee is written to disk before its window opens, so Choose can find it in the drop-down
  // list.
  Put(PayeesBaseName(), p);
  Open(CreatePayeeWindow, WindowKind::payees);
  Choose(payee_dlg::kPayee, "Springfield");
  Save("payee_update");

  Open(CreateAutomaticWindow, WindowKind::automatic);
  Type(automatic_dlg::kPayee, "Springfield Power & Light");
  Type(automatic_dlg::kPaymentDay, "28");
  Click(automatic_dlg::kAction);
  Type(automatic_dlg::kAmount, "89.95");
  Type(automatic_dlg::kCategory, "W - Withdrawals");
  Type(automatic_dlg::kNotification, "05");
  Type(automatic_dlg::kMemo, "Monthly electricity bill");
  Save("automatic_triggers");

  // The hook runs on the modal dialog that RunAccountChange brings up. It saves that dialog first,
  // then drives its account list as Choose does, selecting entry 0 and sending sel_change.
  plat::test::set_modal_dialog_hook([this](plat::Hwnd d, const std::string&) {
    EXPECT_TRUE(plat::test::save_screenshot(d, Path("account_change")));
    const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
    plat::send_message(d, plat::msg::command,
                       plat::make_long(account_chg_dlg::kAccount, plat::notify::drop_down), combo);
    plat::combo_set_cur_sel(combo, 0);
    plat::send_message(d, plat::msg::command,
                       plat::make_long(account_chg_dlg::kAccount, plat::notify::sel_change), combo);
  });
  // The change of account is expected to succeed once the hook has chosen the first account.
  EXPECT_TRUE(RunAccountChange(0));
}

}  // namespace
}  // namespace vantrel
