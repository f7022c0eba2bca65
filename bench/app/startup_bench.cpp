// Start-up of vantrel on an existing account, from exec to the first paint of
// the balance line (the program says so on its standard output), side by
// side with a bare Qt program that shows one window and says the same. Both run as child processes
// on the same Qt platform (offscreen unless QT_QPA_PLATFORM says otherwise); the program quits
// after its first balance line through VANTREL_QUIT_AFTER_FIRST_PAINT.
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

// Starts a program and returns the time until it reports its first paint
// of the balance line on its standard output, or a negative time when it
// fails. The program's own exit is not timed.
double TimeToFirstPaint(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0)
    return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  char c = 0;
  bool seen = false;
  while (read(out[0], &c, 1) == 1) {
    if (c == '\n') {
      seen = true;
      break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const bool ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok ? seconds : -1;
}

// Runs a program to its end; false when it fails.
bool Run(const std::vector<std::string>& args) {
  return TimeToFirstPaint(args) >= 0;
}

const std::vector<std::string>& VantrelArgs() {
  static const std::vector<std::string> args = {VANTREL_PROGRAM, "--data-dir", scratch + "/data"};
  return args;
}

void TimeProgram(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    const double seconds = TimeToFirstPaint(args);
    if (seconds < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_BareQtWindow(benchmark::State& state) {
  TimeProgram(state, {BARE_PROGRAM});
}
void BM_VantrelStartUp(benchmark::State& state) {
  TimeProgram(state, VantrelArgs());
}

BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_VantrelStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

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
