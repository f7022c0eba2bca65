// Program-wide state, in one place: the working account, today's date, the
// one record buffer per record type, the one store handle per data set, and
// the open flag and handle of every modeless window. Every window and
// maintenance step reaches it through state().
#pragma once

#include <quendex.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/working_account.h"
#include "platform/types.h"

namespace vantrel {

// The modeless window kinds, in the order the message loop offers them
// each message.
enum class WindowKind : std::size_t {
  categories,
  accounts,
  payees,
  deposits,
  withdrawals,
  clearing,
  bank_balance,
  corrections,
  voids,
  automatic,
};
inline constexpr std::size_t kWindowKinds = 10;

struct WindowSlot {
  bool open = false;    // set when the window is created, cleared when it closes
  plat::Hwnd hwnd = 0;  // 0 once the window is destroyed
};

struct ProgramState {
  WorkingAccount account;
  std::string current_date;  // MM/DD/YY; the transaction windows replace it

  AccountRecord account_record;
  CheckRecord check_record;
  CategoryRecord category_record;
  PayeeRecord payee_record;
  TriggerRecord trigger_record;

  StoreHandle accounts_handle{};
  StoreHandle checks_handle{};
  StoreHandle categories_handle{};
  StoreHandle payees_handle{};
  StoreHandle automatic_handle{};

  // The data file of the working account's register when start-up found it
  // unusable (reported, left as it was); empty while the register is usable.
  // Nothing may then write to the account's data sets.
  std::string unusable_register;

  std::array<WindowSlot, kWindowKinds> windows{};
  plat::Hwnd main_window = 0;
  plat::Haccel main_accel = 0;  // "MainAcc"
};

ProgramState& state();
// Puts everything back to its start-up value (tests start each case afresh).
void ResetState();

inline WindowSlot& window_slot(WindowKind kind) {
  return state().windows[static_cast<std::size_t>(kind)];
}
// True when any modeless window is open: account-wide commands then refuse.
bool AnyWindowOpen();

// Sets the main window's title to "Vantrel - " and the account name.
void SetAccountTitle(plat::Hwnd main, std::string_view name);

// Base names of the working account's data sets.
std::string ChecksBaseName();
std::string CategoriesBaseName();
std::string PayeesBaseName();
std::string AutomaticBaseName();

}  // namespace vantrel
