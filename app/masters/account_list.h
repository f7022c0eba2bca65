// The drop-down list of accounts that the account window and the change of
// working account share.
#pragma once

#include <string>

#include "core/records.h"
#include "platform/types.h"

namespace vantrel {

// "1 - Savings": the account's id and name.
std::string AccountEntry(const AccountRecord& account);

// Refills a combo box with every account of "Accnt" in key order; the
// account data set must be open in the accounts handle.
void FillAccountList(plat::Hwnd combo);

}  // namespace vantrel
