// The working account: the account the user works on, with its data set
// names, running balance and counters, and the ControlRecord that keeps
// those counters on disk (item "0000" of the checks data set).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace vantrel {

inline constexpr const char kControlNumber[] = "0000";
inline constexpr const char kControlPayee[] = "..Control Record";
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

// Which counters a window writes back into the ControlRecord.
enum class WriteBack {
  balance_and_counter,  // balance and item counter only
  all_counters,         // also next check and next online-banking number
};

// Takes the data path and data set names of an account; the automatic data
// set is always "Auto".
void TakeAccount(WorkingAccount& wa, const AccountRecord& account);
// Takes balance and counters from a ControlRecord.
void TakeCounters(WorkingAccount& wa, const CheckRecord& control);
// Puts balance and counters into a ControlRecord as `which` says.
void PutCounters(const WorkingAccount& wa, CheckRecord& control, WriteBack which);
// Base name of a per-account data set: the data path followed by `name`.
std::string BaseName(const WorkingAccount& wa, std::string_view name);

// A fresh ControlRecord dated `date`: balance 0, item counter 1, next check
// and next online-banking number 0, category 'D', cleared.
CheckRecord NewControlRecord(std::string_view date);

// The main window's balance line for the account's state.
std::string FormatBalanceLine(const WorkingAccount& wa);

// MM/DD/YY with two digits each (the year modulo 100).
std::string FormatCurrentDate(int year, int month, int day);
// Today's date from the system clock, as FormatCurrentDate gives it.
std::string SystemCurrentDate();

}  // namespace vantrel
