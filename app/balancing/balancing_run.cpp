/*
 * Builds the report devices and runs one balancing pass over them. Each open item the walk yields
 * is added to the sums and, on a printer, also written as a line, with a new page once the line
 * count passes lines_per_page. The summary heading and six lines follow. Every line is placed by
 * the running counter printed_line_ times the device's line height, so the order of the calls sets
 * the layout.
 */
#include "balancing/balancing_run.h"

#include <utility>

#include "platform/drawing.h"
#include "platform/print.h"

namespace vantrel {
namespace {

int LineHeight(plat::Hdc dc) {
  const plat::TextMetrics tm = plat::get_text_metrics(dc);
  return tm.height + tm.external_leading;
}

}  // namespace

ReportDevice PrinterReportDevice(plat::Hdc printer) {
  ReportDevice device{printer, true, LineHeight(printer), 0};
  plat::Size page{};
  plat::printer_physical_page_size(printer, page);
  if (device.line_height > 0)
    device.lines_per_page = page.cy / device.line_height - 8;
  return device;
}

ReportDevice WindowReportDevice(plat::Hdc window) {
  return ReportDevice{window, false, LineHeight(window), 0};
}

BalancingRun::BalancingRun(const ReportDevice& device, std::string date, double bank_balance)
    : device_(device), date_(std::move(date)) {
  sums_.bank_balance = bank_balance;
}

void BalancingRun::TakeOpenItems(OpenItemWalk& walk) {
  walk.Start();
  while (NextOpenItem(walk) == 0) {
    TakeItem(walk.item());
    walk.Advance();
  }
}

void BalancingRun::TakeItem(const CheckRecord& item) {
  if (device_.printing) {
    // printed_line_ starts at 99, so the first printed item always draws a page heading first.
    if (printed_line_ > device_.lines_per_page)
      PrintBalancingHeading();
    DrawLine(ReportItemLine(item));
  }
  sums_.Add(item);
}

void BalancingRun::DrawSummary(double checkbook_balance) {
  PrintBalancingHeading();
  printed_line_ += 2;
  sums_.Finish(checkbook_balance);
  for (const std::string& line : SummaryLines(sums_, checkbook_balance))
    DrawLine(line);
}

// Starts a page of the report: its heading on the printer, line 1 on the
// screen, where no heading is drawn.
void BalancingRun::PrintBalancingHeading() {
  printed_line_ = 1;
  if (!device_.printing)
    return;
  if (page_number_ != 1)
    plat::new_frame(device_.dc);
  const auto heading = ReportHeadingLines(date_, page_number_);
  DrawLine(heading[0]);
  ++printed_line_;
  const int y = (printed_line_ - 1) * device_.line_height;
  plat::text_out(device_.dc, 1, y, heading[1]);
  plat::text_out(device_.dc, 1, y, heading[2]);
  ++printed_line_;
  ++page_number_;
}

void BalancingRun::DrawLine(const std::string& text) {
  plat::text_out(device_.dc, 1, (printed_line_ - 1) * device_.line_height, text);
  ++printed_line_;
}

}  // namespace vantrel
