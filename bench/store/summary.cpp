#include "summary.h"

#include <optional>

namespace bench {
namespace {

constexpr const char* kSubject = "quendex";

const Result* find_result(const std::vector<EngineRun>& runs, const std::string& engine,
                          const std::string& phase, int n) {
  for (const EngineRun& run : runs) {
    if (run.engine != engine)
      continue;
    for (const Result& result : run.results) {
      if (result.phase == phase && result.n == n)
        return &result;
    }
  }
  return nullptr;
}

// The time of a phase that ran and answered right; nothing otherwise.
std::optional<double> find(const std::vector<EngineRun>& runs, const std::string& engine,
                           const std::string& phase, int n) {
  const Result* result = find_result(runs, engine, phase, n);
  if (result == nullptr || !result->ok)
    return std::nullopt;
  return result->ns_per_op;
}

void print_ratio(std::FILE* out, std::optional<double> top, std::optional<double> bottom) {
  if (top && bottom && *bottom > 0) {
    std::fprintf(out, " %9.2f", *top / *bottom);
  } else {
    std::fprintf(out, " %9s", "-");
  }
}

void print_times(std::FILE* out, const std::vector<EngineRun>& runs,
                 const std::vector<int>& sizes) {
  std::fprintf(out, "\nTime per operation (ns/op)\n%-12s %7s", "phase", "N");
  for (const EngineRun& run : runs)
    std::fprintf(out, " %12s", run.engine.c_str());
  std::fprintf(out, " %9s %9s\n", "Q/sqlite", "Q/lmdb");
  for (Phase phase : kPhases) {
    for (int n : sizes) {
      std::fprintf(out, "%-12s %7d", phase_name(phase), n);
      for (const EngineRun& run : runs) {
        const Result* result = find_result(runs, run.engine, phase_name(phase), n);
        if (result == nullptr) {
          std::fprintf(out, " %12s", "-");
        } else if (!result->ok) {
          std::fprintf(out, " %12s", "FAIL");
        } else {
          std::fprintf(out, " %12.0f", result->ns_per_op);
        }
      }
      const auto subject = find(runs, kSubject, phase_name(phase), n);
      print_ratio(out, subject, find(runs, "sqlite", phase_name(phase), n));
      print_ratio(out, subject, find(runs, "lmdb", phase_name(phase), n));
      std::fprintf(out, "\n");
    }
  }
}

// The goals: at the largest size no slower than SQLite, within 2x of LMDB,
// and within 2x of the subject's own cost at the smallest size.
void print_goals(std::FILE* out, const std::vector<EngineRun>& runs,
                 const std::vector<int>& sizes) {
  if (sizes.empty())
    return;
  const int large = sizes.back();
  const int small = sizes.front();
  std::fprintf(out, "\nGoals for %s at N=%d (ratio, then ok or MISS)\n", kSubject, large);
  std::fprintf(out, "%-12s %16s %16s %22s\n", "phase", "vs sqlite <=1", "vs lmdb <=2",
               ("vs own N=" + std::to_string(small) + " <=2").c_str());
  auto verdict = [out](std::optional<double> top, std::optional<double> bottom, double limit) {
    if (!top || !bottom || *bottom <= 0) {
      std::fprintf(out, " %16s", "-");
      return;
    }
    const double ratio = *top / *bottom;
    std::fprintf(out, " %10.2f %5s", ratio, ratio <= limit ? "ok" : "MISS");
  };
  for (Phase phase : kPhases) {
    const auto subject = find(runs, kSubject, phase_name(phase), large);
    std::fprintf(out, "%-12s", phase_name(phase));
    verdict(subject, find(runs, "sqlite", phase_name(phase), large), 1.0);
    verdict(subject, find(runs, "lmdb", phase_name(phase), large), 2.0);
    std::fprintf(out, "      ");
    verdict(subject, find(runs, kSubject, phase_name(phase), small), 2.0);
    std::fprintf(out, "\n");
  }
}

void print_memory(std::FILE* out, const std::vector<EngineRun>& runs) {
  std::fprintf(out, "\nPeak memory (MiB): whole process, harness data alone, difference\n");
  for (const EngineRun& run : runs) {
    std::fprintf(out, "%-12s %8.1f %8.1f %8.1f%s\n", run.engine.c_str(), run.peak_rss_kib / 1024.0,
                 run.harness_rss_kib / 1024.0, (run.peak_rss_kib - run.harness_rss_kib) / 1024.0,
                 run.ok ? "" : "   (run failed)");
  }
}

}  // namespace

void print_summary(std::FILE* out, const std::vector<EngineRun>& runs,
                   const std::vector<int>& sizes) {
  print_times(out, runs, sizes);
  if (sizes.size() > 1)
    print_goals(out, runs, sizes);
  print_memory(out, runs);
}

bool write_results(const std::string& path, const std::vector<EngineRun>& runs) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr)
    return false;
  std::fprintf(file, "engine\tphase\tn\tns_per_op\tok\n");
  for (const EngineRun& run : runs) {
    for (const Result& result : run.results) {
      std::fprintf(file, "%s\t%s\t%d\t%.1f\t%d\n", run.engine.c_str(), result.phase.c_str(),
                   result.n, result.ns_per_op, result.ok ? 1 : 0);
    }
    std::fprintf(file, "%s\tpeak_rss_kib\t0\t%ld\t%d\n", run.engine.c_str(), run.peak_rss_kib,
                 run.ok ? 1 : 0);
  }
  return std::fclose(file) == 0;
}

}  // namespace bench
