#!/usr/bin/env bash
# Builds store_bench in build-bench/ and runs it; the table of ns/op per
# phase, size and engine, the ratios and peak memory close its output.
# Each phase runs three times and the table keeps the fastest, since the
# machine is shared. Arguments go to the program and override these defaults,
# e.g. --sizes=1000,10000, --engines=quendex or --benchmark_repetitions=1.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps.sh
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTREL_STORE_ONLY=ON >/dev/null
cmake --build "$build" -j2 --target store_bench
mkdir -p "$build/bench-results"
stamp=$(date -u +%Y%m%dT%H%M%SZ)
"$build/bin/store_bench" --results="$build/bench-results/$stamp.tsv" \
  --benchmark_repetitions=3 --benchmark_display_aggregates_only=true "$@" \
  | tee "$build/bench-results/$stamp.txt"
echo "Figures kept in $build/bench-results/$stamp.{txt,tsv}"
