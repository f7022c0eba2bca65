#include "phases.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <map>

namespace bench {
namespace fs = std::filesystem;

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::kInsert:
      return "insert";
    case Phase::kReadKey1:
      return "read_key1";
    case Phase::kReadKey2:
      return "read_key2";
    case Phase::kPrefixKey2:
      return "prefix_key2";
    case Phase::kScanKey1:
      return "scan_key1";
    case Phase::kScanKey2:
      return "scan_key2";
    case Phase::kModify:
      return "modify";
    case Phase::kDeleteHalf:
      return "delete_half";
  }
  return "?";
}

namespace {

// After inserts and modifies, every 97th record is read back and compared.
constexpr std::size_t kSampleStride = 97;

// Wall time is what a user waits for. The thread's CPU time, user and system,
// leaves out time spent waiting for a core, which makes it the steadier
// figure on a shared machine; no engine here syncs, so neither waits for a disk.
struct Clocks {
  double wall_ns;
  double cpu_ns;
};

Clocks read_clocks() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  const auto wall = std::chrono::steady_clock::now().time_since_epoch();
  return {std::chrono::duration<double, std::nano>(wall).count(),
          static_cast<double>(cpu.tv_sec) * 1e9 + static_cast<double>(cpu.tv_nsec)};
}

// Small sizes are repeated so their per-operation figure is not one noisy pass.
benchmark::IterationCount iterations_for(int n) {
  return n <= 1000 ? 10 : n <= 10000 ? 2 : 1;
}

// Holds the data sets and the filled stores of one engine, each built once per
// size, and runs the phases against them.
class Runner {
 public:
  Runner(EngineFactory factory, fs::path root, std::vector<Result>& results)
      : factory_(factory), root_(std::move(root)), results_(results) {}

  void run(benchmark::State& state, Phase phase);

  // Builds the data sets up front, so the harness's own memory is in place
  // before any store runs and can be told apart from the store's.
  void prepare_data(const std::vector<int>& sizes) {
    for (int n : sizes)
      modified(n);
  }

 private:
  const Dataset& dataset(int n);
  const std::vector<Record>& modified(int n);
  const fs::path* filled(int n);
  fs::path fresh_dir();
  bool prepare(Phase phase, Engine& engine, const Dataset& data, fs::path& dir);
  std::size_t operate(Phase phase, Engine& engine, const Dataset& data);
  bool read_all(Engine& engine, const Dataset& data, int key);
  bool read_prefixes(Engine& engine, const Dataset& data);
  bool scan_all(Engine& engine, int key, std::size_t expected, const std::vector<bool>* removed);
  bool verify(Phase phase, Engine& engine, const Dataset& data);
  bool wrong(std::string why);

  EngineFactory factory_;
  fs::path root_;
  std::vector<Result>& results_;
  std::map<int, Dataset> datasets_;
  std::map<int, std::vector<Record>> modified_;
  std::map<int, fs::path> filled_;
  int next_dir_ = 0;
  std::string why_;
};

const Dataset& Runner::dataset(int n) {
  auto it = datasets_.find(n);
  if (it == datasets_.end())
    it = datasets_.emplace(n, make_dataset(n)).first;
  return it->second;
}

const std::vector<Record>& Runner::modified(int n) {
  auto it = modified_.find(n);
  if (it != modified_.end())
    return it->second;
  std::vector<Record> records = dataset(n).records;
  for (Record& record : records)
    stamp_body(record, record.number(), 1);
  return modified_.emplace(n, std::move(records)).first->second;
}

fs::path Runner::fresh_dir() {
  fs::path dir = root_ / std::to_string(next_dir_++);
  std::error_code ignored;  // A directory that could not be made fails the engine's create.
  fs::create_directories(dir, ignored);
  return dir;
}

