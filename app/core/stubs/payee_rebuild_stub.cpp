// Placeholder until the rebuild of payee balances is built.
#include "core/windows.h"

namespace vantrel {

void RebuildPayeeBalances(const ProgressSink&) {}

}  // namespace vantrel
