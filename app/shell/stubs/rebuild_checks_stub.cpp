// Placeholder until Start New Year and the reorganisation are built: the
// checks data set is left as it is.
#include "maintenance/rebuild.h"

namespace vantrel {

void RebuildChecks(RebuildMode, const ProgressSink&) {}

}  // namespace vantrel
