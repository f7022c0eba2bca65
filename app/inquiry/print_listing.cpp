/*
 * Prints the whole listing file on the default printer. PrintListing opens the printer and
 * switches InquiryState to the printer's line height and margin prefix. It starts a document
 * titled with report_title and lets PrintPages draw headings and lines page by page. It then ends
 * the document, closes the printer and restores the screen measures through EndPrinting. Any call
 * the printer refuses turns the result false and leads to a failure message.
 */
#include "inquiry/print_listing.h"

#include <string>

#include "core/printer.h"
#include "inquiry/headings.h"
#include "inquiry/inquiry_state.h"
#include "inquiry/listings.h"
#include "platform/drawing.h"
#include "platform/print.h"
#include "platform/window.h"

namespace vantrel {
namespace {

constexpr int kPrintedColumns = 80;

std::string Padded(std::string text) {
  if (text.size() < kPrintedColumns)
    text.resize(kPrintedColumns, ' ');
  return text;
}

// Puts the screen's measures back once printing ends.
void EndPrinting(InquiryState& s) {
  s.printing = false;
  s.print_prefix.clear();
  // The screen's line height leaves out external leading, unlike the printer's; the heading is
  // three lines tall.
  if (s.dc)
    s.line_height = plat::get_text_metrics(s.dc).height;
  s.heading_height = 3 * s.line_height;
  plat::set_cursor(plat::Cursor::arrow);
}

}  // namespace

int PrinterLinesPerPage(plat::Hdc printer, int line_height) {
  plat::Size page;
  if (line_height <= 0 || plat::printer_physical_page_size(printer, page) <= 0)
    return 0;
  // For example, a page 6600 units high with 60-unit lines gives 110 - 14 = 96 lines.
  return page.cy / line_height - 14;
}

bool PrintPages(plat::Hdc printer, int lines_per_page) {
  InquiryState& s = inquiry();
  bool ok = true;
  // Starting above any page length makes the first line draw the first heading.
  int row = 999;
  s.page_number = 1;
  for (int index = 0; index < s.line_count; ++index) {
    if (row > lines_per_page) {
      if (s.page_number != 1)
        ok = plat::new_frame(printer) > 0 && ok;
      DrawHeading(printer);
      row = 1;
    }
    ListingLine line;
    s.listing.Read(index, line);
    const std::string text = Padded(s.print_prefix + line.text);
    // Line rows start one line below the heading: row 1 is at heading_height + line_height.
    ok = plat::text_out(printer, 1, row * s.line_height + s.heading_height, text) && ok;
    ++row;
  }
  return plat::new_frame(printer) > 0 && ok;
}

void PrintListing(plat::Hwnd owner) {
  InquiryState& s = inquiry();
  s.printing = true;
  plat::set_cursor(plat::Cursor::wait);
  Printer printer = OpenDefaultPrinter();
  if (!printer.named) {
    EndPrinting(s);
    return;
  }
  bool ok = printer.dc != 0;
  if (ok) {
    // PostScript devices get a five-space left margin on every printed line.
    s.print_prefix = printer.device.postscript() ? "     " : "";
    const plat::TextMetrics tm = plat::get_text_metrics(printer.dc);
    s.line_height = tm.height + tm.external_leading;
    const int lines_per_page = PrinterLinesPerPage(printer.dc, s.line_height);
    ok = plat::start_doc(printer.dc, report_title()) > 0;
    if (ok) {
      ok = PrintPages(printer.dc, lines_per_page);
      // The document is ended even when a page or line failed.
      ok = plat::end_doc(printer.dc) > 0 && ok;
    }
  }
  ClosePrinter(printer);
  EndPrinting(s);
  if (!ok)
    ReportPrintFailure(owner, printer.device);
}

}  // namespace vantrel
