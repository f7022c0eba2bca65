// Reorganising a register of 9,999 items (half of them cleared, 500 slots
// deleted), backups and checks included, against the floor of storing the
// same kept items one by one into a fresh store; and rebuilding the totals
// of 500 payees from that register against one walk of the register with
// one payee rewrite per item. The goal is at most 1.5 times each floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"
#include "maintenance/payee_rebuild.h"
#include "maintenance/rebuild_checks.h"

#include "bench_support.h"

namespace {

using namespace vantrel;
namespace fs = std::filesystem;

constexpr int kItems = 9999;
constexpr int kPayees = 500;
constexpr int kDeletedEvery = 20;  // 500 deleted slots

using bench::PayeeName;

CheckRecord Item(int n) {
  CheckRecord c;
  c.number = FormatItemNumber(n);
  c.payee = PayeeName(n % kPayees);
  c.payee_key = FormatPayeeKey(c.payee.view(), n);
  c.item_no = static_cast<std::int16_t>(n);
  c.date = "01/15/27";
  c.amount = 1.0 + n % 100;
  c.category = 'W';
  c.cleared = static_cast<std::int16_t>(n % 2);
  return c;
}

bool Deleted(int n) {
  return n % kDeletedEvery == 0;
}

const std::vector<std::string> kDataSetFiles = {"Checks.IDT", "Checks0.IKY", "Checks1.IKY",
                                                "Payees.IDT", "Payees0.IKY"};

// A data directory, made once, holding the register and the payees; each
// run starts from a copy of its files.
class Fixture {
 public:
  static Fixture& Get() {
    static Fixture fixture;
    return fixture;
  }
  void Restore() {
    for (const auto& [name, bytes] : files_)
      std::ofstream(name, std::ios::binary) << bytes;
    fs::remove_all("backups");
  }

 private:
  Fixture() {
    const fs::path dir = fs::temp_directory_path() / ("vantrel-maint-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    ProgramState& st = state();
    st.current_date = "03/07/91";
    TakeAccount(st.account, DefaultAccount());
    bench::RequireDone(CreateChecksDataSet([](int, std::string_view) {}), "CreateChecksDataSet");
    bench::Require(OpenDataSet(st.checks_handle, ChecksBaseName()), "OpenDataSet");
    for (int n = 1; n <= kItems; ++n)
      bench::Require(StoreRecord(st.checks_handle, Item(n)), "StoreRecord");
    for (int n = kDeletedEvery; n <= kItems; n += kDeletedEvery)
      bench::Require(DeleteRecord(st.checks_handle, Item(n)), "DeleteRecord");
    CloseAfterUse(st.checks_handle);
    bench::Require(CreateDataSet(PayeesBaseName(), PayeesLayout()), "CreateDataSet");
    bench::Require(OpenDataSet(st.payees_handle, PayeesBaseName()), "OpenDataSet");
    for (int i = 0; i < kPayees; ++i) {
      PayeeRecord p;
      p.name = PayeeName(i);
      p.paid_to_date = 1.0;
      bench::Require(StoreRecord(st.payees_handle, p), "StoreRecord");
    }
    CloseAfterUse(st.payees_handle);
    for (const std::string& name : kDataSetFiles) {
      std::ifstream in(name, std::ios::binary);
      files_[name].assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  std::map<std::string, std::string> files_;
};

const ProgressSink kQuiet = [](int, std::string_view) {};

void BM_Reorganise(benchmark::State& state) {
  Fixture& fixture = Fixture::Get();
  for (auto _ : state) {
    state.PauseTiming();
    fixture.Restore();
    state.ResumeTiming();
    const RebuildReport report = RebuildChecksData(RebuildMode::reorganise, {kQuiet}, 1800000000);
    if (report.result != RebuildReport::Result::done)
      state.SkipWithError(report.message.c_str());
  }
}
BENCHMARK(BM_Reorganise)->Unit(benchmark::kMillisecond);

// The floor: the kept items stored one by one into a fresh store.
void BM_StoreKeptItems(benchmark::State& state) {
  Fixture::Get();
  std::vector<CheckRecord> kept{ControlRecord::Fresh("03/07/91").record()};
  for (int n = 1; n <= kItems; ++n) {
    if (!Deleted(n))
      kept.push_back(Item(n));
  }
  for (auto _ : state) {
    StoreHandle h{};
    bench::Require(CreateDataSet("~floor", ChecksLayout()), "CreateDataSet");
    bench::Require(OpenDataSet(h, "~floor"), "OpenDataSet");
    for (const CheckRecord& c : kept)
      bench::Require(StoreRecord(h, c), "StoreRecord");
    CloseAfterUse(h);
  }
}
BENCHMARK(BM_StoreKeptItems)->Unit(benchmark::kMillisecond);

void BM_RebuildPayees(benchmark::State& state) {
  Fixture& fixture = Fixture::Get();
  for (auto _ : state) {
    state.PauseTiming();
    fixture.Restore();
    state.ResumeTiming();
    if (!RebuildPayeeTotals(kQuiet).complete)
      state.SkipWithError("payee rebuild incomplete");
  }
}
BENCHMARK(BM_RebuildPayees)->Unit(benchmark::kMillisecond);

// The floor: one walk of the register, one payee rewrite per item.
void BM_WalkAndRewritePerItem(benchmark::State& state) {
  Fixture& fixture = Fixture::Get();
  fixture.Restore();
  for (auto _ : state) {
    StoreHandle checks{};
    StoreHandle payees{};
    bench::Require(OpenDataSet(checks, ChecksBaseName()), "OpenDataSet");
    bench::Require(OpenDataSet(payees, PayeesBaseName()), "OpenDataSet");
    PayeeRecord payee;
    bench::Require(ReadRecord(payees, 1, PayeeName(1), payee), "ReadRecord");
    CheckRecord item;
    PositionAtStart(checks, 1);
    while (ReadNextRecord(checks, 1, item) == ISAM_OK) {
      payee.paid_to_date += item.amount;
      bench::Require(ModifyRecord(payees, payee), "ModifyRecord");
    }
    CloseAfterUse(checks);
    CloseAfterUse(payees);
  }
}
BENCHMARK(BM_WalkAndRewritePerItem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vantrel::bench::RunWindowBenchmarks(argc, argv);
}
