// The side-by-side table printed after all engines have run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "phases.h"

namespace bench {

struct EngineRun {
  std::string engine;
  std::vector<Result> results;
  long peak_rss_kib = 0;     // Peak resident set of the process that ran the engine.
  long harness_rss_kib = 0;  // Resident set once the data sets were built, before any store ran.
  bool ok = false;
};

// Prints wall and CPU ns/op per phase, size and engine with the ratios against the peers,
// the goals at the largest size, and peak memory.
void print_summary(std::FILE* out, const std::vector<EngineRun>& runs,
                   const std::vector<int>& sizes);

// Writes one tab-separated line per engine, phase and size.
bool write_results(const std::string& path, const std::vector<EngineRun>& runs);

}  // namespace bench
