// The register export (vantrel --export FILE.csv) of a register of 9,999
// items against its floor: one READNEXTISAM walk over key 1 of the same
// register, reading every record and nothing else. The goal is at most
// twice the floor. The export is timed whole: the account and categories
// read, the walk, the CSV text and the file written and renamed into place.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/control_record.h"
#include "core/store_io.h"
#include "core/working_account.h"
#include "export/register_export.h"

namespace {

using namespace vantrel;

constexpr int kItems = 9999;

void Check(Status status) {
  if (status != ISAM_OK) {
    std::fprintf(stderr, "export_bench: %s\n", StatusText(status).c_str());
    std::exit(1);
  }
}

template <class R>
void StoreAll(const std::string& base, const DataSetLayout& layout, const std::vector<R>& records) {
  Check(CreateDataSet(base, layout));
  StoreHandle h{};
  Check(OpenDataSet(h, base));
  for (const R& r : records)
    Check(StoreRecord(h, r));
  CloseAfterUse(h);
}

// Item n of the register: checks below 6000, then deposits and other
// withdrawals in turn; some texts need quoting or a non-ASCII character.
CheckRecord Item(int n) {
  CheckRecord item;
  item.item_no = static_cast<std::int16_t>(n);
  item.number = FormatItemNumber(n);
  char payee[32];
  std::snprintf(payee, sizeof payee, n % 7 == 0 ? "Caf\xe9 %03d, Inc." : "Payee %03d", n % 500);
  item.payee = payee;
  item.payee_key = FormatPayeeKey(payee, n);
  item.date = "03/07/91";
  item.amount = 12.5 + n;
  item.memo = n % 5 == 0 ? "a \"quoted\" memo" : "memo";
  item.credit = n >= 6000 && n % 2 == 0 ? 1 : 0;
  item.category = item.credit ? 'D' : 'W';
  item.cleared = n % 3 == 0;
  item.voided = n % 50 == 0;
  return item;
}

// A data directory with account "0" and its register of 9,999 items.
class Register {
 public:
  Register() {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantrel-export-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    StoreAll(Base(kAccountsName), AccountsLayout(), std::vector{DefaultAccount()});
    StoreAll(Base("Catgy"), CategoriesLayout(), DefaultCategories());
    std::vector<CheckRecord> items{ControlRecord::Fresh("03/07/91").record()};
    for (int n = 1; n <= kItems; ++n)
      items.push_back(Item(n));
    StoreAll(Base("Checks"), ChecksLayout(), items);
  }
  ~Register() { std::filesystem::remove_all(dir_); }

  std::string Base(std::string_view name) const { return (dir_ / name).string(); }
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

Register& TheRegister() {
  static Register reg;
  return reg;
}

void BM_ReadNextWalk(benchmark::State& state) {
  const std::string base = TheRegister().Base("Checks");
  RecordImage<CheckRecord> image{};
  for (auto _ : state) {
    StoreHandle h{};
    Check(OpenDataSet(h, base));
    Check(READFIRSTISAM(&h, 1, "", image.data()));
    int records = 0;
    while (READNEXTISAM(&h, 1, image.data()) == ISAM_OK)
      ++records;
    CloseAfterUse(h);
    if (records != kItems + 1)
      state.SkipWithError("the walk missed records");
  }
  state.SetItemsProcessed(state.iterations() * (kItems + 1));
}
BENCHMARK(BM_ReadNextWalk)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  ExportRequest request;
  request.data_dir = TheRegister().Dir();
  request.file = TheRegister().Base("register.csv");
  request.format = ExportFormat::csv;
  for (auto _ : state) {
    if (RunExport(request) != 0)
      state.SkipWithError("the export failed");
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
