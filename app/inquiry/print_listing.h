// Printing the listing shown on the default printer.
#pragma once

#include "platform/types.h"

namespace vantrel {

// Lines per page of a printer DC: its page height over its line height
// (font height and external leading), less 14 lines of margin and heading.
int PrinterLinesPerPage(plat::Hdc printer, int line_height);

// Prints every line of the listing file on a printer DC whose document is
// started, `lines_per_page` lines under each page's heading, and ends the
// last page. Returns false when the printer refused a page or a line.
bool PrintPages(plat::Hdc printer, int lines_per_page);

// Command 920: prints the whole listing with its headings and page numbers
// on the default printer. With no printer named nothing happens; an output
// that cannot be written is reported in a message box owned by `owner`.
void PrintListing(plat::Hwnd owner);

}  // namespace vantrel
