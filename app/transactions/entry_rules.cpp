/*
 * Window-free rules for the register's entry windows. Two constant tables describe the deposit and
 * withdrawal kinds and are searched by radio button id. Plain functions turn the item counter into
 * a four-digit item number, parse a typed check or online-banking number, build the category
 * field's text, and resolve a withdrawal's payee. The payee lookup is passed in as a callback, so
 * none of these functions reads a data set.
 */
#include "transactions/entry_rules.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "core/register.h"

namespace vantrel::trans {
namespace {

// The ids match the deposit dialog's radio button ids 300 to 325. Adjustment is the only kind with
// `clear_adjustment` set.
constexpr std::array<DepositKind, 6> kDepositKinds{{
    {300, "ATM", ".Deposit-ATM", "", 'D', false},
    {305, "Automatic", ".Deposit-Automatic", "", 'D', false},
    // A refund carries the cash machine's payee; memo and category tell it apart.
    {310, "Perscription Refund", ".Deposit-ATM", "Perscription Refund", 'R', false},
    {315, "Counter", ".Deposit-Counter", "", 'D', false},
    {320, "Adjustment", ".Adj- Credit(+)", "Credit Adjustment", 'J', true},
    {325, "Transfer In", ".Deposit-Transfer", "Transfer", 'D', false},
}};

// Rows are in radio button order, not id order (380 before 365, 362 last). Lookup compares ids, so
// the row order affects only iteration.
constexpr std::array<WithdrawalKind, 8> kWithdrawalKinds{{
    {350, "Check", "", "", 0, Numbering::kCheck, false},
    {355, "Service Charge", ".Service Charge", "", 'S', Numbering::kCounter, true},
    {360, "EFTS Transfer", ".Withdrawal-EFTS", "Electronic Funds Transfer", 'W',
     Numbering::kCounter, false},
    {380, "Counter", ".Withdrawal-Counter", "", 'W', Numbering::kCounter, false},
    {365, "ATM", ".Withdrawal-ATM", "", 'W', Numbering::kCounter, false},
    {370, "Adjustment", ".Adj- Debit(-)", "Debit Adjustment", 'A', Numbering::kCounter, true},
    {375, "Transfer Out", ".Withdrawal-Transfer", "Transfer", 'W', Numbering::kCounter, false},
    {362, "Online Banking", "", "", 0, Numbering::kOnlineBanking, false},
}};

// Strips spaces only; tabs and other blanks stay and then fail the digit checks.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::span<const DepositKind> deposit_kinds() {
  return kDepositKinds;
}
std::span<const WithdrawalKind> withdrawal_kinds() {
  return kWithdrawalKinds;
}

// Returns a pointer into the static table, valid for the whole run. Null for every non-kind id,
// which lets `Command` fall through.
const DepositKind* find_deposit_kind(int id) {
  for (const auto& kind : kDepositKinds) {
    if (kind.id == id)
      return &kind;
  }
  return nullptr;
}

const WithdrawalKind* find_withdrawal_kind(int id) {
  for (const auto& kind : kWithdrawalKinds) {
    if (kind.id == id)
      return &kind;
  }
  return nullptr;
}

std::optional<int> counter_item_number(int item_counter) {
  // Counter 0 gives 6000 and 3999 gives 9999. 4000 gives 10000 and any counter below -5999 gives
  // less than 1; both return nullopt.
  const int number = kCounterBase + item_counter;
  if (number < 1 || number > kHighestItemNumber)
    return std::nullopt;
  return number;
}

TypedNumber parse_typed_number(std::string_view text) {
  text = trim_blanks(text);
  // A blank or all-space text reads as "must be entered".
  if (text.empty())
    return {0, kNumberMissingText};
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // No digit where the number begins: no number can be read at all, as
  // when nothing was typed. Characters after digits are a typo instead.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
    return {0, kNumberMissingText};
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return {0, kNumberNotNumericText};
    // Stop growing once past the limit; the range check below refuses it.
    if (value <= kHighestItemNumber)
      value = value * 10 + (c - '0');
  }
  // "0" and "000" count as nothing entered, not as out of range.
  if (value == 0)
    return {0, kNumberMissingText};
  // "-5" is refused as out of range, not as non-numeric.
  if (negative || value > kHighestItemNumber)
    return {0, kNumberRangeText};
  return {static_cast<int>(value), nullptr};
}

std::string category_field_text(char code, bool on_file, std::string_view description) {
  std::string text(1, code);
  // A code that is not on file gets the dash with no description.
  if (!on_file)
    return text + " -";
  text += " - ";
  text += description;
  return text;
}

PayeeResolution resolve_payee(std::string_view text,
                              const std::function<bool(std::string_view)>& on_file) {
  // The checks run in order: blank, pseudo-payee, on file, "MISC" prefix. `on_file` is called only
  // for non-blank texts that are not pseudo-payees.
  if (text.empty())
    return {"", "Payee cannot be blank", false};
  if (IsPseudoPayee(text))
    return {std::string(text), nullptr, false};
  if (on_file(text))
    return {std::string(text), nullptr, true};
  std::string upper;
  // The first four characters are compared after uppercasing, so "misc supplies" and "Misc" both
  // become ".Misc"; "Mis" does not.
  for (char c : text.substr(0, 4))
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "MISC")
    return {".Misc", nullptr, false};
  return {"", "Payee not on file", false};
}

}  // namespace vantrel::trans
