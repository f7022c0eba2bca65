/*
 * Maps the working account's balance and counters onto the reused fields of the register record
 * numbered kControlNumber, and moves them between memory and the checks data set.
 * WriteBackCounters reads the stored record again before changing it, so any field it does not set
 * keeps its stored value. LoadCounters copies the other way, into the WorkingAccount.
 */
#include "core/control_record.h"

namespace vantrel {

ControlRecord ControlRecord::Fresh(std::string_view date) {
  CheckRecord c;
  c.number = kControlNumber;
  c.payee = kControlPayee;
  c.payee_key = FormatPayeeKey(kControlPayee, 0);
  c.amount = 0.0;
  // item_no holds the counter negated, so -1 reads back through item_counter() as an item counter
  // of 1.
  c.item_no = -1;
  c.category = 'D';
  c.cleared = 1;
  c.tax_item = 0;
  c.credit = 0;
  c.voided = 0;
  c.date = date;
  return ControlRecord(c);
}

void ControlRecord::SetStartingState() {
  set_balance(0.0);
  set_item_counter(1);
  set_next_check(100);
  set_next_olb(0);
  set_triggers_on(false);
}

void ControlRecord::TakeCounters(const WorkingAccount& wa, WriteBack which) {
  set_balance(wa.balance);
  set_item_counter(wa.item_counter);
  // With balance_and_counter, the next check and online-banking numbers keep whatever the record
  // held when it was read.
  if (which == WriteBack::all_counters) {
    set_next_check(wa.next_check);
    set_next_olb(wa.next_olb);
  }
}

void ControlRecord::LoadCounters(WorkingAccount& wa) const {
  wa.balance = balance();
  wa.item_counter = item_counter();
  wa.next_check = next_check();
  wa.next_olb = next_olb();
}

Status ReadControlRecord(StoreHandle& checks, ControlRecord& out) {
  CheckRecord record;
  const Status s = ReadRecord(checks, 1, kControlNumber, record);
  if (s == ISAM_OK)
    out = ControlRecord(record);
  return s;
}

Status WriteBackCounters(StoreHandle& checks, const WorkingAccount& wa, WriteBack which) {
  ControlRecord control;
  const Status s = ReadControlRecord(checks, control);
  if (s != ISAM_OK)
    return s;
  control.TakeCounters(wa, which);
  return ModifyRecord(checks, control.record());
}

}  // namespace vantrel
