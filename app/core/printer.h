// The default printer: the profile's "device" entry of section [windows],
// "name,driver,port", turned into a printer device context of the layer.
//
// Window-free: the inquiry window's listings and the balancing report both
// print through it. A typical print:
//
//   Printer p = OpenDefaultPrinter();
//   if (!p.named) return;                       // no printer: print nothing
//   if (!p.dc || plat::start_doc(p.dc, title) <= 0) {
//     ReportPrintFailure(owner, p.device);      // says which file or queue
//     ClosePrinter(p);
//     return;
//   }
//   ... draw pages, plat::new_frame ...
//   const bool written = plat::end_doc(p.dc) > 0;
//   ClosePrinter(p);
//   if (!written) ReportPrintFailure(owner, p.device);
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace vantrel {

// The three fields of a device entry. Drivers "PDF" and "PSCRIPT" (any case)
// write a file named by the port; any other driver prints through the system
// queue named by the device name.
struct PrinterDevice {
  std::string device;
  std::string driver;
  std::string port;

  // True for the PostScript driver: its printed lines carry a prefix.
  bool postscript() const;
  // True when the port names an output file (PDF and PostScript drivers).
  bool writes_file() const;
};

// Splits an entry at its commas: each field runs to the next comma or the
// end (a missing field is empty). The port "NONE" in any case becomes "LPT1:".
PrinterDevice ParseDeviceEntry(std::string_view entry);

struct Printer {
  bool named = false;  // the profile names a printer
  plat::Hdc dc = 0;    // 0 when none is named or the driver cannot be set up
  PrinterDevice device;
};

// Reads the profile entry (at most 80 characters) and creates the printer
// device context for it. Nothing is written until a document is started.
Printer OpenDefaultPrinter();
// Deletes the device context (an unfinished document is ended).
void ClosePrinter(Printer& printer);

// The message shown when printing cannot be written: names the output file
// for the file drivers, the queue otherwise.
std::string PrintFailureText(const PrinterDevice& device);
// Shows that message in a message box owned by `owner`.
void ReportPrintFailure(plat::Hwnd owner, const PrinterDevice& device);

}  // namespace vantrel
