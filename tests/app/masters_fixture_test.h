// A data directory with the default account's data sets, one master-data
// window opened on it, and the moves a user makes in that window: typing,
// clicking, and choosing from a drop-down list.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.h"
#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace vantrel::testing {

class MastersTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const ProgressSink quiet = [](int, std::string_view) {};
    ASSERT_TRUE(CreateAccountDataSet(quiet));
    TakeAccount(state().account, DefaultAccount());
    ASSERT_TRUE(CreateChecksDataSet(quiet));
    ASSERT_TRUE(CreateCategoriesDataSet(quiet));
    ASSERT_TRUE(CreatePayeesDataSet(quiet));
    ASSERT_TRUE(CreateAutomaticDataSet(quiet));
  }

  void TearDown() override {
    if (dialog_ != 0 && plat::is_window(dialog_))
      plat::send_message(dialog_, plat::msg::close, 0, 0);
    plat::test::pump();
    DataDirTest::TearDown();
  }

  // Opens a window the way the main window does: created, shown, flagged.
  void Open(plat::Hwnd (*create)(plat::Hwnd), WindowKind kind) {
    dialog_ = create(0);
    ASSERT_NE(dialog_, 0u);
    plat::show_window(dialog_, plat::Show::normal);
    window_slot(kind) = {true, dialog_};
    plat::test::pump();  // activation and its focus step happen before the user acts
  }

  plat::Hwnd Item(int id) const { return plat::get_dlg_item(dialog_, id); }
  std::string Text(int id) const { return plat::get_dlg_item_text(dialog_, id); }
  std::string StatusLine() const { return Text(999); }
  bool Enabled(int id) const { return plat::is_window_enabled(Item(id)); }
  bool Checked(int id) const { return plat::is_dlg_button_checked(dialog_, id); }
  bool Focused(int id) const {
    const plat::Hwnd f = plat::get_focus();
    return f == Item(id) || plat::get_parent(f) == Item(id);
  }

  void Command(int id, std::uint16_t code) {
    plat::send_message(dialog_, plat::msg::command, plat::make_long(id, code), Item(id));
  }
  // The user types a new text into a field (which notifies the dialog).
  void Type(int id, std::string_view text) {
    plat::set_dlg_item_text(dialog_, id, text);
    Command(id, plat::notify::edit_change);
  }
  void Click(int id) {
    Command(id, plat::notify::clicked);
    plat::test::pump();
  }
  // The entries a drop-down list shows when it opens.
  std::vector<std::string> DropDown(int id) {
    Command(id, plat::notify::drop_down);
    std::vector<std::string> out;
    for (int i = 0; i < plat::combo_get_count(Item(id)); ++i) {
      out.push_back(plat::combo_get_lb_text(Item(id), i));
    }
    return out;
  }
  // Opens the list and chooses the entry that begins with `prefix`.
  void Choose(int id, std::string_view prefix) {
    Command(id, plat::notify::drop_down);
    const int index = plat::combo_find_string(Item(id), -1, prefix);
    ASSERT_GE(index, 0) << prefix;
    plat::combo_set_cur_sel(Item(id), index);
    Command(id, plat::notify::sel_change);
    plat::test::pump();
  }

  // Stores records into a data set on disk, and reads one back by key 1.
  template <class R>
  void Put(const std::string& base, const R& record) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, base), ISAM_OK) << base;
    ASSERT_EQ(StoreRecord(h, record), ISAM_OK) << base;
    CloseAfterUse(h);
  }
  template <class R>
  Status Get(const std::string& base, std::string_view key, R& out) {
    StoreHandle h{};
    Status s = OpenDataSet(h, base);
    if (s == ISAM_OK)
      s = ReadRecord(h, 1, key, out);
    CloseAfterUse(h);
    return s;
  }
  // A register item of the working account.
  void PutItem(std::string_view payee, int number, double amount) {
    CheckRecord c;
    c.number = FormatItemNumber(number);
    c.payee = payee;
    c.payee_key = FormatPayeeKey(payee, number);
    c.item_no = static_cast<std::int16_t>(number);
    c.date = "03/07/91";
    c.amount = amount;
    c.category = 'W';
    Put(ChecksBaseName(), c);
  }

  plat::Hwnd dialog_ = 0;
};

}  // namespace vantrel::testing
