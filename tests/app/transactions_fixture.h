// The program started on a fresh data directory with one payee on file, and
// the means to drive the Deposits and Withdrawal windows as user input does
// and to read back what they stored.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <optional>
#include <string>

#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "shell/startup.h"

namespace vantrel::testing {

class TransactionsTest : public ProgramTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const StartResult r = StartUp(plat::Show::normal);
    main_ = r.main;
    ASSERT_NE(main_, 0u);
    Pump();
    state().current_date = "03/07/91";
    AddPayee("Acme Power", "Electric bill");
    WorkingAccount& wa = state().account;
    wa.balance = 500.0;
    wa.item_counter = 1;
    wa.next_check = 101;
    wa.next_olb = 501;
  }

  // Opens a window through its menu command, as the main window does.
  plat::Hwnd Open(int command, WindowKind kind) {
    plat::post_message(main_, plat::msg::command, plat::make_long(command, 0), 0);
    Pump();
    return window_slot(kind).hwnd;
  }
  plat::Hwnd OpenDeposits() { return Open(cmd::deposits, WindowKind::deposits); }
  plat::Hwnd OpenWithdrawals() { return Open(cmd::withdrawals, WindowKind::withdrawals); }
  void Close(plat::Hwnd d) {
    plat::send_message(d, plat::msg::close, 0, 0);
    Pump();
  }

  // A button click or a combo notification, sent as the control sends it.
  void Notify(plat::Hwnd d, int id, std::uint16_t code) {
    plat::send_message(d, plat::msg::command, plat::make_long(id, code),
                       static_cast<plat::LParam>(plat::get_dlg_item(d, id)));
    Pump();
  }
  void Click(plat::Hwnd d, int id) { Notify(d, id, plat::notify::clicked); }
  void Type(plat::Hwnd d, int id, const std::string& text) { plat::set_dlg_item_text(d, id, text); }
  std::string Text(plat::Hwnd d, int id) { return plat::get_dlg_item_text(d, id); }
  std::string Status(plat::Hwnd d) { return Text(d, 999); }
  bool Enabled(plat::Hwnd d, int id) { return plat::is_window_enabled(plat::get_dlg_item(d, id)); }
  bool Checked(plat::Hwnd d, int id) { return plat::is_dlg_button_checked(d, id); }
  int Focus() { return plat::get_dlg_ctrl_id(plat::get_focus()); }

  // Drops a list down (the window fills it) and picks the entry that begins
  // with `prefix`; false when the list holds no such entry.
  bool Pick(plat::Hwnd d, int id, const std::string& prefix) {
    Notify(d, id, plat::notify::drop_down);
    const plat::Hwnd combo = plat::get_dlg_item(d, id);
    const int index = plat::combo_find_string(combo, -1, prefix);
    if (index < 0)
      return false;
    plat::combo_set_cur_sel(combo, index);
    Notify(d, id, plat::notify::sel_change);
    return true;
  }
  std::vector<std::string> ListEntries(plat::Hwnd d, int id) {
    Notify(d, id, plat::notify::drop_down);
    const plat::Hwnd combo = plat::get_dlg_item(d, id);
    std::vector<std::string> out;
    for (int i = 0; i < plat::combo_get_count(combo); ++i)
      out.push_back(plat::combo_get_lb_text(combo, i));
    return out;
  }

  // ---- The data on disk, read through a handle of the test's own ----------

  template <class R>
  std::optional<R> OnFile(const char* base, const std::string& key) {
    StoreHandle h{};
    if (OpenDataSet(h, base) != ISAM_OK)
      return std::nullopt;
    R rec;
    const vantrel::Status s = ReadRecord(h, 1, key, rec);
    CloseAfterUse(h);
    if (s != ISAM_OK)
      return std::nullopt;
    return rec;
  }
  std::optional<CheckRecord> Item(const std::string& number) {
    return OnFile<CheckRecord>("Checks", number);
  }
  CheckRecord Control() { return OnFile<CheckRecord>("Checks", "0000").value(); }
  double PaidToDate(const std::string& payee) {
    return OnFile<PayeeRecord>("Payees", payee).value().paid_to_date;
  }
  // Every register item except the control record, in number order.
  std::vector<std::string> Numbers() {
    StoreHandle h{};
    std::vector<std::string> out;
    if (OpenDataSet(h, "Checks") != ISAM_OK)
      return out;
    CheckRecord rec;
    PositionAtStart(h, 1);
    while (ReadNextRecord(h, 1, rec) == ISAM_OK) {
      if (rec.item_no > 0)
        out.push_back(rec.number.str());
    }
    CloseAfterUse(h);
    return out;
  }

  // An item stored behind the windows' backs.
  void PutItem(int number, const std::string& payee) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    CheckRecord rec;
    rec.number = FormatItemNumber(number);
    rec.payee = payee;
    rec.payee_key = FormatPayeeKey(payee, number);
    rec.item_no = static_cast<std::int16_t>(number);
    rec.amount = 1;
    rec.category = 'W';
    ASSERT_EQ(StoreRecord(h, rec), ISAM_OK);
    CloseAfterUse(h);
  }
  // The balance line as the main window shows it now.
  std::string BalanceLine() {
    Pump();
    const std::vector<std::string> lines = plat::test::screen_lines(main_);
    return lines.empty() ? "" : lines.back();
  }

  void AddPayee(const std::string& name, const std::string& description) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Payees"), ISAM_OK);
    PayeeRecord p;
    p.name = name;
    p.description = description;
    p.paid_to_date = 10.0;
    p.print = 1;
    ASSERT_EQ(StoreRecord(h, p), ISAM_OK);
    CloseAfterUse(h);
  }
  void SetCategory(char code, const std::string& description) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Catgy"), ISAM_OK);
    CategoryRecord c;
    const char key[2] = {code, 0};
    if (ReadRecord(h, 1, key, c) == ISAM_OK) {
      c.description = description;
      ASSERT_EQ(ModifyRecord(h, c), ISAM_OK);
    } else {
      c.code = std::string(1, code);
      c.description = description;
      ASSERT_EQ(StoreRecord(h, c), ISAM_OK);
    }
    CloseAfterUse(h);
  }
  void RemoveCategory(char code) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Catgy"), ISAM_OK);
    CategoryRecord c;
    const char key[2] = {code, 0};
    ASSERT_EQ(ReadRecord(h, 1, key, c), ISAM_OK);
    ASSERT_EQ(DeleteRecord(h, c), ISAM_OK);
    CloseAfterUse(h);
  }
};

// Makes the data file of an open data set refuse writes while it lives (its
// descriptor is swapped for a read-only one), then puts the original back.
class WritesRefused {
 public:
  WritesRefused(StoreHandle& h, const char* path) : fd_(h.data_file) {
    saved_ = ::dup(fd_);
    const int ro = ::open(path, O_RDONLY);
    ::dup2(ro, fd_);
    ::close(ro);
  }
  ~WritesRefused() {
    ::dup2(saved_, fd_);
    ::close(saved_);
  }
  WritesRefused(const WritesRefused&) = delete;
  WritesRefused& operator=(const WritesRefused&) = delete;

 private:
  int fd_;
  int saved_;
};

}  // namespace vantrel::testing
