// Placeholder until the rebuild of payee balances is built.
#include "maintenance/rebuild.h"

namespace vantrel {

void RebuildPayeeBalances(const ProgressSink&) {}

}  // namespace vantrel
