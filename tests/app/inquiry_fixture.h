// A started program with a register of the test's making, and the inquiry
// mode driven through its window procedure as the mode's loop would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "inquiry/inquiry_resources.h"
#include "inquiry/inquiry_state.h"
#include "inquiry/inquiry_window.h"
#include "platform/platform.h"
#include "shell/startup.h"

namespace vantrel::testing {

// One register item as a test writes it.
struct Item {
  // Fields after amount have defaults, so a brace list may stop early. The order is category,
  // cleared, credit, voided, tax, memo; for example, {101, "Acme", "01/02/91", 10, 'W', 1} is
  // cleared.
  int no;
  // payee, date and memo are borrowed pointers, and the texts must outlive the AddItems call.
  const char* payee;
  const char* date;
  double amount;
  char category = 'W';
  int cleared = 0;
  int credit = 0;
  int voided = 0;
  int tax = 0;
  const char* memo = "";
};

// SetUp starts the program and TearDown shuts it down. accel_ holds the mode's accelerators only
// between Enter and Leave.
class InquiryTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    main_ = StartUp(plat::Show::normal).main;
    ASSERT_NE(main_, 0u);
    Pump();
  }
  void TearDown() override {
    // Leave runs before ShutDown, so the saved window procedure is put back first.
    if (in_mode_)
      Leave();
    if (main_)
      ShutDown(main_);
    plat::test::pump();
    DataDirTest::TearDown();
  }

  // Inside the mode, keys are translated with the mode's accelerators; outside it, with the main
  // window's.
  bool Pump() { return plat::test::pump(main_, accel_ ? accel_ : state().main_accel); }

  void AddItems(const std::vector<Item>& items) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, ChecksBaseName()), ISAM_OK);
    for (const Item& i : items) {
      CheckRecord r;
      // Both number and payee_key are derived from the item number, and the payee key also from
      // the payee text.
      r.number = FormatItemNumber(i.no);
      r.payee_key = FormatPayeeKey(i.payee, i.no);
      r.payee = i.payee;
      r.item_no = static_cast<std::int16_t>(i.no);
      r.date = i.date;
      r.tax_item = static_cast<std::int16_t>(i.tax);
      r.amount = i.amount;
      r.memo = i.memo;
      r.category = i.category;
      r.cleared = static_cast<std::int16_t>(i.cleared);
      r.credit = static_cast<std::int16_t>(i.credit);
      r.voided = static_cast<std::int16_t>(i.voided);
      ASSERT_EQ(StoreRecord(h, r), ISAM_OK) << i.no;
    }
    CloseAfterUse(h);
  }

  void AddPayee(const char* name, double paid, const char* description) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, PayeesBaseName()), ISAM_OK);
    PayeeRecord p;
    p.name = name;
    p.paid_to_date = paid;
    p.description = description;
    ASSERT_EQ(StoreRecord(h, p), ISAM_OK);
    CloseAfterUse(h);
  }

  // Enters the mode as EnterInquiryMode does, but leaves the loop to Pump().
  void Enter() {
    // The old procedure is kept in previous_ so that Leave can restore it. The accelerators are
    // loaded only after RegisterInquiryResources has run.
    previous_ = plat::set_window_proc(main_, INQWNDPROC);
    RegisterInquiryResources();
    inquiry().window = main_;
    accel_ = plat::load_accelerators("InquiryAcc");
    // The init message is handled on the next Pump, and that is what starts the mode.
    plat::post_message(main_, kInquiryInit, 0, 0);
    in_mode_ = true;
    Pump();
  }
  // Closes the mode; true when it posted its quit message.
  bool Leave() {
    // Pump returns false once the mode posts its quit message, so Leave returns true exactly then.
    plat::post_message(main_, plat::msg::close, 1, 0);
    const bool running = Pump();
    plat::set_window_proc(main_, previous_);
    plat::destroy_accelerators(accel_);
    accel_ = 0;
    in_mode_ = false;
    // The whole client area is invalidated and repainted with the old procedure back in place.
    plat::invalidate_rect(main_, nullptr, true);
    Pump();
    return !running;
  }
  void Command(int id) {
    // The command id goes in the low word of wParam, with a zero high word.
    plat::post_message(main_, plat::msg::command, plat::make_long(std::uint16_t(id), 0), 0);
    Pump();
  }
  void Key(plat::WParam vk) {
    plat::post_message(main_, plat::msg::key_down, vk, 0);
    Pump();
  }
  // The rows shown below the heading, trailing blanks cut.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const InquiryState& s = inquiry();
    for (const auto& run : plat::test::text_runs(main_)) {
      // Only runs starting at or below heading_height + line_height count as rows.
      if (run.y >= s.heading_height + s.line_height) {
        std::string t = run.text;
        // For an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the row
        // becomes empty.
        t.erase(t.find_last_not_of(' ') + 1);
        rows.push_back(t);
      }
    }
    return rows;
  }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }
  int MenuState(int id) { return plat::get_menu_state(plat::get_menu(main_), id); }

  plat::Hwnd main_ = 0;
  plat::Haccel accel_ = 0;
  // previous_ holds a valid value only after Enter has run.
  plat::WndProc previous_;
  bool in_mode_ = false;
};

}  // namespace vantrel::testing
