// A small register on disk for the rebuild tests: the default account's
// checks data set with chosen items (some deleted) and a ControlRecord with
// chosen counters.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"

namespace vantrel::testing {

struct Item {
  int number;
  const char* payee;
  double amount;
  int cleared = 0;
  int voided = 0;
  bool deleted = false;
};

// The running state the old ControlRecord carries.
struct Counters {
  double balance = 812.25;
  int item_counter = 17;
  int next_check = 104;
  int next_olb = 12;
  int triggers = 1;
};

inline CheckRecord MakeItem(const Item& i) {
  CheckRecord c;
  c.number = FormatItemNumber(i.number);
  c.payee = i.payee;
  c.payee_key = FormatPayeeKey(i.payee, i.number);
  c.item_no = static_cast<std::int16_t>(i.number);
  c.date = "01/15/27";
  c.amount = i.amount;
  c.memo = "memo";
  c.category = 'W';
  c.cleared = static_cast<std::int16_t>(i.cleared);
  c.voided = static_cast<std::int16_t>(i.voided);
  return c;
}

// Makes the checks data set of the default account holding `items` in this
// order, deletes those marked, and sets the ControlRecord to `counters`
// (or deletes it when `with_control` is false).
inline void MakeRegister(const std::vector<Item>& items, const Counters& counters = {},
                         bool with_control = true) {
  ProgramState& st = state();
  TakeAccount(st.account, DefaultAccount());
  ASSERT_TRUE(CreateChecksDataSet([](int, std::string_view) {}));
  StoreHandle& h = st.checks_handle;
  ASSERT_EQ(OpenDataSet(h, ChecksBaseName()), ISAM_OK);
  for (const Item& i : items)
    ASSERT_EQ(StoreRecord(h, MakeItem(i)), ISAM_OK) << i.number;
  for (const Item& i : items) {
    if (i.deleted) {
      ASSERT_EQ(DeleteRecord(h, MakeItem(i)), ISAM_OK) << i.number;
    }
  }
  CheckRecord control;
  ASSERT_EQ(ReadRecord(h, 1, kControlNumber, control), ISAM_OK);
  if (with_control) {
    control.amount = counters.balance;
    control.item_no = static_cast<std::int16_t>(-counters.item_counter);
    control.credit = static_cast<std::int16_t>(counters.next_check);
    control.voided = static_cast<std::int16_t>(counters.next_olb);
    control.tax_item = static_cast<std::int16_t>(counters.triggers);
    ASSERT_EQ(ModifyRecord(h, control), ISAM_OK);
  } else {
    ASSERT_EQ(DeleteRecord(h, control), ISAM_OK);
  }
  CloseAfterUse(h);
  st.account.balance = counters.balance;
  st.account.item_counter = static_cast<std::int16_t>(counters.item_counter);
  st.account.next_check = static_cast<std::int16_t>(counters.next_check);
  st.account.next_olb = static_cast<std::int16_t>(counters.next_olb);
}

// The records of the slots of a checks data file that are not deleted.
inline std::vector<CheckRecord> LiveSlots(const std::string& bytes) {
  std::vector<CheckRecord> out;
  for (std::size_t at = 34; at + CheckRecord::kSize + 6 <= bytes.size(); at += CheckRecord::kSize) {
    if (bytes.compare(at, 5, "***DE") == 0)
      continue;
    out.push_back(Decode<CheckRecord>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, CheckRecord::kSize)));
  }
  return out;
}

inline std::vector<std::string> Numbers(const std::vector<CheckRecord>& records) {
  std::vector<std::string> out;
  for (const CheckRecord& r : records)
    out.push_back(r.number.str());
  return out;
}

// How many dated copies the backups folder of `dir` holds.
inline int BackupsCount(const std::filesystem::path& dir) {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator(dir / "backups", ec);
       !ec && it != std::filesystem::directory_iterator(); ++it) {
    ++n;
  }
  return n;
}

}  // namespace vantrel::testing
