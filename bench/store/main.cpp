// Runs the keyed-store benchmark: every phase against QUENDEX, SQLite and
// LMDB, each engine in a child process of its own so that its peak memory is
// its own, then prints the side-by-side table.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "phases.h"
#include "summary.h"

namespace {
namespace fs = std::filesystem;
using bench::EngineRun;

// Pairs the name accepted by --engines with the factory that builds that engine.
struct EngineChoice {
  const char* name;
  bench::EngineFactory factory;
};

// Runs follow the order given in --engines, not this table.
constexpr EngineChoice kEngines[] = {{"quendex", bench::make_quendex_engine},
                                     {"sqlite", bench::make_sqlite_engine},
                                     {"lmdb", bench::make_lmdb_engine}};

constexpr const char* kUsage =
    "Usage: store_bench [OPTIONS] [BENCHMARK OPTIONS]\n"
    "Times inserts, exact, prefix and ordered reads, modifies and deletes of\n"
    "121-byte records with two unique keys, for each engine and size.\n\n"
    "  --engines=LIST  engines to run, comma-separated (default quendex,sqlite,lmdb)\n"
    "  --sizes=LIST    record counts, comma-separated (default 1000,10000,100000)\n"
    "  --results=FILE  also write the figures as tab-separated lines to FILE\n"
    "  --no-fork       run every engine in this process (for profilers);\n"
    "                  peak memory is then shared by all engines\n"
    "  --help          show this text\n"
    "Other options go to Google Benchmark, e.g. --benchmark_filter=REGEX.\n";

// Defaults apply when an option is absent; a later option of the same kind replaces an earlier
// one. passthrough collects every argument not parsed here.
struct Options {
  std::vector<std::string> engines = {"quendex", "sqlite", "lmdb"};
  std::vector<int> sizes = {1000, 10000, 100000};
  std::string results_file;
  bool fork = true;
  std::vector<std::string> passthrough;
};

// Drops empty items, so "a,,b," gives {"a", "b"} and an empty list gives nothing.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) {
    if (!item.empty())
      items.push_back(item);
  }
  return items;
}

// Returns null for an unknown name. parse_options rejects such names, which lets run_here use the
// result directly.
const EngineChoice* engine_named(const std::string& name) {
  for (const EngineChoice& choice : kEngines) {
    if (name == choice.name)
      return &choice;
  }
  return nullptr;
}

// strtol must consume the whole item, so "10k" fails; negative and overflowing values fall outside
// 2..9999999. Sorting and removing repeats turns "1000,10,1000" into {10, 1000}. A list with no
// items gives false.
bool parse_sizes(const std::string& list, std::vector<int>& sizes) {
  sizes.clear();
  for (const std::string& item : split(list)) {
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    // Key 1 holds seven digits, and the delete phase needs two records.
    if (*end != '\0' || n < 2 || n > 9999999)
      return false;
    sizes.push_back(static_cast<int>(n));
  }
  // The goals compare the largest size with the smallest.
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return !sizes.empty();
}

// Returns 0 to go on, or the exit status to leave with.
int parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (arg.rfind("--engines=", 0) == 0) {
      options.engines = split(arg.substr(10));
      for (const std::string& name : options.engines) {
        if (engine_named(name) == nullptr) {
          std::fprintf(stderr, "store_bench: unknown engine '%s'\n", name.c_str());
          return 2;
        }
      }
    } else if (arg.rfind("--sizes=", 0) == 0) {
      if (!parse_sizes(arg.substr(8), options.sizes)) {
        std::fprintf(stderr, "store_bench: --sizes wants numbers from 2 to 9999999\n");
        return 2;
      }
    } else if (arg.rfind("--results=", 0) == 0) {
      options.results_file = arg.substr(10);
    } else if (arg == "--no-fork") {
      options.fork = false;
    } else {
      options.passthrough.push_back(arg);
    }
  }
  return 0;
}

// A run with no results counts as ok.
bool all_ok(const EngineRun& run) {
  for (const bench::Result& result : run.results) {
    if (!result.ok)
      return false;
  }
  return true;
}

// The process's highest resident set so far, which never decreases; Linux gives it in kilobytes.
long own_peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Hands the options this program does not know to Google Benchmark; false
// (after its message) when it does not know one either.
bool initialize_benchmark(const Options& options) {
  std::vector<std::string> args = {"store_bench"};
  args.insert(args.end(), options.passthrough.begin(), options.passthrough.end());
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());
  benchmark::Initialize(&argc, argv.data());
  return !benchmark::ReportUnrecognizedArguments(argc, argv.data());
}

// Registers and runs the given engines in this process; fills one EngineRun per engine.
bool run_here(const Options& options, const std::vector<std::string>& engines,
              const fs::path& work_dir, std::vector<EngineRun>& runs) {
  // runs is sized before anything can fail, so a caller can index runs[0] even when initialisation
  // fails. Each engine gets its own subdirectory of the work directory.
  runs.resize(engines.size());
  for (std::size_t i = 0; i < engines.size(); ++i) {
    runs[i].engine = engines[i];
    bench::register_phases(engines[i], engine_named(engines[i])->factory, options.sizes,
                           work_dir / engines[i], runs[i].results);
  }
  if (!initialize_benchmark(options))
    return false;
  // Taken after registration and before any phase runs, to give the memory the harness used before
  // an engine's work. Without forking, every run records the same shared peak.
  const long harness = own_peak_rss_kib();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (EngineRun& run : runs) {
    run.harness_rss_kib = harness;
    run.peak_rss_kib = own_peak_rss_kib();
    run.ok = all_ok(run);
  }
  return true;
}

