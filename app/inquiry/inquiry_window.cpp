/*
 * Runs the inquiry mode. EnterInquiryMode swaps in INQWNDPROC, loads the accelerators and posts
 * kInquiryInit, so Initialise runs inside the mode's own message loop. Initialise opens the data
 * sets, puts in the menu, font and brush, and creates an empty listing file. A select command runs
 * RunSelection into that file, reopens it for reading and repaints. Scroll commands become vscroll
 * messages, and closing runs Leave, which frees what Initialise took, restores the main menu and
 * posts quit. That ends the loop, so EnterInquiryMode puts back the old procedure. All shared
 * state lives in inquiry().
 */
#include "inquiry/inquiry_window.h"

#include <filesystem>

#include "core/about_box.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/store_io.h"
#include "inquiry/inquiry_resources.h"
#include "inquiry/inquiry_state.h"
#include "inquiry/listing_view.h"
#include "inquiry/print_listing.h"
#include "inquiry/retrieval.h"
#include "platform/drawing.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "resources/resources.h"

namespace vantrel {
namespace {

// The listing font: the platform's fixed-pitch face at the desktop's
// legible size, so 80 columns and the rows read well.
plat::FontSpec ListingFont() {
  plat::FontSpec f;
  f.height = 8;
  f.fixed_pitch = true;
  return f;
}

// Print and copy stay grayed while no listing is shown; Command also ignores them when line_count
// is 0.
void EnableListingCommands(bool enable) {
  const std::uint32_t flags = enable ? plat::mf::none : plat::mf::grayed | plat::mf::disabled;
  plat::enable_menu_item(inquiry().menu, inq_cmd::print, flags);
  plat::enable_menu_item(inquiry().menu, inq_cmd::copy, flags);
}

void ReportListingFailure(plat::Hwnd h, const char* what) {
  plat::message_box(h, std::string(what) + " the listing file " + inquiry().listing.path(),
                    kListingCaption, plat::mb::ok | plat::mb::icon_exclamation);
}

void Initialise(plat::Hwnd h) {
  ProgramState& st = state();
  InquiryState& s = inquiry();
  // A data set that does not open gives empty listings: each selection's
  // first read fails with the store's status and ends its walk there.
  (void)OpenDataSet(st.checks_handle, ChecksBaseName());
  (void)OpenDataSet(st.payees_handle, PayeesBaseName());
  s.menu = plat::load_menu(kInquiryMenuName);
  EnableListingCommands(false);
  // set_menu returns the main window's menu, which Leave puts back.
  s.main_menu = plat::set_menu(h, s.menu);
  s.font = plat::create_font(ListingFont());
  s.dc = plat::get_dc(h);
  s.brush = plat::create_solid_brush(plat::get_sys_color(plat::SysColor::window));
  // The objects selected out are kept so Leave can select them back before deleting the new ones.
  s.previous_brush = plat::select_brush(s.dc, s.brush);
  s.previous_font = plat::select_font(s.dc, s.font);
  plat::set_bk_mode(s.dc, plat::BkMode::transparent);
  // Row spacing on screen comes from this device's text metrics.
  s.line_height = plat::get_text_metrics(s.dc).height;
  // Screen headings use no prefix.
  s.print_prefix.clear();
  // A listing left behind by an earlier run that ended abnormally goes now.
  s.listing.set_path(ListingFilePath());
  s.listing.Remove();
  // The file is created empty and closed at once; a failure is reported but does not stop the
  // mode.
  if (!s.listing.Create())
    ReportListingFailure(h, "Cannot create");
  s.listing.Close();
  s.line_count = 0;
  s.top_line = 0;
}

void ClearClientArea() {
  InquiryState& s = inquiry();
  // Re-reading the client rectangle also undoes the top offset a drawn heading added.
  s.client = plat::get_client_rect(s.window);
  plat::fill_rect(s.dc, s.client, s.brush);
}

void Select(plat::Hwnd h, int command) {
  InquiryState& s = inquiry();
  // Any open listing is closed before the selection writes it anew.
  s.listing.Close();
  ClearClientArea();
  plat::set_cursor(plat::Cursor::wait);
  s.line_count = 0;
  EnableListingCommands(false);
  plat::set_text_color(s.dc, 0);
  plat::text_out(s.dc, 10, 10, RetrievingText(command));
  const SelectionResult result = RunSelection(command, s.listing);
  plat::set_cursor(plat::Cursor::arrow);
  // On no memory, line_count stays 0 and the commands stay disabled, so no listing is shown.
  if (result == SelectionResult::no_memory) {
    plat::message_box(h, kNoMemoryText, kNoMemoryCaption, plat::mb::ok);
    return;
  }
  if (result == SelectionResult::file_failed || !s.listing.OpenForReading()) {
    // If no line was written the file could not be created; otherwise writing failed partway.
    ReportListingFailure(h, s.listing.lines_written() == 0 ? "Cannot create" : "Cannot write");
    ClearClientArea();
    return;
  }
  // The kind is set only on success, so headings match the listing actually shown.
  s.listing_kind = ListingKindOf(command);
  s.line_count = s.listing.lines_written();
  plat::text_out(s.dc, 10, 10, "Data retrieval completed...");
  RepaintListing(0);
  EnableListingCommands(true);
}

void Leave(plat::Hwnd h) {
  ProgramState& st = state();
  InquiryState& s = inquiry();
  // Release follows the reverse order of Initialise: objects are selected back before they are
  // deleted, and the main menu is restored before the inquiry menu is destroyed.
  CloseAfterUse(st.checks_handle);
  CloseAfterUse(st.payees_handle);
  ClearClientArea();
  plat::set_scroll_pos(h, 0, true);
  plat::select_brush(s.dc, s.previous_brush);
  plat::select_font(s.dc, s.previous_font);
  plat::delete_object(s.brush);
  plat::delete_object(s.font);
  plat::release_dc(h, s.dc);
  s.dc = 0;
  // The main window's own menu comes back as it was, its check marks kept.
  plat::set_menu(h, s.main_menu);
  plat::destroy_menu(s.menu);
  s.menu = 0;
  s.listing.Remove();
  s.line_count = 0;
  // Posting quit ends the loop in EnterInquiryMode, which then restores the window procedure.
  plat::post_quit_message(0);
}

plat::LResult Command(plat::Hwnd h, int id) {
  // Keyboard commands map to scroll codes, so keys and the scroll bar both go through
  // ScrollListing.
  static const struct {
    int id;
    plat::WParam code;
  } scrolls[] = {
      {inq_cmd::page_up, plat::scroll::page_up}, {inq_cmd::page_down, plat::scroll::page_down},
      {inq_cmd::home, plat::scroll::top},        {inq_cmd::end, plat::scroll::bottom},
      {inq_cmd::line_up, plat::scroll::line_up}, {inq_cmd::line_down, plat::scroll::line_down}};
  for (const auto& s : scrolls) {
    if (s.id == id) {
      plat::post_message(h, plat::msg::vscroll, s.code, 0);
      return 0;
    }
  }
  if (IsSelectCommand(id)) {
    Select(h, id);
  } else if (id == inq_cmd::exit) {
    // Closing goes through the close message so Leave runs the same way as when the window is
    // closed.
    plat::post_message(h, plat::msg::close, 1, 0);
  } else if (id == inq_cmd::help) {
    plat::help_key(h, kHelpFile, kInquiriesHelpKey);
  } else if (id == inq_cmd::print && inquiry().line_count > 0) {
    PrintListing(h);
  } else if (id == inq_cmd::copy && inquiry().line_count > 0) {
    CopyRowsToClipboard();
  }
  return 0;
}

plat::LResult SystemCommand(plat::Hwnd h, plat::WParam w, plat::LParam l) {
  if (w == static_cast<plat::WParam>(cmd::about)) {
    RunAboutBox(h);
  } else if (w == static_cast<plat::WParam>(cmd::new_features)) {
    plat::help_key(h, kHelpFile, kWhatsNewKey);
  } else {
    return plat::def_window_proc(h, plat::msg::sys_command, w, l);
  }
  // After the about box or help, the whole window is invalidated so the listing is drawn again.
  plat::invalidate_rect(h, nullptr, true);
  return 0;
}

// Paint, size and click activation redraw a listing shown; without one the
// layer's default handling answers.
plat::LResult Redraw(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  if (inquiry().line_count < 1)
    return plat::def_window_proc(h, m, w, l);
  RepaintListing(inquiry().top_line);
  plat::validate_rect(h, nullptr);
  return 0;
}

}  // namespace

std::string ListingFilePath() {
  std::error_code ec;
  const auto dir = std::filesystem::current_path(ec);
  // If the working directory cannot be read, the bare relative name is used.
  return ec ? std::string(kListingFileName) : (dir / kListingFileName).string();
}

plat::LResult INQWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  switch (m) {
    case kInquiryInit:
      Initialise(h);
      // The init message answers 1.
      return 1;
    case plat::msg::command:
      return Command(h, plat::loword(w));
    case plat::msg::vscroll:
      ScrollListing(w, plat::loword(static_cast<plat::WParam>(l)));
      return 0;
    case plat::msg::paint:
    case plat::msg::size:
      return Redraw(h, m, w, l);
    case plat::msg::activate:
      // Only activation by a click redraws the listing; other activations get default handling.
      if (plat::loword(w) == plat::activation::click_active)
        return Redraw(h, m, w, l);
      return plat::def_window_proc(h, m, w, l);
    case plat::msg::sys_command:
      return SystemCommand(h, w, l);
    case plat::msg::close:
      Leave(h);
      return 0;
    default:
      return plat::def_window_proc(h, m, w, l);
  }
}

void EnterInquiryMode(plat::Hwnd main) {
  // Resources must be registered before the menu and accelerators are loaded by name.
  RegisterInquiryResources();
  InquiryState& s = inquiry();
  s.window = main;
  // The previous procedure is kept and restored once the loop ends.
  const plat::WndProc previous = plat::set_window_proc(main, INQWNDPROC);
  s.accel = plat::load_accelerators(kInquiryAccName);
  plat::set_focus(main);
  s.line_count = 0;
  // Posted rather than called, so Initialise runs from inside the loop below.
  plat::post_message(main, kInquiryInit, 0, 0);
  plat::Message m;
  while (plat::get_message(m)) {
    // A message taken as an accelerator is neither translated nor dispatched again.
    if (!plat::translate_accelerator(main, s.accel, m)) {
      plat::translate_message(m);
      plat::dispatch_message(m);
    }
  }
  plat::destroy_accelerators(s.accel);
  s.accel = 0;
  plat::set_window_proc(main, previous);
  plat::invalidate_rect(main, nullptr, true);
}

void RunInquiry(plat::Hwnd main_window) {
  EnterInquiryMode(main_window);
}

}  // namespace vantrel
