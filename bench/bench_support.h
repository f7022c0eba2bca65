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

#include "core/state.h"
#include "core/store_io.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/types.h"
#include "shell/startup.h"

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

// The program started on a data directory of its own, made afresh under the
// temporary directory and named after the process and `tag`; it is the
// current directory until the program is shut down and the directory removed,
// when this ends.
class ProgramInScratchDir {
 public:
  explicit ProgramInScratchDir(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantrel-bench-" + std::to_string(getpid()) + "-" + tag);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    ResetState();
    main_ = StartUp(plat::Show::normal).main;
  }
  ~ProgramInScratchDir() {
    ShutDown(main_);
    plat::test::pump();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  ProgramInScratchDir(const ProgramInScratchDir&) = delete;
  ProgramInScratchDir& operator=(const ProgramInScratchDir&) = delete;

  plat::Hwnd main() const { return main_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
  plat::Hwnd main_ = 0;
};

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
