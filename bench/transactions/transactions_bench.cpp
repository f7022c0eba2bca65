// The cost of the Withdrawal window's OK on a check at a full register
// (9,999 items with the check, 500 payees) against a register of 10 items,
// and of filling its payee drop-down with 500 payees against filling a plain
// QComboBox with the same names. Run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/store_io.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "shell/windows.h"
#include "transactions/entry_rules.h"
#include "transactions/withdrawal_dialog.h"

#include "bench_support.h"

namespace {

using namespace vantrel;
namespace wd = withdrawal_dlg;

constexpr int kPayees = 500;
constexpr int kCheckNumber = 5000;  // left free in every register for the measured check

using bench::PayeeName;

// A data directory holding a register of `items` items (plus the control
// record) and 500 payees, with the program started on it and the
// Withdrawal window open on a check to a payee on file.
class Register {
 public:
  explicit Register(int items) : program_(std::to_string(items)) {
    Fill(items);
    window_ = CreateWithdrawalWindow(program_.main());
    window_slot(WindowKind::withdrawals) = {true, window_};
    plat::test::pump();
    Command(wd::kCheck, plat::notify::clicked);
  }
  ~Register() { plat::send_message(window_, plat::msg::close, 0, 0); }

  void Command(int id, std::uint16_t code) {
    plat::send_message(window_, plat::msg::command, plat::make_long(id, code),
                       static_cast<plat::LParam>(plat::get_dlg_item(window_, id)));
  }
  void TypeCheck(int payee) {
    plat::set_dlg_item_int(window_, wd::kNumber, kCheckNumber, true);
    plat::set_dlg_item_text(window_, wd::kPayee, PayeeName(payee));
    plat::set_dlg_item_text(window_, wd::kAmount, "12.50");
    plat::set_dlg_item_text(window_, wd::kCategory, "W");
  }
  // Takes the stored check off again so every OK meets the same register.
  bool Undo() { return DeleteRecord(state().checks_handle, state().check_record) == ISAM_OK; }
  std::string status() { return plat::get_dlg_item_text(window_, 999); }
  int payee_entries() { return plat::combo_get_count(plat::get_dlg_item(window_, wd::kPayee)); }

 private:
  // First, so it is built before the other members and gone after them.
  bench::ProgramInScratchDir program_;
  // Items numbered from 1 upwards, skipping the measured check's number, to
  // payees in turn; then the payees.
  void Fill(int items) {
    StoreHandle checks{};
    bench::Require(OpenDataSet(checks, ChecksBaseName()), "OpenDataSet");
    CheckRecord rec;
    for (int n = 1, stored = 0; stored < items; ++n) {
      if (n == kCheckNumber)
        continue;
      const std::string payee = PayeeName(n % kPayees);
      rec.number = FormatItemNumber(n);
      rec.payee = payee;
      rec.payee_key = FormatPayeeKey(payee, n);
      rec.item_no = static_cast<std::int16_t>(n);
      rec.date = "03/07/91";
      rec.amount = 10.0;
      rec.category = 'W';
      bench::Require(StoreRecord(checks, rec), "StoreRecord");
      ++stored;
    }
    CloseAfterUse(checks);
    StoreHandle payees{};
    bench::Require(OpenDataSet(payees, PayeesBaseName()), "OpenDataSet");
    for (int i = 0; i < kPayees; ++i) {
      PayeeRecord p;
      p.name = PayeeName(i);
      p.description = "Monthly bill";
      p.print = 1;
      bench::Require(StoreRecord(payees, p), "StoreRecord");
    }
    CloseAfterUse(payees);
  }

  plat::Hwnd window_ = 0;
};

// items: the register before the check; 9,998 items make 9,999 with it.
void BM_CheckOk(benchmark::State& st) {
  Register reg(static_cast<int>(st.range(0)));
  int payee = 0;
  for (auto _ : st) {
    st.PauseTiming();
    reg.TypeCheck(payee);
    payee = (payee + 7) % kPayees;
    st.ResumeTiming();
    reg.Command(wd::kOk, plat::notify::clicked);
    st.PauseTiming();
    if (reg.status() != "Check accepted" || !reg.Undo()) {
      st.SkipWithError(("check not stored: " + reg.status()).c_str());
      break;
    }
    st.ResumeTiming();
  }
}
BENCHMARK(BM_CheckOk)->Arg(10)->Arg(9998)->Unit(benchmark::kMicrosecond);

void BM_PayeeDropDown(benchmark::State& st) {
  Register reg(10);
  for (auto _ : st)
    reg.Command(wd::kPayee, plat::notify::drop_down);
  st.counters["entries"] = reg.payee_entries();
}
BENCHMARK(BM_PayeeDropDown)->Unit(benchmark::kMicrosecond);

void BM_PlainComboFill(benchmark::State& st) {
  std::vector<QString> names;
  for (int i = 0; i < kPayees; ++i)
    names.push_back(QString::fromStdString(PayeeName(i)));
  QComboBox combo;
  combo.setEditable(true);
  combo.show();
  for (auto _ : st) {
    combo.clear();
    for (const QString& name : names)
      combo.addItem(name);
  }
  st.counters["entries"] = combo.count();
}
BENCHMARK(BM_PlainComboFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return vantrel::bench::RunWindowBenchmarks(argc, argv);
}
