// The register core: every change of a register item (a CheckRecord of the
// working account's checks data set) and of what follows from it, in one
// place and without a window. The entry, correction, void and clearing
// windows and the rebuilds call it; none of them writes register items or
// moves the balance, the counters or a payee's total by itself.
//
// What an item counts for follows from the item alone (ItemEffect): a debit
// lowers the balance by its amount, a credit raises it, and the payee's
// paid-to-date holds the amounts of its items; a voided item counts for
// nothing, and a pseudo-payee (a text that begins with ".") has no total.
// Every change moves the balance and the payee's total by what the item
// counts for after the change minus what it counted for before: a void takes
// the amount out, an unvoid puts the current amount back, correcting a
// voided item's amount moves nothing, and rewriting only the cleared mark
// moves nothing.
//
// After every change of the balance or the counters the ControlRecord is
// written back at once (control_record.h), so a crash leaves the register and
// its ControlRecord disagreeing by at most the one call in flight. The
// windows still write it when they close; that write gives the file the same
// content as before.
//
// Preconditions shared by every call: the checks data set is open in
// `state().checks_handle` (or the handle given), and, for a payee's total, the
// payees data set in `state().payees_handle`. The working account's balance
// and counters are `state().account`.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/control_record.h"
#include "core/records.h"
#include "core/store_io.h"

namespace vantrel {

// What an item adds to the balance (signed) and to its payee's total.
struct ItemEffect {
  double balance = 0.0;
  double paid = 0.0;
};
ItemEffect EffectOf(const CheckRecord& item);

// True for a payee text that stands for no payee on file (leading ".").
bool IsPseudoPayee(std::string_view payee);

// The outcome of one register change. Look at it: `status` says whether the
// item was written at all.
struct [[nodiscard]] RegisterResult {
  // The store's status of the item's store, rewrite or delete. Anything but
  // ISAM_OK: the item, the balance, the counters and the payee are as they
  // were.
  Status status = ISAM_OK;
  // After a successful write, the status of the payee's total: ISAM_OK when
  // it was updated or needed no update, ISAM_NOT_FOUND for a name not on
  // file (which changes nothing), else the failed read or rewrite. The
  // balance and counters follow the register either way; a rebuild of the
  // payee balances mends the total.
  Status payee_status = ISAM_OK;
  // The status of the ControlRecord write that follows a change of the
  // balance or counters (ISAM_OK when none was needed). A failure here is
  // reported by the window's write-back when it closes, which tries again.
  Status control_status = ISAM_OK;

  bool ok() const { return status == ISAM_OK; }
};

// Stores a new item. On success its effect moves the balance and its payee's
// total, the item counter grows by 1, a check sets the next check number and
// an online-banking payment the next online-banking number to its number +
// 1, and the ControlRecord is written (all counters for a check or
// online-banking payment, balance and item counter for any other item).
RegisterResult StoreItem(const CheckRecord& item, Numbering numbering);

// Rewrites `before` as `after` (same number and payee) on the checks data
// set `checks`. `before` must be the handle's current record, read just now.
// On success the balance and the payee's total move by the change of what
// the item counts for, and the ControlRecord follows when the balance moved.
RegisterResult RewriteItem(StoreHandle& checks, const CheckRecord& before,
                           const CheckRecord& after);
// The same on the shared checks handle.
RegisterResult RewriteItem(const CheckRecord& before, const CheckRecord& after);

// Marks `item` (the current record, read just now) voided or valid again.
RegisterResult SetVoided(const CheckRecord& item, bool voided);

// Deletes `item` (read just now); on success what it counted for leaves the
// balance and its payee's total.
RegisterResult DeleteItem(const CheckRecord& item);

// Adds `amount` (signed) to a payee's paid-to-date and rewrites the payee,
// through the shared payee buffer. Returns the status of the read (a name
// not on file gives ISAM_NOT_FOUND and changes nothing) or of the rewrite.
[[nodiscard]] Status AdjustPaidToDate(std::string_view payee, double amount);

// Whether a category is on file with a description: reads `code` by key 1
// into the shared category buffer. Returns 1 or 0.
std::int16_t CategoryExists(char code);

// Writes the working account's balance and counters into the ControlRecord
// of the shared checks handle, as `which` says.
[[nodiscard]] Status SaveCounters(WriteBack which);

}  // namespace vantrel
