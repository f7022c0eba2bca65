// The shared dialog conventions, on a small dialog that uses DialogFrame the
// way every modeless window does, and the shared store helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <deque>

#include "app_fixture.h"
#include "core/control_record.h"
#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/register.h"
#include "core/state.h"
#include "maintenance/account_setup.h"
#include "platform/platform.h"

namespace vantrel {
namespace {

// Ids of the two edit fields in the small test dialog.
constexpr int kField = 805;
constexpr int kOther = 820;

// The fixture loads account "0" and its control record, then registers a small dialog template
// that has a status line.
class DialogFrameTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const auto quiet = [](int, std::string_view) {};
    LoadAccount("0", quiet, 0);
    LoadControlRecord(quiet, WithAutomatic::yes, 0);
    // Copies the counters in the control record into state().account, which the windows change and
    // write back when they close.
    ControlRecord(state().check_record).LoadCounters(state().account);
    plat::DialogTemplate t;
    t.caption = "Frame";
    t.cx = 160;
    t.cy = 60;
    t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::visible;
    // The status line uses kStatusLineId, the id DialogFrame looks for when it shows texts and
    // colours them.
    t.controls = {
        {kField, plat::ControlKind::edit, "", 10, 10, 40, 12, plat::cs::tab_stop},
        {kOther, plat::ControlKind::edit, "", 60, 10, 40, 12, plat::cs::tab_stop},
        {kStatusLineId, plat::ControlKind::static_text, "", 4, 44, 150, 10, plat::cs::align_center},
    };
    plat::register_dialog("FrameTest", t);
  }
  // Destroys any windows a test left open before the base TearDown runs.
  void TearDown() override {
    for (plat::Hwnd h : {a_, b_}) {
      if (plat::is_window(h))
        plat::destroy_window(h);
    }
    DataDirTest::TearDown();
  }

  // A dialog following the conventions, with a frame that outlives it.
  plat::Hwnd Open(DialogConvention convention) {
    // A deque keeps earlier elements in place when a new one is added, so the reference captured
    // by the window procedure stays valid while more windows are opened.
    DialogFrame& frame = frames_.emplace_back(std::move(convention));
    const plat::Hwnd h = plat::create_dialog(
        "FrameTest", 0, [&frame](plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
          plat::LResult r = 0;
          if (frame.Handle(d, m, w, l, r))
            return r;
          if (m == plat::msg::command && plat::loword(w) == plat::id::cancel) {
            frame.ShowCancelText();
            return plat::LResult(1);
          }
          return plat::LResult(m == plat::msg::init_dialog);
        });
    // The window is recorded in its slot as the real windows are, so the frame's close handling
    // has a slot to clear.
    WindowSlot& slot = window_slot(frame.convention().kind);
    slot.hwnd = h;
    slot.open = true;
    plat::test::pump();
    return h;
  }

  // The deposit convention writes back only the balance and the counter; its focus step puts the
  // focus on kField.
  static DialogConvention Deposits() {
    DialogConvention c{.kind = WindowKind::deposits,
                       .help_key = "DEPOSITS",
                       .cancel_text = "Deposit Cancelled",
                       .data_sets = data_set::checks | data_set::categories,
                       .write_back = ControlWriteBack::balance_and_counter};
    c.focus_step = [](plat::Hwnd d) { plat::set_focus(plat::get_dlg_item(d, kField)); };
    return c;
  }
  // The withdrawal convention also opens the payees data set and writes back every counter,
  // including the next check number; it has no focus step.
  static DialogConvention Withdrawals() {
    return {.kind = WindowKind::withdrawals,
            .help_key = "WITHDRAWALS",
            .cancel_text = "Withdrawal Cancelled",
            .data_sets = data_set::checks | data_set::categories | data_set::payees,
            .write_back = ControlWriteBack::all_counters};
  }

