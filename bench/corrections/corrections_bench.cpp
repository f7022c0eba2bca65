// The cost of the Data Corrections window at a full register (9,999 items)
// against a register of 10 items: dropping its item list down (the fill
// alone, and the fill with the list shown and closed), against filling a
// plain QComboBox with the same 9,999 texts (and showing its list), and
// retrieving and modifying one item. Run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "corrections/correction_dialog.h"
#include "corrections/item_lookup.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "shell/windows.h"

#include "bench_support.h"

namespace {

using namespace vantrel;
namespace cd = correction_dlg;

constexpr int kFullRegister = 9999;

std::string PayeeName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Payee %03d", i % 500);
  return name;
}

CheckRecord MakeItem(int n) {
  CheckRecord rec;
  const std::string payee = PayeeName(n);
  rec.number = FormatItemNumber(n);
  rec.payee = payee;
  rec.payee_key = FormatPayeeKey(payee, n);
  rec.item_no = static_cast<std::int16_t>(n);
  rec.date = "03/07/91";
  rec.amount = 10.0 + n % 100;
  rec.category = 'W';
  return rec;
}

// A data directory holding a register of items numbered 1 to `items` (plus
// the control record), with the program started on it and the Data
// Corrections window open.
class Register {
 public:
  explicit Register(int items) : program_(std::to_string(items)), items_(items) {
    StoreHandle checks{};
    bench::Require(OpenDataSet(checks, ChecksBaseName()), "OpenDataSet");
    for (int n = 1; n <= items; ++n)
      bench::Require(StoreRecord(checks, MakeItem(n)), "StoreRecord");
    CloseAfterUse(checks);
    window_ = CreateCorrectionWindow(program_.main());
    window_slot(WindowKind::corrections) = {true, window_};
    plat::test::pump();
  }
  ~Register() { plat::send_message(window_, plat::msg::close, 0, 0); }

  void Command(int id, std::uint16_t code) {
    plat::send_message(window_, plat::msg::command, plat::make_long(id, code),
                       static_cast<plat::LParam>(plat::get_dlg_item(window_, id)));
  }
  void Type(int id, const std::string& text) { plat::set_dlg_item_text(window_, id, text); }
  std::string Text(int id) { return plat::get_dlg_item_text(window_, id); }
  // The item in the middle of the register.
  std::string middle() const { return std::to_string((items_ + 1) / 2); }
  int list_entries() { return plat::combo_get_count(plat::get_dlg_item(window_, cd::kNumber)); }
  // Opens the item list as the user does (the window fills it first) and
  // closes it again.
  void OpenList() {
    const plat::Hwnd combo = plat::get_dlg_item(window_, cd::kNumber);
    plat::combo_show_dropdown(combo, true);
    plat::combo_show_dropdown(combo, false);
  }

 private:
  // First, so it is built before the other members and gone after them.
  bench::ProgramInScratchDir program_;
  int items_;
  plat::Hwnd window_ = 0;
};

std::vector<QString> PlainTexts() {
  std::vector<QString> texts;
  for (int n = 1; n <= kFullRegister; ++n)
    texts.push_back(QString::fromStdString(corr::ItemEntry(MakeItem(n))));
  return texts;
}

void BM_ItemListDropDown(benchmark::State& st) {
  Register reg(kFullRegister);
  for (auto _ : st)
    reg.Command(cd::kNumber, plat::notify::drop_down);
  st.counters["entries"] = reg.list_entries();
}
BENCHMARK(BM_ItemListDropDown)->Unit(benchmark::kMillisecond);

// A plain combo box filled the plain way: one text at a time.
void FillPlain(QComboBox& combo, const std::vector<QString>& texts) {
  combo.clear();
  for (const QString& text : texts)
    combo.addItem(text);
}

void BM_PlainComboFill(benchmark::State& st) {
  const std::vector<QString> texts = PlainTexts();
  QComboBox combo;
  combo.setEditable(true);
  combo.show();
  for (auto _ : st) {
    FillPlain(combo, texts);
  }
  st.counters["entries"] = combo.count();
}
BENCHMARK(BM_PlainComboFill)->Unit(benchmark::kMillisecond);

// The list as the user opens it: filled, then shown and closed, against a
// plain combo box filled with the same texts and shown and closed the same.
void BM_ItemListOpen(benchmark::State& st) {
  Register reg(kFullRegister);
  for (auto _ : st)
    reg.OpenList();
  st.counters["entries"] = reg.list_entries();
}
BENCHMARK(BM_ItemListOpen)->Unit(benchmark::kMillisecond);

void BM_PlainComboOpen(benchmark::State& st) {
  const std::vector<QString> texts = PlainTexts();
  QComboBox combo;
  combo.setEditable(true);
  combo.show();
  for (auto _ : st) {
    FillPlain(combo, texts);
    combo.showPopup();
    combo.hidePopup();
  }
  st.counters["entries"] = combo.count();
}
BENCHMARK(BM_PlainComboOpen)->Unit(benchmark::kMillisecond);

// items: the size of the register.
void BM_Retrieve(benchmark::State& st) {
  Register reg(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    reg.Type(cd::kNumber, reg.middle());
    reg.Command(cd::kAction, plat::notify::clicked);
    st.PauseTiming();
    if (reg.Text(cd::kAction) != "Modify") {
      st.SkipWithError("item not retrieved");
      break;
    }
    reg.Command(cd::kCancel, plat::notify::clicked);
    st.ResumeTiming();
  }
}
BENCHMARK(BM_Retrieve)->Arg(10)->Arg(kFullRegister)->Unit(benchmark::kMicrosecond);

void BM_Modify(benchmark::State& st) {
  Register reg(static_cast<int>(st.range(0)));
  bool lower = true;
  for (auto _ : st) {
    st.PauseTiming();
    reg.Type(cd::kNumber, reg.middle());
    reg.Command(cd::kAction, plat::notify::clicked);
    reg.Type(cd::kAmount, lower ? "45.00" : "50.00");
    lower = !lower;
    st.ResumeTiming();
    reg.Command(cd::kAction, plat::notify::clicked);
    st.PauseTiming();
    if (reg.Text(999) != "Data was corrected") {
      st.SkipWithError(("not corrected: " + reg.Text(999)).c_str());
      break;
    }
    st.ResumeTiming();
  }
}
BENCHMARK(BM_Modify)->Arg(10)->Arg(kFullRegister)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return vantrel::bench::RunWindowBenchmarks(argc, argv);
}
