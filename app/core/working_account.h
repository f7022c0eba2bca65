// The working account: the account the user works on, with its data set
// names, running balance and counters (kept on disk in the ControlRecord,
// control_record.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace vantrel {

inline constexpr const char kAccountsName[] = "Accnt";
inline constexpr const char kAutomaticName[] = "Auto";

struct WorkingAccount {
  std::string working_id = "0";
  std::string data_path;
  std::string checks_name;
  std::string categories_name;
  std::string payees_name;
  std::string automatic_name = kAutomaticName;
  double balance = 0.0;
  std::int16_t item_counter = 0;
  std::int16_t next_check = 0;
  std::int16_t next_olb = 0;
};

// Takes the data path and data set names of an account; the automatic data
// set is always "Auto". A backslash in the path becomes "/".
void TakeAccount(WorkingAccount& wa, const AccountRecord& account);
// Base name of a per-account data set: the data path followed by `name`.
std::string BaseName(const WorkingAccount& wa, std::string_view name);

// The main window's balance line for the account's state.
std::string FormatBalanceLine(const WorkingAccount& wa);

// MM/DD/YY with two digits each (the year modulo 100).
std::string FormatCurrentDate(int year, int month, int day);
// Today's date from the system clock, as FormatCurrentDate gives it.
std::string SystemCurrentDate();

}  // namespace vantrel