// A store holding all n records, made by inserting them once outside any
// timing; the insert phase hands over its store when it runs first.
const fs::path* Runner::filled(int n) {
  if (auto it = filled_.find(n); it != filled_.end())
    return &it->second;
  const Dataset& data = dataset(n);
  fs::path dir = fresh_dir();
  std::unique_ptr<Engine> engine = factory_();
  bool ok = engine->create(dir) || wrong(engine->error());
  for (std::size_t i = 0; ok && i < data.records.size(); ++i) {
    ok = engine->insert(data.records[i]) || wrong("fill: " + engine->error());
  }
  if (!ok)
    return nullptr;
  engine->close();
  return &filled_.emplace(n, dir).first->second;
}

bool Runner::wrong(std::string why) {
  why_ = std::move(why);
  return false;
}

// Opens the store a phase works on: a new empty one for inserts, a copy of
// the filled one for deletes (which destroy it), the filled one itself
// otherwise (modify keeps every key, so later phases still find them all).
bool Runner::prepare(Phase phase, Engine& engine, const Dataset& data, fs::path& dir) {
  if (phase == Phase::kInsert) {
    dir = fresh_dir();
    return engine.create(dir) || wrong(engine.error());
  }
  const fs::path* source = filled(data.n);
  if (source == nullptr)
    return false;
  if (phase != Phase::kDeleteHalf) {
    dir = *source;
    return engine.open(dir) || wrong(engine.error());
  }
  dir = fresh_dir();
  std::error_code failed;
  fs::copy(*source, dir, fs::copy_options::recursive, failed);
  if (failed)
    return wrong("copy of the filled store: " + failed.message());
  if (!engine.open(dir))
    return wrong(engine.error());
  // The copy is new to the process. Scanning it once, untimed, lets every
  // engine start the deletes as warm as the other phases start (and checks the
  // copy); a store's first touch of a file is not what this phase measures.
  const std::size_t n = data.records.size();
  return scan_all(engine, 1, n, nullptr) && scan_all(engine, 2, n, nullptr);
}

// The timed part of a phase. Returns the number of operations done, or 0
// after the first failure or wrong answer.
std::size_t Runner::operate(Phase phase, Engine& engine, const Dataset& data) {
  const std::size_t n = data.records.size();
  bool ok = true;
  switch (phase) {
    case Phase::kInsert:
      for (std::size_t i = 0; ok && i < n; ++i) {
        ok = engine.insert(data.records[i]) || wrong("insert: " + engine.error());
      }
      return ok ? n : 0;
    case Phase::kReadKey1:
      return read_all(engine, data, 1) ? n : 0;
    case Phase::kReadKey2:
      return read_all(engine, data, 2) ? n : 0;
    case Phase::kPrefixKey2:
      return read_prefixes(engine, data) ? n : 0;
    case Phase::kScanKey1:
      return scan_all(engine, 1, n, nullptr) ? n : 0;
    case Phase::kScanKey2:
      return scan_all(engine, 2, n, nullptr) ? n : 0;
    case Phase::kModify: {
      const std::vector<Record>& records = modified(data.n);
      for (std::size_t i = 0; ok && i < n; ++i) {
        ok = engine.modify(records[i]) || wrong("modify: " + engine.error());
      }
      return ok ? n : 0;
    }
    case Phase::kDeleteHalf:
      for (std::size_t i = 0; ok && i < data.doomed.size(); ++i) {
        ok = engine.remove(data.records[data.doomed[i]]) || wrong("delete: " + engine.error());
      }
      return ok ? data.doomed.size() : 0;
  }
  return 0;
}

bool Runner::read_all(Engine& engine, const Dataset& data, int key) {
  Record got;
  for (const Record& want : data.records) {
    const char* text = key == 1 ? want.key1() : want.key2();
    if (!engine.read(key, text, got))
      return wrong(std::string("read ") + text + ": " + engine.error());
    if (!same_keys(got, want))
      return wrong(std::string("read ") + text + " found another record");
  }
  return true;
}

// Looks every record's payee up as a prefix of key 2; the answer must be the
// lowest key 2 of that payee.
bool Runner::read_prefixes(Engine& engine, const Dataset& data) {
  Record got;
  for (std::uint16_t payee : data.payee_of) {
    const std::string& prefix = data.payees[payee];
    if (!engine.read_prefix(prefix, got))
      return wrong("prefix " + prefix + ": " + engine.error());
    if (got.key2_view() != data.first_key2_of_payee[payee]) {
      return wrong("prefix " + prefix + " found " + std::string(got.key2_view()));
    }
  }
  return true;
}

