// One run of bank statement balancing on a device: the open items added up
// and, on a printer, listed page by page under the report's heading, then
// the six summary lines under a heading of their own. On the main window
// only the summary is drawn, on lines 3 to 8 of its client area.
#pragma once

#include <string>

#include "balancing/open_items.h"
#include "balancing/report_lines.h"
#include "core/records.h"
#include "platform/types.h"

namespace vantrel {

// Where a run draws. Line n of a page is drawn at y = (n - 1) * line_height.
struct ReportDevice {
  plat::Hdc dc = 0;
  bool printing = false;
  int line_height = 0;
  int lines_per_page = 0;  // printer only: item lines that fit before a new page
};

// The device of a printer DC: line height from the printer's font and the
// lines of a page from its physical page size, keeping 8 lines spare.
ReportDevice PrinterReportDevice(plat::Hdc printer);
// The device of a window DC: line height from its current font.
ReportDevice WindowReportDevice(plat::Hdc window);

class BalancingRun {
 public:
  // `date` is the report's date; the statement balance starts the sums.
  BalancingRun(const ReportDevice& device, std::string date, double bank_balance);

  // Takes every open item the walk finds from its start: listed when
  // printing, added to the sums unless voided.
  void TakeOpenItems(OpenItemWalk& walk);
  // Draws the summary under its heading (a new page when items were
  // printed) against the working account's balance.
  void DrawSummary(double checkbook_balance);

  const BalanceSums& sums() const { return sums_; }

 private:
  void TakeItem(const CheckRecord& item);
  void PrintBalancingHeading();
  void DrawLine(const std::string& text);

  ReportDevice device_;
  std::string date_;
  BalanceSums sums_;
  int printed_line_ = 99;  // so that the first printed item starts a page
  int page_number_ = 1;
};

}  // namespace vantrel