// Child side: runs one engine and sends its figures up the pipe as lines.
[[noreturn]] void run_child(const Options& options, const std::string& engine,
                            const fs::path& work_dir, int pipe_out) {
  std::vector<EngineRun> runs;
  const bool ok = run_here(options, {engine}, work_dir, runs);
  std::string text;
  if (!runs.empty()) {
    // One line of memory, then one line per result as "phase n ns cpu_ns ok". The parent splits
    // these on whitespace.
    text += "harness " + std::to_string(runs[0].harness_rss_kib) + "\n";
    for (const bench::Result& result : runs[0].results) {
      text += result.phase + " " + std::to_string(result.n) + " " +
              std::to_string(result.ns_per_op) + " " + std::to_string(result.cpu_ns_per_op) + " " +
              (result.ok ? "1" : "0") + "\n";
    }
  }
  // Loops because write may take only part of the text; stops on an error or a closed pipe.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(pipe_out, text.data() + done, text.size() - done);
    if (wrote <= 0)
      break;
    done += static_cast<std::size_t>(wrote);
  }
  // _exit skips stdio's flushing at exit, so the benchmark output still buffered is flushed here.
  std::fflush(nullptr);
  // _exit: the parent's cleanup (the work directory) must not run here.
  _exit(ok && all_ok(runs[0]) ? 0 : 1);
}

// Lines whose fields do not all parse are dropped; the 1 or 0 ok flag reads into a bool.
void parse_child_lines(const std::string& text, EngineRun& run) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "harness") {
      fields >> run.harness_rss_kib;
    } else {
      bench::Result result;
      result.phase = first;
      if (fields >> result.n >> result.ns_per_op >> result.cpu_ns_per_op >> result.ok)
        run.results.push_back(result);
    }
  }
}

// Parent side: one child per engine, one after the other, so they never
// compete for the machine; the child's peak memory comes from wait4.
bool run_forked(const Options& options, const fs::path& work_dir, std::vector<EngineRun>& runs) {
  bool every_ok = true;
  for (const std::string& engine : options.engines) {
    EngineRun run;
    run.engine = engine;
    int fds[2];
    // Flushed before fork, so the child does not inherit and write out the parent's pending output
    // a second time.
    std::fflush(nullptr);
    if (pipe(fds) != 0)
      return false;
    const pid_t pid = fork();
    if (pid < 0)
      return false;
    if (pid == 0) {
      close(fds[0]);
      run_child(options, engine, work_dir, fds[1]);
    }
    // The parent closes its write end, so read returns 0 once the child's end closes. Reading
    // everything before wait4 keeps the child from blocking on a full pipe.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, got);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the child's resource use, and its ru_maxrss is that engine's own peak.
    wait4(pid, &status, 0, &usage);
    // A child that ends by a signal or with a nonzero status fails, whatever results it sent.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status)) {
      std::fprintf(stderr, "store_bench: the %s run ended by signal %d\n", engine.c_str(),
                   WTERMSIG(status));
    }
    run.peak_rss_kib = usage.ru_maxrss;
    parse_child_lines(text, run);
    run.ok = run.ok && all_ok(run);
    every_ok = every_ok && run.ok;
    runs.push_back(std::move(run));
  }
  return every_ok;
}

fs::path make_work_dir() {
  // An unset or empty TMPDIR falls back to /tmp.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/store_bench.XXXXXX";
  // mkdtemp replaces the Xs in place and creates the directory; an empty path tells main it
  // failed.
  if (mkdtemp(pattern.data()) == nullptr)
    return {};
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = parse_options(argc, argv, options); status != 0) {
    return status < 0 ? 0 : status;
  }
  // A mistyped option is caught once here, not once per engine.
  if (!initialize_benchmark(options))
    return 2;
  const fs::path work_dir = make_work_dir();
  if (work_dir.empty()) {
    std::perror("store_bench: cannot make a work directory");
    return 1;
  }
  std::vector<EngineRun> runs;
  const bool ok = options.fork ? run_forked(options, work_dir, runs)
                               : run_here(options, options.engines, work_dir, runs);
  std::error_code ignored;
  // Removal errors are ignored, and the summary is printed whether or not the runs succeeded.
  fs::remove_all(work_dir, ignored);
  bench::print_summary(stdout, runs, options.sizes);
  if (!options.results_file.empty() && !bench::write_results(options.results_file, runs)) {
    std::fprintf(stderr, "store_bench: cannot write %s\n", options.results_file.c_str());
    return 1;
  }
  // Exits with 1 when any run or phase failed; 2 is used only for bad options.
  return ok ? 0 : 1;
}
