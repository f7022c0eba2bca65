// Checking and storing one withdrawal: numbering with the duplicate refusal,
// the payee rules, the register record, the payee's paid-to-date total, the
// balance and the counters.
#pragma once

#include <string>

#include "core/records.h"
#include "platform/types.h"
#include "transactions/entry_fields.h"
#include "transactions/entry_rules.h"

namespace vantrel::trans {

// Checks the Withdrawal window's entry into `record`, field by field in the
// window's order; the first refusal ends the check.
Refusal CheckWithdrawal(plat::Hwnd dialog, const WithdrawalKind& kind, CheckRecord& record);

// Stores a checked withdrawal and returns the status text to show. Once the
// item is on file the balance and counters follow it, even when the payee's
// total could not be updated, so the register and the counters agree.
std::string StoreWithdrawal(const WithdrawalKind& kind, const CheckRecord& record);

}  // namespace vantrel::trans
