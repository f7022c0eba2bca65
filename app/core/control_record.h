// The ControlRecord: the register item numbered "0000" of every checks data
// set, whose CheckRecord fields are reused to keep the account's running
// state on disk:
//
//   field      in the ControlRecord
//   amount     the running balance
//   item_no    minus the item counter (a new account holds -1)
//   credit     the next check number
//   voided     the next online-banking number
//   tax_item   1 when automatic trigger processing is on for the account
//   payee      "..Control Record", so a reader can skip it by its leading "."
//   cleared    1, so the clearing window never offers it
//
// Nothing else decodes those fields: read and write the record through the
// functions below, and the running state through the named accessors.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"
#include "core/store_io.h"
#include "core/working_account.h"

namespace vantrel {

inline constexpr const char kControlNumber[] = "0000";
inline constexpr const char kControlPayee[] = "..Control Record";

// Whether a register record is the ControlRecord rather than an item.
inline bool IsControlRecord(const CheckRecord& record) {
  return record.number == kControlNumber;
}

// Which counters a write of the ControlRecord carries: the Withdrawal window
// owns the next check and online-banking numbers; the other register windows
// write balance and item counter only and leave those two as read.
enum class WriteBack {
  balance_and_counter,
  all_counters,
};

class ControlRecord {
 public:
  ControlRecord() = default;
  // The ControlRecord held in a register record buffer.
  explicit ControlRecord(const CheckRecord& record) : record_(record) {}

  // A ControlRecord as a new checks data set gets it, dated `date`: balance
  // 0, item counter 1, next check and next online-banking number 0,
  // triggers off, category 'D', cleared.
  static ControlRecord Fresh(std::string_view date);

  double balance() const { return record_.amount; }
  void set_balance(double balance) { record_.amount = balance; }
  std::int16_t item_counter() const { return static_cast<std::int16_t>(-record_.item_no); }
  void set_item_counter(std::int16_t counter) {
    record_.item_no = static_cast<std::int16_t>(-counter);
  }
  std::int16_t next_check() const { return record_.credit; }
  void set_next_check(std::int16_t number) { record_.credit = number; }
  std::int16_t next_olb() const { return record_.voided; }
  void set_next_olb(std::int16_t number) { record_.voided = number; }
  bool triggers_on() const { return record_.tax_item == 1; }
  void set_triggers_on(bool on) { record_.tax_item = on ? 1 : 0; }
  // The "Automatic Triggers" command: a flag of 0 becomes 1, any other 0.
  // Returns whether the triggers are on now.
  bool SwitchTriggers() {
    record_.tax_item = record_.tax_item == 0 ? 1 : 0;
    return record_.tax_item == 1;
  }

  // The state a new account starts with: balance 0, item counter 1, next
  // check 100, next online-banking number 0, triggers off.
  void SetStartingState();
  // Copies balance and counters from the working account, as `which` says.
  void TakeCounters(const WorkingAccount& wa, WriteBack which);
  // Loads balance and all three counters into the working account.
  void LoadCounters(WorkingAccount& wa) const;

  // The record as it is stored.
  const CheckRecord& record() const { return record_; }

 private:
  CheckRecord record_;
};

// Reads the ControlRecord of the open checks data set `checks` into `out`;
// `out` changes only on success. The record becomes the handle's current one.
[[nodiscard]] Status ReadControlRecord(StoreHandle& checks, ControlRecord& out);

// Reads the ControlRecord, puts the working account's balance and counters
// into it as `which` says, and rewrites it. The other fields stay as read.
[[nodiscard]] Status WriteBackCounters(StoreHandle& checks, const WorkingAccount& wa,
                                       WriteBack which);

}  // namespace vantrel
