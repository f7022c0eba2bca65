// The timed phases of the benchmark and their registration with Google
// Benchmark, one set per engine.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"

namespace bench {

enum class Phase {
  kInsert,
  kReadKey1,
  kReadKey2,
  kPrefixKey2,
  kScanKey1,
  kScanKey2,
  kModify,
  kDeleteHalf
};

inline constexpr Phase kPhases[] = {Phase::kInsert,     Phase::kReadKey1,  Phase::kReadKey2,
                                    Phase::kPrefixKey2, Phase::kScanKey1,  Phase::kScanKey2,
                                    Phase::kModify,     Phase::kDeleteHalf};

const char* phase_name(Phase phase);

struct Result {
  std::string phase;
  int n = 0;
  double ns_per_op = 0;      // Wall time per operation.
  double cpu_ns_per_op = 0;  // This thread's CPU time (user and system) per operation.
  bool ok = true;            // False when the phase failed or gave a wrong answer.
};

using EngineFactory = std::unique_ptr<Engine> (*)();

// Registers "<engine>/<phase>/<n>" for every size and phase, in that order.
// Stores are made under work_dir; each finished phase appends to results.
void register_phases(const std::string& engine, EngineFactory factory,
                     const std::vector<int>& sizes, const std::filesystem::path& work_dir,
                     std::vector<Result>& results);

}  // namespace bench
