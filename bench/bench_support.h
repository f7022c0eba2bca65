// What the program's benchmarks share. A setup whose store calls fail stops
// the run: figures measured over data that was never written mean nothing.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "core/store_io.h"

namespace vantrel::bench {

// Stops the benchmark, naming `what` and the store's text, unless `status`
// is ISAM_OK.
inline void Require(Status status, const char* what) {
  if (status == ISAM_OK)
    return;
  std::fprintf(stderr, "%s: %s\n", what, StatusText(status).c_str());
  std::exit(1);
}

// The same for a step that answers whether it was done.
inline void RequireDone(bool done, const char* what) {
  if (done)
    return;
  std::fprintf(stderr, "%s failed\n", what);
  std::exit(1);
}

}  // namespace vantrel::bench
