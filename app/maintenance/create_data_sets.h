// The five steps that create a data set afresh, with their default records.
// Each step empties any existing files of that data set (the menu commands
// of "Initialize Data" exist to do that); start-up and the change of working
// account use account_setup.h instead, which never creates over existing
// files. Progress and error lines go to a ProgressSink, so the steps run
// without a window in tests.
#pragma once

#include <string>

#include "core/progress.h"
#include "core/store_io.h"

namespace vantrel {

// "Accnt" with the default account "0". Returns true when the account was stored.
[[nodiscard]] bool CreateAccountDataSet(const ProgressSink& progress);
// The working account's checks with a new ControlRecord; on success the
// working balance is 0.0, the item counter 1 and the next check and next
// online-banking number 0, as the new ControlRecord holds them.
[[nodiscard]] bool CreateChecksDataSet(const ProgressSink& progress);
// Creates the checks store `base` holding `control` as its only record,
// with the progress and error lines of a new checks data set. On success
// `handle` is left open on it; returns the store's status.
[[nodiscard]] Status CreateChecksStore(const ProgressSink& progress, const std::string& base,
                                       const CheckRecord& control, StoreHandle& handle);
// The working account's categories with the six default categories.
[[nodiscard]] bool CreateCategoriesDataSet(const ProgressSink& progress);
// The working account's payees, one per payee named by a valid register
// item, with the amounts of those items as paid to date.
[[nodiscard]] bool CreatePayeesDataSet(const ProgressSink& progress);
// The working account's automatic triggers, empty.
[[nodiscard]] bool CreateAutomaticDataSet(const ProgressSink& progress);

}  // namespace vantrel