  // Reads the control record through its own handle, then closes that handle, so the count of
  // opens that the windows share stays as it was.
  CheckRecord ControlOnFile() {
    StoreHandle h{};
    CheckRecord c;
    EXPECT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    EXPECT_EQ(ReadRecord(h, 1, kControlNumber, c), ISAM_OK);
    CloseAfterUse(h);
    return c;
  }

  std::deque<DialogFrame> frames_;
  plat::Hwnd a_ = 0, b_ = 0;
};

TEST_F(DialogFrameTest, StatusLineHelpMenuAndCancel) {
  a_ = Open(Deposits());
  const plat::Hmenu menu = plat::get_menu(a_);
  EXPECT_EQ(plat::get_menu_string(menu, kHelpCommandId), "\bTransaction &Help");
  // The menu bar does not eat the room of the controls.
  const plat::Rect designed = plat::dialog_units_to_pixels({0, 0, 160, 60});
  EXPECT_GE(plat::get_client_rect(a_).height(), designed.height());

  plat::send_message(a_, plat::msg::command, plat::make_long(plat::id::cancel, 0), 0);
  EXPECT_EQ(plat::get_dlg_item_text(a_, kStatusLineId), "Deposit Cancelled");

  // For the status line the colour message returns a brush and sets red text on the window colour;
  // each set call returns the colour it replaces, which is how the test reads them back. Any other
  // control gets 0.
  const plat::Hdc dc = plat::get_dc(a_);
  const plat::LResult brush =
      plat::send_message(a_, plat::msg::ctl_color, dc, plat::get_dlg_item(a_, kStatusLineId));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(plat::set_text_color(dc, 0), plat::rgb(255, 0, 0));
  EXPECT_EQ(plat::set_bk_color(dc, 0), plat::get_sys_color(plat::SysColor::window));
  EXPECT_EQ(plat::send_message(a_, plat::msg::ctl_color, dc, plat::get_dlg_item(a_, kOther)), 0);
  plat::release_dc(a_, dc);

  // The help files are searched for in the source resources, so the help key can open a window
  // with a title.
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  plat::send_message(a_, plat::msg::command, plat::make_long(kHelpCommandId, 0), 0);
  EXPECT_EQ(plat::help_state().key, "DEPOSITS");
  EXPECT_EQ(plat::help_state().window_title, "Vantrel Help - Deposits");
  // Escape, typed into the help window, closes it.
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == "Vantrel Help - Deposits")
      help = w;
  }
  ASSERT_NE(help, nullptr);
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(plat::help_state().open);
}

// A focus step runs only when the window becomes active, not when it is deactivated.
TEST_F(DialogFrameTest, FocusStepOnActivationOnly) {
  a_ = Open(Deposits());
  plat::set_focus(plat::get_dlg_item(a_, kOther));
  plat::send_message(a_, plat::msg::activate, plat::activation::inactive, 0);
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(a_, kOther));
  plat::send_message(a_, plat::msg::activate, plat::activation::active, 0);
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(a_, kField));
}

// Two windows that share a data set each count one open. Closing one closes only its own use, and
// each writes back only its own counters: deposits leave the check number at 100, and withdrawals
// later write 321.
TEST_F(DialogFrameTest, CloseWritesBackAndKeepsSharedDataSetsOpen) {
  a_ = Open(Deposits());
  b_ = Open(Withdrawals());
  EXPECT_EQ(state().checks_handle.open_count, 2);

  state().account.balance = 75.25;
  state().account.item_counter = 4;
  state().account.next_check = 321;
  plat::send_message(a_, plat::msg::close, 0, 0);
  plat::test::pump();
  EXPECT_FALSE(plat::is_window(a_));
  EXPECT_FALSE(window_slot(WindowKind::deposits).open);
  EXPECT_EQ(window_slot(WindowKind::deposits).hwnd, 0u);
  EXPECT_EQ(state().checks_handle.open_count, 1);  // still open for the other window
  EXPECT_EQ(state().payees_handle.open_count, 1);
  CheckRecord control = ControlOnFile();
  EXPECT_DOUBLE_EQ(control.amount, 75.25);
  // The counter of 4 is stored as item number -4.
  EXPECT_EQ(control.item_no, -4);
  EXPECT_EQ(control.credit, 100);  // the deposit window leaves the check number alone

  plat::send_message(b_, plat::msg::close, 0, 0);
  plat::test::pump();
  EXPECT_EQ(state().checks_handle.open_count, 0);
  EXPECT_EQ(ControlOnFile().credit, 321);
  EXPECT_TRUE(MessageBoxes().empty());
}