bool Runner::scan_all(Engine& engine, int key, std::size_t expected,
                      const std::vector<bool>* removed) {
  ScanCheck check(key, removed);
  if (!engine.scan(key, check))
    return wrong("scan: " + engine.error());
  if (!check.sound())
    return wrong("scan on key " + std::to_string(key) + " out of order or stale");
  if (check.count() != expected) {
    return wrong("scan on key " + std::to_string(key) + " saw " + std::to_string(check.count()) +
                 " of " + std::to_string(expected) + " records");
  }
  return true;
}

// Untimed checks after the phases whose timed operations return no data.
bool Runner::verify(Phase phase, Engine& engine, const Dataset& data) {
  Record got;
  const std::vector<Record>& want = phase == Phase::kModify ? modified(data.n) : data.records;
  switch (phase) {
    case Phase::kInsert:
    case Phase::kModify:
      for (std::size_t i = 0; i < want.size(); i += kSampleStride) {
        if (!engine.read(1, want[i].key1(), got) || got.bytes != want[i].bytes) {
          return wrong(std::string("after ") + phase_name(phase) + ", record " + want[i].key1() +
                       " reads back wrong");
        }
      }
      return true;
    case Phase::kDeleteHalf: {
      const std::size_t left = data.records.size() - data.doomed.size();
      return scan_all(engine, 1, left, &data.doomed_number) &&
             scan_all(engine, 2, left, &data.doomed_number);
    }
    default:
      return true;
  }
}

void Runner::run(benchmark::State& state, Phase phase) {
  const Dataset& data = dataset(static_cast<int>(state.range(0)));
  why_.clear();
  Clocks total{0, 0};
  std::size_t total_ops = 0;
  for (auto _ : state) {
    std::unique_ptr<Engine> engine = factory_();
    fs::path dir;
    bool ok = prepare(phase, *engine, data, dir);
    const Clocks start = read_clocks();
    const std::size_t ops = ok ? operate(phase, *engine, data) : 0;
    const Clocks end = read_clocks();
    state.SetIterationTime((end.wall_ns - start.wall_ns) / 1e9);
    total.wall_ns += end.wall_ns - start.wall_ns;
    total.cpu_ns += end.cpu_ns - start.cpu_ns;
    ok = ops > 0 && verify(phase, *engine, data);
    engine->close();
    total_ops += ops;
    if (phase == Phase::kInsert && ok && !filled_.count(data.n)) {
      filled_.emplace(data.n, dir);
    } else if (phase == Phase::kInsert || phase == Phase::kDeleteHalf) {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
    if (!ok) {
      state.SkipWithError(why_.c_str());
      break;
    }
  }
  if (!why_.empty()) {
    results_.push_back({phase_name(phase), data.n, 0, 0, false});
    return;
  }
  const double ops = static_cast<double>(total_ops);
  const Result result{phase_name(phase), data.n, total.wall_ns / ops, total.cpu_ns / ops, true};
  state.counters["ns_per_op"] = result.ns_per_op;
  state.counters["cpu_ns_per_op"] = result.cpu_ns_per_op;
  results_.push_back(result);
}

}  // namespace

void register_phases(const std::string& engine, EngineFactory factory,
                     const std::vector<int>& sizes, const fs::path& work_dir,
                     std::vector<Result>& results) {
  auto runner = std::make_shared<Runner>(factory, work_dir, results);
  runner->prepare_data(sizes);
  for (int n : sizes) {
    for (Phase phase : kPhases) {
      const std::string name = engine + "/" + phase_name(phase);
      benchmark::RegisterBenchmark(
          name.c_str(), [runner, phase](benchmark::State& state) { runner->run(state, phase); })
          ->Arg(n)
          ->Iterations(iterations_for(n))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace bench
