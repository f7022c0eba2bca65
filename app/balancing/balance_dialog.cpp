#include "balancing/balance_dialog.h"

#include <optional>

#include "balancing/balancing_run.h"
#include "balancing/open_items.h"
#include "balancing/report_lines.h"
#include "core/dialog_frame.h"
#include "core/printer.h"
#include "core/state.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace balance_dlg;

// There is at most one bank balance window: its walk and whether Process
// prints (Display unticked) or displays.
OpenItemWalk g_walk;
bool g_print = false;

DialogFrame& Frame() {
  // The status line keeps the default colours: this window never writes it.
  static DialogFrame frame(
      {WindowKind::bank_balance, "BALANCING", nullptr, 0, ControlWriteBack::none, {}, {}});
  return frame;
}

void Init(plat::Hwnd d) {
  g_walk.Open(ChecksBaseName());
  plat::edit_limit_text(plat::get_dlg_item(d, kBalance), kBalanceChars);
  plat::check_dlg_button(d, kDisplay, true);
  g_print = false;
  FocusItem(d, kBalance);
}

void ToggleDisplay(plat::Hwnd d) {
  const bool display = !plat::is_dlg_button_checked(d, kDisplay);
  plat::check_dlg_button(d, kDisplay, display);
  g_print = !display;
}

// The printer of the profile with its document started, or nullopt when
// the summary is to be displayed: no printer named, or one that cannot be
// opened (which is told, so the user knows why nothing was printed).
std::optional<Printer> StartReport(plat::Hwnd d) {
  Printer printer = OpenDefaultPrinter();
  if (!printer.named)
    return std::nullopt;
  if (!printer.dc || plat::start_doc(printer.dc, kBalancingDocument) <= 0) {
    ReportPrintFailure(d, printer.device);
    ClosePrinter(printer);
    return std::nullopt;
  }
  return printer;
}

void PrintReport(plat::Hwnd d, Printer& printer, double bank_balance) {
  BalancingRun run(PrinterReportDevice(printer.dc), state().current_date, bank_balance);
  run.TakeOpenItems(g_walk);
  run.DrawSummary(state().account.balance);
  plat::new_frame(printer.dc);
  const bool written = plat::end_doc(printer.dc) > 0;
  ClosePrinter(printer);
  if (!written)
    ReportPrintFailure(d, printer.device);
}

// Draws the summary over the main window's client area and keeps it there
// until the main window is next invalidated. It is drawn in the fixed-pitch
// font, so its amounts stand in one column. The focus stays in this window:
// the main window repaints its balance line over the whole client area
// whenever it is activated, which would wipe the summary at once.
void DisplaySummary(plat::Hwnd d, double bank_balance) {
  const plat::Hwnd main = state().main_window;
  const plat::Hdc dc = plat::get_dc(main);
  const plat::Hfont previous = plat::select_font(
      dc, static_cast<plat::Hfont>(plat::get_stock_object(plat::StockObject::system_fixed_font)));
  BalancingRun run(WindowReportDevice(dc), state().current_date, bank_balance);
  run.TakeOpenItems(g_walk);
  run.DrawSummary(state().account.balance);
  plat::select_font(dc, previous);
  plat::release_dc(main, dc);
  FocusItem(d, kBalance);
  plat::validate_rect(main, nullptr);
}

void Process(plat::Hwnd d) {
  // A balance that is not one number ("1609,50") is refused before anything
  // is drawn or printed: balancing the number it begins with would report a
  // discrepancy that is not there.
  const std::optional<double> bank_balance =
      ReadStatementBalance(plat::get_dlg_item_text(d, kBalance));
  if (!bank_balance) {
    Frame().SetStatus(kBalanceNotNumeric);
    const plat::Hwnd field = plat::get_dlg_item(d, kBalance);
    plat::set_focus(field);
    plat::edit_set_sel(field, 0, -1);
    return;
  }
  Frame().SetStatus("");
  const plat::Cursor previous = plat::set_cursor(plat::Cursor::wait);
  std::optional<Printer> printer;
  if (g_print)
    printer = StartReport(d);
  // Without a printer the summary is displayed; the box stays unticked.
  g_print = printer.has_value();
  if (printer)
    PrintReport(d, *printer, *bank_balance);
  else
    DisplaySummary(d, *bank_balance);
  plat::set_cursor(previous);
}

}  // namespace

plat::LResult BALANCEWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  if (m == plat::msg::close || m == plat::msg::destroy)
    g_walk.Close();
  plat::LResult result = 0;
  if (Frame().Handle(d, m, w, l, result)) {
    // Closing takes a displayed summary off the main window and repaints
    // its balance line.
    if (m == plat::msg::close && state().main_window)
      plat::invalidate_rect(state().main_window, nullptr, true);
    return result;
  }
  switch (m) {
    case plat::msg::init_dialog:
      Init(d);
      return 0;
    case plat::msg::command:
      switch (plat::loword(w)) {
        case kProcess:
          Process(d);
          return 1;
        case kDisplay:
          ToggleDisplay(d);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

plat::Hwnd CreateBalanceWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kBalanceTemplateName, &BalanceTemplate, owner, BALANCEWNDPROC);
}

}  // namespace vantrel