// Deleting the control record makes the write-back on close fail, and the user is told so in one
// message box.
TEST_F(DialogFrameTest, LostWriteBackIsTold) {
  a_ = Open(Deposits());
  // The control record vanishes while the window is open.
  CheckRecord control = ControlOnFile();
  ASSERT_EQ(DeleteRecord(state().checks_handle, control), ISAM_OK);
  plat::send_message(a_, plat::msg::close, 0, 0);
  plat::test::pump();
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("could not be saved"), std::string::npos);
}

// Reuses the loaded account and control record to test the shared store helpers.
class SharedHelpersTest : public DialogFrameTest {};

// A category counts as existing only if its code is stored with a text: Q is stored blank, and
// lowercase d does not match D.
TEST_F(SharedHelpersTest, CategoryExistsAndTheCategoryList) {
  StoreHandle& h = state().categories_handle;
  ASSERT_EQ(OpenDataSet(h, "Catgy"), ISAM_OK);
  CategoryRecord blank;
  blank.code = "Q";
  ASSERT_EQ(StoreRecord(h, blank), ISAM_OK);
  const struct {
    char code;
    int exists;
  } cases[] = {{'D', 1}, {'W', 1}, {'Q', 0}, {'Z', 0}, {'d', 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CategoryExists(c.code), c.exists) << c.code;

  plat::DialogTemplate t;
  t.controls = {{825, plat::ControlKind::combo_box, "", 0, 0, 80, 60, plat::cs::sorted}};
  plat::register_dialog("ComboTest", t);
  a_ = plat::create_dialog(
      "ComboTest", 0,
      [](plat::Hwnd, plat::Msg, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
  const plat::Hwnd combo = plat::get_dlg_item(a_, 825);
  // The stale entry added here must be gone once FillCategoryList has filled the list; the blank Q
  // is left out too, and the sorted combo orders the six entries.
  plat::combo_add_string(combo, "stale entry");
  FillCategoryList(combo);
  std::vector<std::string> entries;
  for (int i = 0; i < plat::combo_get_count(combo); ++i) {
    entries.push_back(plat::combo_get_lb_text(combo, i));
  }
  EXPECT_EQ(entries,
            (std::vector<std::string>{"A - DB Adjust", "D - Deposit", "J - CR Adjust",
                                      "R - Perscript Ref", "S - Service Chgs", "W - Withdrawals"}));
  CloseAfterUse(h);
}

// AdjustPaidToDate adds the change to the stored total, 10.0 + 5.5 - 2.0 = 13.5, and returns
// ISAM_NOT_FOUND for a payee that is not stored.
TEST_F(SharedHelpersTest, AdjustPaidToDate) {
  StoreHandle& h = state().payees_handle;
  ASSERT_EQ(OpenDataSet(h, "Payees"), ISAM_OK);
  PayeeRecord p;
  p.name = "Acme";
  p.paid_to_date = 10.0;
  ASSERT_EQ(StoreRecord(h, p), ISAM_OK);
  EXPECT_EQ(AdjustPaidToDate("Acme", 5.5), ISAM_OK);
  EXPECT_EQ(AdjustPaidToDate("Acme", -2.0), ISAM_OK);
  EXPECT_EQ(AdjustPaidToDate(".Misc", 7.0), ISAM_NOT_FOUND);
  PayeeRecord read;
  ASSERT_EQ(ReadRecord(h, 1, "Acme", read), ISAM_OK);
  EXPECT_DOUBLE_EQ(read.paid_to_date, 13.5);
  CloseAfterUse(h);
}

}  // namespace
}  // namespace vantrel
