#include "core/working_account.h"

#include <cstdio>
#include <ctime>

namespace vantrel {

void TakeAccount(WorkingAccount& wa, const AccountRecord& account) {
  wa.data_path = account.path.str();
  wa.checks_name = account.checks_file.str();
  wa.categories_name = account.categories_file.str();
  wa.payees_name = account.payees_file.str();
  wa.automatic_name = kAutomaticName;
}

void TakeCounters(WorkingAccount& wa, const CheckRecord& control) {
  wa.balance = control.amount;
  wa.item_counter = static_cast<std::int16_t>(-control.item_no);
  wa.next_check = control.credit;
  wa.next_olb = control.voided;
}

void PutCounters(const WorkingAccount& wa, CheckRecord& control, WriteBack which) {
  control.amount = wa.balance;
  control.item_no = static_cast<std::int16_t>(-wa.item_counter);
  if (which == WriteBack::all_counters) {
    control.credit = wa.next_check;
    control.voided = wa.next_olb;
  }
}

std::string BaseName(const WorkingAccount& wa, std::string_view name) {
  return wa.data_path + std::string(name);
}

CheckRecord NewControlRecord(std::string_view date) {
  CheckRecord c;
  c.number = kControlNumber;
  c.payee = kControlPayee;
  c.payee_key = FormatPayeeKey(kControlPayee, 0);
  c.amount = 0.0;
  c.item_no = -1;
  c.category = 'D';
  c.cleared = 1;
  c.tax_item = 0;
  c.credit = 0;
  c.voided = 0;
  c.date = date;
  return c;
}

std::string FormatBalanceLine(const WorkingAccount& wa) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "Balance: %9.2f Next check: %4d Next OLB: %4d (%4d)", wa.balance,
                wa.next_check, wa.next_olb, 6000 + wa.item_counter);
  return buf;
}

std::string FormatCurrentDate(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
  return buf;
}

std::string SystemCurrentDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatCurrentDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace vantrel
