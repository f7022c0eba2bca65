// Rules of the register's entry windows that need no window and no store:
// the kinds of deposit and withdrawal with the texts each proposes, the
// numbering limits of the four-digit number key, the typed check number and
// the payee resolution of a withdrawal.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records.h"

namespace vantrel::trans {

// The number key holds four digits, so no item may be numbered above this.
inline constexpr int kHighestItemNumber = 9999;
// Items other than checks and online-banking payments are numbered from here.
inline constexpr int kCounterBase = 6000;

// Status texts of the refusals that keep the number key at four digits.
inline constexpr const char* kRegisterFullText = "Register full: item numbers cannot pass 9999";
inline constexpr const char* kNumberRangeText = "Check/OLB number must be 1 to 9999";
inline constexpr const char* kNumberMissingText = "Check/OLB number must be entered";
inline constexpr const char* kNumberNotNumericText = "Check/OLB number must be numeric";

// How a kind numbers its items.
using vantrel::Numbering;

struct DepositKind {
  int id;                 // radio button id
  const char* caption;    // radio button caption
  const char* payee;      // pseudo-payee text put into the payee field
  const char* memo;       // proposed memo ("" = empty)
  char category;          // proposed category code
  bool clear_adjustment;  // "Clear Adjustment" is offered
};

struct WithdrawalKind {
  int id;
  const char* caption;
  const char* payee;  // "" for checks and online banking: the user names the payee
  const char* memo;
  char category;  // 0 = none proposed
  Numbering numbering;
  bool clear_adjustment;
};

// The six deposit kinds in the order of their radio buttons.
std::span<const DepositKind> deposit_kinds();
// The eight withdrawal kinds in the order of their radio buttons.
std::span<const WithdrawalKind> withdrawal_kinds();
// The kind with this radio button id, or nullptr.
const DepositKind* find_deposit_kind(int id);
const WithdrawalKind* find_withdrawal_kind(int id);

// The item number of a counter-numbered item, or nullopt when it would not
// fit the four-digit key.
std::optional<int> counter_item_number(int item_counter);

// Result of reading the number field of a check or online-banking payment.
struct TypedNumber {
  int value = 0;                // valid when error is null
  const char* error = nullptr;  // status text of the refusal, or null
};
// Reads a typed check or online-banking number. Surrounding blanks are
// ignored; a text with no number at its start ("", "abc") or zero is "must
// be entered", characters after the digits are refused as not numeric
// rather than cut off, and the number must fit the four-digit key.
TypedNumber parse_typed_number(std::string_view text);

// The category field text of a proposed code: "D - Deposit" when the code is
// on file (description may be empty: "D - "), else "D -".
std::string category_field_text(char code, bool on_file, std::string_view description);

// Outcome of resolving a withdrawal's payee text.
struct PayeeResolution {
  std::string payee;            // the text to store, when error is null
  const char* error = nullptr;  // status text of the refusal, or null
  bool on_file = false;         // a payee record exists for it
};
// Resolves a payee text: blank is refused, a pseudo-payee (leading '.') is
// taken as it is, a name on file is taken, any other text beginning with
// "MISC" in capitals becomes ".Misc", and the rest is "Payee not on file".
PayeeResolution resolve_payee(std::string_view text,
                              const std::function<bool(std::string_view)>& on_file);

}  // namespace vantrel::trans
