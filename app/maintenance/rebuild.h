// The account-wide rebuilds the maintenance menu runs: Start New Year and the
// reorganisation of the checks data set (commands 200 and 228), and the
// recalculation of every payee's paid-to-date (command 229).
#pragma once

#include "core/progress.h"

namespace vantrel {

// Rebuilds the checks data set from its own data file.
enum class RebuildMode { new_year, reorganise };
void RebuildChecks(RebuildMode mode, const ProgressSink& progress);

// Recomputes every payee's paid-to-date from the register.
void RebuildPayeeBalances(const ProgressSink& progress);

}  // namespace vantrel
