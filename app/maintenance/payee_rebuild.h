// Rebuilding payee balances: every payee's paid-to-date recomputed from the
// register, as the sum of the amounts of its valid items (not voided, payee
// not a pseudo-payee beginning with "."), whatever their direction.
//
// The totals are worked out in memory first, adding the items in the order
// of their numbers, and only then written, one payee at a time. So each
// payee on disk holds either its old total or its new one, never a zero
// left by an interruption, and running the command again completes it.
#pragma once

#include "maintenance/create_data_sets.h"

namespace vantrel {

struct PayeeRebuildReport {
  int payees = 0;         // payees on file
  int missing = 0;        // items whose payee is not on file
  bool complete = false;  // every payee's new total was written
};

// Recomputes the working account's payee totals, writing its progress and
// error lines from y 10 down.
PayeeRebuildReport RebuildPayeeTotals(const ProgressSink& progress);

// The command: the same, drawn into the main window with the wait cursor.
void RebuildPayeeBalances(const ProgressSink& progress);

}  // namespace vantrel
