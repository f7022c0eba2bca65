// Changing register items that are already on file: rewriting one (a
// correction, a void or an unvoid) or deleting it, with the running balance
// and the payee's paid-to-date total following the change.
//
// What an item counts for follows from the item alone: a debit lowers the
// balance by its amount, a credit raises it, and a payee's total holds the
// amounts of its items; a voided item counts for nothing. Every change moves
// the balance and the total by what the item counts for after the change
// minus what it counted for before, so a void takes the amount out, an
// unvoid puts the current amount back, and correcting a voided item's amount
// moves nothing.
#pragma once

#include <string>

#include "core/records.h"
#include "core/store_io.h"

namespace vantrel::corr {

struct ChangeResult {
  // The store's status of the rewrite or delete. Anything but ISAM_OK means
  // the item is as it was and neither the balance nor the payee moved.
  Status status = ISAM_OK;
  // After a successful write: the payee whose total could not be updated,
  // empty when it was updated or needed no update. The balance follows the
  // register either way.
  std::string payee_not_updated;
};

// Rewrites `before` as `after` (same number and payee). `before` must be the
// store's current record of the checks data set, read just now.
ChangeResult RewriteItem(const CheckRecord& before, const CheckRecord& after);

// Deletes `before`, read just now, from the checks data set.
ChangeResult DeleteItem(const CheckRecord& before);

// The status text of a finished change: `done` on success, the store's text
// when the write failed, and the payee's name when the item was changed but
// its total could not be updated (a longer text would not fit the windows'
// status lines with a payee of 25 characters).
std::string ChangeText(const ChangeResult& result, const std::string& done);

}  // namespace vantrel::corr
