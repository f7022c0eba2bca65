// Start-up of vantrel on an existing account, from exec to the first paint of
// the balance line, side by side with a bare Qt program that shows one
// window. Both run as child processes on the same Qt platform (offscreen
// unless QT_QPA_PLATFORM says otherwise); the program quits after its first
// balance line through VANTREL_QUIT_AFTER_FIRST_PAINT.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string scratch;

// Runs a program to its end; returns false when it fails.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string>& VantrelArgs() {
  static const std::vector<std::string> args = {VANTREL_PROGRAM, "--data-dir", scratch + "/data"};
  return args;
}

void TimeProgram(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (!Run(args)) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

void BM_BareQtWindow(benchmark::State& state) {
  TimeProgram(state, {BARE_PROGRAM});
}
void BM_VantrelStartUp(benchmark::State& state) {
  TimeProgram(state, VantrelArgs());
}

BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_VantrelStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VANTREL_QUIT_AFTER_FIRST_PAINT", "1", 1);
  scratch = (std::filesystem::temp_directory_path() /
             ("vantrel-startup-bench-" + std::to_string(getpid())))
                .string();
  std::filesystem::create_directories(scratch);
  setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  // The first start creates the account; the timed starts open it.
  if (!Run(VantrelArgs())) {
    std::fprintf(stderr, "vantrel did not start\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch);
  return 0;
}
