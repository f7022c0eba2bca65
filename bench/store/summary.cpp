/*
 * Turns the results of several engine runs into printed tables and a tab-separated file. For wall
 * time and then CPU time, print_times lists every phase and size, with one cell per run and the
 * subject's ratio to SQLite and LMDB. When more than one size ran, print_goals then checks the
 * subject at the last size against fixed limits. Every lookup goes by engine, phase and n across
 * all runs, and a failed result takes precedence over any time. Peak memory is printed last.
 */
#include "summary.h"

#include <optional>

namespace bench {
namespace {

// The engine whose times are the numerator of every ratio and goal.
constexpr const char* kSubject = "quendex";

// Which of a result's times a table shows.
using Figure = double Result::*;

// With repetitions a phase has several results: a failed one wins (a wrong
// answer must not hide behind a good run), otherwise the fastest, which is the
// one least disturbed by other work on the machine.
const Result* find_result(const std::vector<EngineRun>& runs, const std::string& engine,
                          const std::string& phase, int n, Figure figure) {
  const Result* best = nullptr;
  for (const EngineRun& run : runs) {
    if (run.engine != engine)
      continue;
    for (const Result& result : run.results) {
      if (result.phase != phase || result.n != n)
        continue;
      // Returning at once means one failure marks the whole cell. For example, results of 5.0, 4.2
      // and a failed run give FAIL rather than 4.2.
      if (!result.ok)
        return &result;
      // The strict less-than keeps the first of two equal times.
      if (best == nullptr || result.*figure < best->*figure)
        best = &result;
    }
  }
  return best;
}

// The time of a phase that ran and answered right; nothing otherwise.
std::optional<double> find(const std::vector<EngineRun>& runs, const std::string& engine,
                           const std::string& phase, int n, Figure figure) {
  const Result* result = find_result(runs, engine, phase, n, figure);
  // A failed result becomes nullopt, so ratios print "-" instead of dividing by the zero times a
  // failed phase records.
  if (result == nullptr || !result->ok)
    return std::nullopt;
  return result->*figure;
}

void print_ratio(std::FILE* out, std::optional<double> top, std::optional<double> bottom) {
  // Checking that the bottom value is above zero keeps the division defined. For example, a top of
  // 300 and a bottom of 150 prints 2.00.
  if (top && bottom && *bottom > 0) {
    std::fprintf(out, " %9.2f", *top / *bottom);
  } else {
    std::fprintf(out, " %9s", "-");
  }
}

void print_cell(std::FILE* out, const Result* result, Figure figure) {
  // Three cases are shown: "-" when the engine has no result for the phase and size, FAIL when a
  // result failed, and otherwise whole nanoseconds.
  if (result == nullptr) {
    std::fprintf(out, " %12s", "-");
  } else if (!result->ok) {
    std::fprintf(out, " %12s", "FAIL");
  } else {
    std::fprintf(out, " %12.0f", result->*figure);
  }
}

void print_times(std::FILE* out, const std::vector<EngineRun>& runs, const std::vector<int>& sizes,
                 Figure figure, const char* title) {
  std::fprintf(out, "\n%s per operation (ns/op, best of the repetitions)\n%-12s %7s", title,
               "phase", "N");
  // There is one column per run, in the order of runs. Each cell holds the best result across
  // every run of that engine.
  for (const EngineRun& run : runs)
    std::fprintf(out, " %12s", run.engine.c_str());
  // The ratio columns name fixed peers. An engine that never ran simply shows "-".
  std::fprintf(out, " %9s %9s\n", "Q/sqlite", "Q/lmdb");
  for (Phase phase : kPhases) {
    const std::string name = phase_name(phase);
    for (int n : sizes) {
      std::fprintf(out, "%-12s %7d", name.c_str(), n);
      for (const EngineRun& run : runs)
        print_cell(out, find_result(runs, run.engine, name, n, figure), figure);
      const auto subject = find(runs, kSubject, name, n, figure);
      print_ratio(out, subject, find(runs, "sqlite", name, n, figure));
      print_ratio(out, subject, find(runs, "lmdb", name, n, figure));
      std::fprintf(out, "\n");
    }
  }
}

void print_verdict(std::FILE* out, std::optional<double> top, std::optional<double> bottom,
                   double limit) {
  if (!top || !bottom || *bottom <= 0) {
    std::fprintf(out, " %16s", "-");
    return;
  }
  const double ratio = *top / *bottom;
  // The verdict is "ok" when the ratio is at most the limit. For example, a ratio of 2.50 against
  // a limit of 2 prints MISS.
  std::fprintf(out, " %10.2f %5s", ratio, ratio <= limit ? "ok" : "MISS");
}

// The goals: at the largest size no slower than SQLite, within 2x of LMDB,
// and within 2x of the subject's own cost at the smallest size.
void print_goals(std::FILE* out, const std::vector<EngineRun>& runs, const std::vector<int>& sizes,
                 Figure figure, const char* title) {
  // The last and first entries of sizes are taken as the largest and smallest, so sizes is
  // expected to be in ascending order.
  const int large = sizes.back();
  const int small = sizes.front();
  std::fprintf(out, "\nGoals for %s at N=%d by %s (ratio, then ok or MISS)\n", kSubject, large,
               title);
  // The peers' own growth shows how much of the subject's comes from the
  // machine (caches, page cache) rather than from its algorithms.
  std::fprintf(out, "%-12s %16s %16s %22s %9s %9s\n", "phase", "vs sqlite <=1", "vs lmdb <=2",
               ("vs own N=" + std::to_string(small) + " <=2").c_str(), "sql grew", "lmdb grew");
  for (Phase phase : kPhases) {
    const std::string name = phase_name(phase);
    const auto subject = find(runs, kSubject, name, large, figure);
    std::fprintf(out, "%-12s", name.c_str());
    print_verdict(out, subject, find(runs, "sqlite", name, large, figure), 1.0);
    print_verdict(out, subject, find(runs, "lmdb", name, large, figure), 2.0);
    std::fprintf(out, "      ");
    print_verdict(out, subject, find(runs, kSubject, name, small, figure), 2.0);
    // Each peer's large-size time is divided by its small-size time. For example, 1200 and 400
    // prints 3.00.
    for (const char* peer : {"sqlite", "lmdb"}) {
      print_ratio(out, find(runs, peer, name, large, figure),
                  find(runs, peer, name, small, figure));
    }
    std::fprintf(out, "\n");
  }
}

void print_memory(std::FILE* out, const std::vector<EngineRun>& runs) {
  std::fprintf(out, "\nPeak memory (MiB): whole process, harness data alone, difference\n");
  for (const EngineRun& run : runs) {
    // The difference column is the memory the run used beyond what the harness's data sets alone
    // took.
    std::fprintf(out, "%-12s %8.1f %8.1f %8.1f%s\n", run.engine.c_str(), run.peak_rss_kib / 1024.0,
                 run.harness_rss_kib / 1024.0, (run.peak_rss_kib - run.harness_rss_kib) / 1024.0,
                 run.ok ? "" : "   (run failed)");
  }
}

}  // namespace

void print_summary(std::FILE* out, const std::vector<EngineRun>& runs,
                   const std::vector<int>& sizes) {
  // Pointers to members let the same table code print either time.
  const struct {
    Figure figure;
    const char* title;
  } kinds[] = {{&Result::ns_per_op, "Wall time"}, {&Result::cpu_ns_per_op, "CPU time"}};
  for (const auto& kind : kinds) {
    print_times(out, runs, sizes, kind.figure, kind.title);
    // Goals compare two different sizes, so they are skipped when only one size ran.
    if (sizes.size() > 1)
      print_goals(out, runs, sizes, kind.figure, kind.title);
  }
  print_memory(out, runs);
}

bool write_results(const std::string& path, const std::vector<EngineRun>& runs) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr)
    return false;
  std::fprintf(file, "engine\tphase\tn\tns_per_op\tcpu_ns_per_op\tok\n");
  for (const EngineRun& run : runs) {
    for (const Result& result : run.results) {
      std::fprintf(file, "%s\t%s\t%d\t%.1f\t%.1f\t%d\n", run.engine.c_str(), result.phase.c_str(),
                   result.n, result.ns_per_op, result.cpu_ns_per_op, result.ok ? 1 : 0);
    }
    // Each run gets a trailer line with n set to 0. Its peak memory in KiB sits in the ns_per_op
    // column.
    std::fprintf(file, "%s\tpeak_rss_kib\t0\t%ld\t0\t%d\n", run.engine.c_str(), run.peak_rss_kib,
                 run.ok ? 1 : 0);
  }
  // Write errors on a buffered stream can surface only at fclose, so its result decides the return
  // value.
  return std::fclose(file) == 0;
}

}  // namespace bench
