// The cost of bank statement balancing and clearing at a full register:
//  - Process (summary displayed) on 9,999 items of which 2,000 are open,
//    against 100 items of which 20 are open, per open item;
//  - opening the Clear Records window on 9,999 items whose only open item
//    is the last, against reading every record once with READNEXTISAM.
// Run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "balancing/balance_dialog.h"
#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "shell/windows.h"

#include "bench_support.h"

namespace {

using namespace vantrel;

// A data directory holding a register of `items` items numbered from 1
// (plus the control record), every `open_every`-th of them open, with the
// program started on it.
class Register {
 public:
  Register(int items, int open_every) : program_(std::to_string(items)) {
    open_items_ = Fill(items, open_every);
  }
  plat::Hwnd main() const { return program_.main(); }
  int open_items() const { return open_items_; }

 private:
  // First, so it is built before the other members and gone after them.
  bench::ProgramInScratchDir program_;
  // Item n is open when (n - 1) is a multiple of open_every (open_every 0:
  // only the last item is open).
  int Fill(int items, int open_every) {
    StoreHandle checks{};
    bench::Require(OpenDataSet(checks, ChecksBaseName()), "OpenDataSet");
    CheckRecord rec;
    int open = 0;
    for (int n = 1; n <= items; ++n) {
      const std::string payee = n % 3 ? "Acme Power" : ".Deposit-ATM";
      rec.number = FormatItemNumber(n);
      rec.payee = payee;
      rec.payee_key = FormatPayeeKey(payee, n);
      rec.item_no = static_cast<std::int16_t>(n);
      rec.date = "03/07/91";
      rec.amount = 10.0 + n % 7;
      rec.category = 'W';
      rec.credit = n % 3 ? 0 : 1;
      const bool is_open = open_every ? (n - 1) % open_every == 0 : n == items;
      rec.cleared = is_open ? 0 : 1;
      open += is_open;
      bench::Require(StoreRecord(checks, rec), "StoreRecord");
    }
    CloseAfterUse(checks);
    return open;
  }

  int open_items_ = 0;
};

void Command(plat::Hwnd d, int id) {
  plat::send_message(d, plat::msg::command, plat::make_long(id, plat::notify::clicked),
                     static_cast<plat::LParam>(plat::get_dlg_item(d, id)));
}

// items: the register; every fifth item is open (2,000 of 9,999, 20 of 100).
void BM_ProcessPerOpenItem(benchmark::State& st) {
  Register reg(static_cast<int>(st.range(0)), 5);
  const plat::Hwnd d = CreateBalanceWindow(reg.main());
  window_slot(WindowKind::bank_balance) = {true, d};
  plat::set_dlg_item_text(d, balance_dlg::kBalance, "500.00");
  for (auto _ : st)
    Command(d, balance_dlg::kProcess);
  if (plat::test::screen_lines(reg.main()).size() != 7)
    st.SkipWithError("no summary on the main window");
  st.counters["open_items"] = reg.open_items();
  st.counters["per_open_item"] =
      benchmark::Counter(reg.open_items(), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  plat::send_message(d, plat::msg::close, 0, 0);
}
BENCHMARK(BM_ProcessPerOpenItem)->Arg(100)->Arg(9999)->Unit(benchmark::kMicrosecond);

// Creates the window (its walk passes 9,998 cleared items to the last one)
// and closes it again outside the timing.
void BM_OpenClearing(benchmark::State& st) {
  Register reg(9999, 0);
  for (auto _ : st) {
    const plat::Hwnd d = CreateClearingWindow(reg.main());
    st.PauseTiming();
    if (plat::get_dlg_item_text(d, 800) != "9999")
      st.SkipWithError("the last item is not shown");
    plat::send_message(d, plat::msg::close, 0, 0);
    plat::test::pump();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_OpenClearing)->Unit(benchmark::kMicrosecond);

// The same register read once from its start with READNEXTISAM, opened and
// closed like the window does.
void BM_ReadEveryRecord(benchmark::State& st) {
  Register reg(9999, 0);
  const std::string base = ChecksBaseName();
  unsigned char record[CheckRecord::kSize];
  int records = 0;
  for (auto _ : st) {
    StoreHandle h{};
    OPENISAM(&h, base.c_str());
    READFIRSTISAM(&h, 1, "", record);
    records = 0;
    while (READNEXTISAM(&h, 1, record) == ISAM_OK)
      ++records;
    CLOSEISAM(&h);
  }
  st.counters["records"] = records;
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return vantrel::bench::RunWindowBenchmarks(argc, argv);
}
