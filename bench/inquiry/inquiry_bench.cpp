// The inquiry window's costs on a register of 9,999 items and 500 payees:
//   - a by-Date selection (retrieval, sort, listing file and first draw)
//     against the floor of reading the checks data file sequentially and
//     writing 10,000 lines of 137 bytes;
//   - a line scroll and a page scroll of the full listing against the same
//     on a listing of 100 lines;
//   - printing the full listing to PDF against QPdfWriter drawing the same
//     text lines directly.
// Run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/store_io.h"
#include "inquiry/headings.h"
#include "inquiry/inquiry_resources.h"
#include "inquiry/inquiry_state.h"
#include "inquiry/inquiry_window.h"
#include "inquiry/retrieval.h"
#include "platform/platform.h"
#include "shell/startup.h"

#include "bench_support.h"

namespace {

using namespace vantrel;

constexpr int kPayees = 500;

using bench::PayeeName;

// A data directory with a register of `items` items and 500 payees, the
// program started on it and the inquiry mode entered.
class Register {
 public:
  explicit Register(int items) {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantrel-inq-bench-" + std::to_string(getpid()) + "-" + std::to_string(items));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    plat::set_profile_file((dir_ / "profile.ini").string());
    plat::write_profile_string("windows", "device", "PDF,PDF," + pdf());
    ResetState();
    main_ = StartUp(plat::Show::normal).main;
    Fill(items);
    RegisterInquiryResources();
    inquiry().window = main_;
    previous_proc_ = plat::set_window_proc(main_, INQWNDPROC);
    plat::send_message(main_, kInquiryInit, 0, 0);
  }
  ~Register() {
    plat::send_message(main_, plat::msg::close, 0, 0);
    plat::test::pump();
    plat::set_window_proc(main_, previous_proc_);
    ShutDown(main_);
    plat::test::pump();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  void Command(int id) {
    plat::send_message(main_, plat::msg::command, plat::make_long(std::uint16_t(id), 0), 0);
  }
  void Scroll(plat::WParam code) { plat::send_message(main_, plat::msg::vscroll, code, 0); }
  void Top(int line) {
    plat::send_message(main_, plat::msg::vscroll, plat::scroll::thumb_position, line);
  }
  std::string pdf() const { return (dir_ / "bench.pdf").string(); }
  std::string checks_file() const { return (dir_ / "Checks.IDT").string(); }
  std::filesystem::path dir() const { return dir_; }

 private:
  void Fill(int items) {
    StoreHandle checks{};
    bench::Require(OpenDataSet(checks, ChecksBaseName()), "OpenDataSet");
    CheckRecord rec;
    for (int n = 1; n <= items; ++n) {
      const std::string payee = PayeeName(n % kPayees);
      char date[16];
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + n % 12, 1 + n % 28, 90 + n % 3);
      rec.number = FormatItemNumber(n);
      rec.payee = payee;
      rec.payee_key = FormatPayeeKey(payee, n);
      rec.item_no = static_cast<std::int16_t>(n);
      rec.date = date;
      rec.amount = 10.0 + n % 100;
      rec.category = "ADSW"[n % 4];
      rec.cleared = static_cast<std::int16_t>(n % 2);
      rec.memo = "monthly";
      bench::Require(StoreRecord(checks, rec), "StoreRecord");
    }
    CloseAfterUse(checks);
    StoreHandle payees{};
    bench::Require(OpenDataSet(payees, PayeesBaseName()), "OpenDataSet");
    for (int i = 0; i < kPayees; ++i) {
      PayeeRecord p;
      p.name = PayeeName(i);
      p.description = "Monthly bill";
      bench::Require(StoreRecord(payees, p), "StoreRecord");
    }
    CloseAfterUse(payees);
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  plat::Hwnd main_ = 0;
  plat::WndProc previous_proc_;
};

// The program state is one per process, so one register lives at a time:
// asking for another size replaces it.
std::unique_ptr<Register> reg;
int size = 0;

Register& Use(int items) {
  if (!reg || size != items) {
    reg.reset();
    reg = std::make_unique<Register>(items);
    size = items;
  }
  return *reg;
}

Register& Full() {
  return Use(9999);
}

void BM_ByDateSelection(benchmark::State& st) {
  Register& reg = Full();
  for (auto _ : st)
    reg.Command(select_cmd::by_date);
  st.counters["lines"] = inquiry().line_count;
}
BENCHMARK(BM_ByDateSelection)->Unit(benchmark::kMillisecond);

// Reading the checks data file from start to end and writing 10,000 lines
// of 137 bytes: what any by-Date listing must at least do.
void BM_ReadAndWriteFloor(benchmark::State& st) {
  Register& reg = Full();
  const std::string out = (reg.dir() / "floor").string();
  std::vector<char> line(137, 'x');
  std::size_t bytes = 0;
  for (auto _ : st) {
    std::FILE* in = std::fopen(reg.checks_file().c_str(), "rb");
    char record[121];
    bytes = 0;
    while (std::fread(record, sizeof record, 1, in) == 1)
      bytes += sizeof record;
    std::fclose(in);
    std::FILE* f = std::fopen(out.c_str(), "wb");
    for (int i = 0; i < 10000; ++i)
      std::fwrite(line.data(), line.size(), 1, f);
    std::fclose(f);
  }
  st.counters["read_bytes"] = double(bytes);
}
BENCHMARK(BM_ReadAndWriteFloor)->Unit(benchmark::kMillisecond);

// Every item read through the store on key 1, as the retrieval must read
// them: the part of a selection that lies in the store.
void BM_StoreScanByNumber(benchmark::State& st) {
  Full();
  StoreHandle& h = state().checks_handle;
  CheckRecord r;
  int items = 0;
  for (auto _ : st) {
    items = 0;
    PositionAtStart(h, 1);
    while (ReadNextRecord(h, 1, r) == ISAM_OK)
      ++items;
  }
  st.counters["records"] = items;
}
BENCHMARK(BM_StoreScanByNumber)->Unit(benchmark::kMillisecond);

// Line and page scrolls in the middle of a listing; range(0) is the number
// of register items (the by-Number listing has one line more).
void Scrolls(benchmark::State& st, plat::WParam down, plat::WParam up) {
  Register& reg = Use(int(st.range(0)));
  reg.Command(select_cmd::by_number);
  reg.Top(inquiry().line_count / 2 - inquiry().rows_per_page);
  bool going_down = true;
  for (auto _ : st) {
    reg.Scroll(going_down ? down : up);
    going_down = !going_down;
  }
  st.counters["lines"] = inquiry().line_count;
}

void BM_LineScroll(benchmark::State& st) {
  Scrolls(st, plat::scroll::line_down, plat::scroll::line_up);
}
BENCHMARK(BM_LineScroll)->Arg(9999)->Unit(benchmark::kMicrosecond);

void BM_PageScroll(benchmark::State& st) {
  Scrolls(st, plat::scroll::page_down, plat::scroll::page_up);
}
BENCHMARK(BM_PageScroll)->Arg(9999)->Unit(benchmark::kMicrosecond);

void BM_PrintListingPdf(benchmark::State& st) {
  Register& reg = Full();
  reg.Command(select_cmd::by_date);
  for (auto _ : st)
    reg.Command(inq_cmd::print);
  const double pages = inquiry().page_number - 1;
  st.counters["pages"] = pages;
  st.counters["pages_per_s"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintListingPdf)->Unit(benchmark::kMillisecond);

// QPdfWriter drawing the same lines at the same places: a heading of three
// lines and 52 lines on each Letter page at 300 dots per inch.
void BM_QPdfWriterDirect(benchmark::State& st) {
  Register& reg = Full();
  reg.Command(select_cmd::by_date);
  InquiryState& s = inquiry();
  std::vector<QString> lines;
  ListingLine line;
  for (int i = 0; i < s.line_count && s.listing.Read(i, line); ++i)
    lines.push_back(QString::fromLatin1(line.text.c_str()).leftJustified(80));
  const HeadingLines heading = RegisterHeading("", 1);
  const std::string file = (reg.dir() / "direct.pdf").string();
  int pages = 0;
  for (auto _ : st) {
    QPdfWriter writer(QString::fromStdString(file));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(40);
    p.setFont(font);
    pages = 1;
    int row = 999;
    for (const QString& text : lines) {
      if (row > 52) {
        if (row != 999) {
          writer.newPage();
          ++pages;
        }
        for (int h = 0; h < 3; ++h)
          p.drawText(1, (h == 0 ? 1 : (h + 1) * 50) + 40, QString::fromLatin1(heading[h].c_str()));
        row = 1;
      }
      p.drawText(1, row * 50 + 150 + 40, text);
      ++row;
    }
    p.end();
  }
  st.counters["pages"] = pages;
  st.counters["pages_per_s"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_QPdfWriterDirect)->Unit(benchmark::kMillisecond);

// The short listings last, so the full register is built once.
BENCHMARK(BM_LineScroll)->Arg(99)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageScroll)->Arg(99)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return vantrel::bench::RunWindowBenchmarks(argc, argv, [] { reg.reset(); });
}
