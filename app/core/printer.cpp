#include "core/printer.h"

#include <cctype>
#include <filesystem>

#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/profile.h"

namespace vantrel {
namespace {

// The profile entry is read into a buffer of 81 characters.
constexpr std::size_t kDeviceEntryMax = 80;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Takes the text up to the next comma (or the end) and moves past the comma.
std::string TakeField(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  std::string field(rest.substr(0, comma));
  rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  return field;
}

}  // namespace

bool PrinterDevice::postscript() const {
  return Upper(driver) == "PSCRIPT";
}

bool PrinterDevice::writes_file() const {
  const std::string d = Upper(driver);
  return d == "PDF" || d == "PSCRIPT";
}

PrinterDevice ParseDeviceEntry(std::string_view entry) {
  PrinterDevice p;
  p.device = TakeField(entry);
  p.driver = TakeField(entry);
  p.port = TakeField(entry);
  // Capitalised only for the test: a file path keeps its case.
  if (Upper(p.port) == "NONE")
    p.port = "LPT1:";
  return p;
}

Printer OpenDefaultPrinter() {
  std::string entry = plat::get_profile_string("windows", "device", "");
  if (entry.size() > kDeviceEntryMax)
    entry.resize(kDeviceEntryMax);
  Printer p;
  if (entry.empty())
    return p;
  p.named = true;
  p.device = ParseDeviceEntry(entry);
  p.dc = plat::create_printer_dc(p.device.driver, p.device.device, p.device.port);
  return p;
}

void ClosePrinter(Printer& printer) {
  if (printer.dc)
    plat::delete_dc(printer.dc);
  printer.dc = 0;
}

namespace {

// The output file as the user finds it: a relative port lies in the working
// directory, the data directory.
std::string OutputFileName(const std::string& port) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(port, ec);
  return ec ? port : absolute.lexically_normal().string();
}

}  // namespace

std::string PrintFailureText(const PrinterDevice& device) {
  if (device.writes_file()) {
    if (device.port.empty())
      return "No output file is given for the printer \"" + device.device + "\"";
    return "Cannot write the printed report to " + OutputFileName(device.port);
  }
  if (device.device.empty())
    return "Cannot print on the system's default printer";
  return "Cannot print on the printer \"" + device.device + "\"";
}

void ReportPrintFailure(plat::Hwnd owner, const PrinterDevice& device) {
  plat::message_box(owner, PrintFailureText(device), "Print",
                    plat::mb::ok | plat::mb::icon_exclamation);
}

}  // namespace vantrel
