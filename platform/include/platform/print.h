// Printer device contexts and the page escapes.
//
// A printer DC works in device units of 300 per inch on US Letter paper
// (8.5 x 11 inches, 2550 x 3300 units). It prints in its own fixed-pitch
// face, 40 units high (9.6 points), on lines 50 units apart, 24 units per
// character; get_text_metrics and get_text_extent report exactly that, and
// fonts selected into a printer DC are ignored. Colours and fills are not
// printed.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

inline constexpr int printer_dpi = 300;

// Creates a printer DC from the three fields of a profile device entry
// ("name,driver,port"). Drivers, compared without case:
//   "PDF"     - writes a PDF file; the port is the output file path;
//   "PSCRIPT" - writes a PostScript file; the port is the output file path;
//   any other - prints through the system's print queue named by the device
//               name (the port is ignored; an empty name uses the default queue).
// Returns 0 when the driver cannot be set up (no output path, no such queue).
Hdc create_printer_dc(std::string_view driver, std::string_view device, std::string_view port);
// Ends an unfinished document and frees the DC.
bool delete_dc(Hdc hdc);

// The page escapes; each returns a positive value on success, 0 or less on
// failure (not a printer DC, no document started, the output cannot be written).
int printer_physical_page_size(Hdc hdc, Size& out);
// Starts the document; nothing is written until the first page ends.
int start_doc(Hdc hdc, std::string_view document_name);
// Ends the current page; the next drawing starts a new one. A page with no
// drawing still counts as a page.
int new_frame(Hdc hdc);
// Ends the document (a page drawn on since the last new_frame is ended too)
// and closes the output.
int end_doc(Hdc hdc);
// Pages ended so far in the current (or last) document.
int printer_page_count(Hdc hdc);

}  // namespace plat
