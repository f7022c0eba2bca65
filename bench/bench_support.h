// What the program's benchmarks share: a setup whose store calls fail stops
// the run (figures measured over data that was never written mean nothing),
// the payee names of the filled registers, and the main of the benchmarks
// that open windows.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/store_io.h"
#include "platform/platform.h"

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

// "Payee 007": the name of the i-th payee of a filled register.
inline std::string PayeeName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Payee %03d", i);
  return name;
}

// Runs the benchmarks of a program that opens windows: offscreen unless the
// caller chose a platform, with configuration and data homes of its own that
// are removed at the end, so the desktop's settings stay out of the figures.
// `at_end` runs after the benchmarks, before the homes go.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& at_end = {}) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("vantrel-bench-home-" + std::to_string(getpid())))
          .string();
  setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
  plat::initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (at_end)
    at_end();
  std::filesystem::remove_all(scratch);
  return 0;
}

}  // namespace vantrel::bench
