#include "core/working_account.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vantrel {

void TakeAccount(WorkingAccount& wa, const AccountRecord& account) {
  wa.data_path = account.path.str();
  // Older account files end their paths in a backslash ("DATA\"): it is a
  // directory separator like "/", so the account finds its data sets there.
  std::replace(wa.data_path.begin(), wa.data_path.end(), '\\', '/');
  wa.checks_name = account.checks_file.str();
  wa.categories_name = account.categories_file.str();
  wa.payees_name = account.payees_file.str();
  wa.automatic_name = kAutomaticName;
}

std::string BaseName(const WorkingAccount& wa, std::string_view name) {
  return wa.data_path + std::string(name);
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
