/*
 * Implements the behaviour shared by the modeless dialogs: a DialogFrame built from one
 * DialogConvention answers the messages common to all of them and passes the rest on to the
 * dialog. Init opens the data sets named by the convention's bits and records the ones that opened
 * in opened_, so CloseDataSets releases only those. Close writes the control record back when the
 * convention asks, frees the status-line brush, and clears the window slot's open flag. Destroyed
 * then picks the window to raise. SetStatus reaches the window only once Init has set hwnd_.
 */
#include "core/dialog_frame.h"

#include <utility>

#include "core/register.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "resources/resources.h"

namespace vantrel {
namespace {

// Ties a data_set bit to the ProgramState member holding its handle and to the function giving its
// base name, so opening and closing walk the same table.
struct OpenSpec {
  unsigned bit;
  StoreHandle ProgramState::*handle;
  std::string (*base)();
};

// A function is needed here because the table stores function pointers and the accounts name is a
// constant.
std::string AccountsBase() {
  return kAccountsName;
}

const OpenSpec kOpenSpecs[] = {
    {data_set::accounts, &ProgramState::accounts_handle, &AccountsBase},
    {data_set::checks, &ProgramState::checks_handle, &ChecksBaseName},
    {data_set::categories, &ProgramState::categories_handle, &CategoriesBaseName},
    {data_set::payees, &ProgramState::payees_handle, &PayeesBaseName},
    {data_set::automatic, &ProgramState::automatic_handle, &AutomaticBaseName},
};

bool IsActivation(plat::WParam w) {
  return plat::loword(w) != plat::activation::inactive;
}

}  // namespace

DialogFrame::DialogFrame(DialogConvention convention) : convention_(std::move(convention)) {}

bool DialogFrame::Handle(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l,
                         plat::LResult& result) {
  result = 0;
  switch (m) {
    case plat::msg::init_dialog:
      Init(dialog);
      return false;
    case plat::msg::ctl_color:
      // A result of 0 means the control is not in the coloured list, so the message is reported as
      // unhandled.
      result = ColourControl(w, l);
      return result != 0;
    case plat::msg::move:
    case plat::msg::size:
    case plat::msg::activate:
    case plat::msg::show_window:
      FocusStep(dialog, m, w);
      return false;
    case plat::msg::command:
      // Only the help command is taken here; every other command returns false and goes to the
      // dialog's own handling.
      if (plat::loword(w) != kHelpCommandId)
        return false;
      plat::help_key(state().main_window, kHelpFile, convention_.help_key);
      result = 1;
      return true;
    case plat::msg::close:
      Close(dialog);
      result = 1;
      return true;
    case plat::msg::destroy:
      Destroyed(dialog);
      return false;
    default:
      return false;
  }
}

plat::LResult DialogFrame::Dispatch(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l,
                                    const DialogHooks& hooks) {
  plat::LResult result = 0;
  if (Handle(dialog, m, w, l, result))
    return result;
  switch (m) {
    case plat::msg::init_dialog:
      // Handle has already done the shared part of init_dialog before returning false, so
      // hooks.init finds the data sets open.
      hooks.init(dialog);
      // Posting rather than sending lets the click run after init_dialog has been answered and the
      // window is set up.
      if (hooks.first_click != 0) {
        plat::post_message(
            dialog, plat::msg::command,
            plat::make_long(static_cast<std::uint16_t>(hooks.first_click), plat::notify::clicked),
            0);
      }
      return hooks.init_answer;
    case plat::msg::command:
      return hooks.command(dialog, plat::loword(w), plat::hiword(w));
    default:
      return 0;
  }
}

void DialogFrame::Init(plat::Hwnd dialog) {
  hwnd_ = dialog;
  OpenDataSets();
  SetStatus("");
  RegisterProgramResources();
  // The menu bar takes its height from the window, so the window grows by
  // what the bar took and the controls keep their room.
  const int client_before = plat::get_client_rect(dialog).height();
  plat::set_menu(dialog, plat::load_menu(kSubHelpMenuName));
  const int taken = client_before - plat::get_client_rect(dialog).height();
  const plat::Rect r = plat::get_window_rect(dialog);
  // When attaching the menu shrank the client area by nothing measurable, the system's menu height
  // is used as the growth instead.
  const int grow = taken > 0 ? taken : plat::get_system_metric(plat::Metric::menu_height);
  plat::move_window(dialog, r.left, r.top, r.width(), r.height() + grow);
}

void DialogFrame::SetStatus(std::string_view text) {
  status_ = std::string(text);
  // Before Init or after Destroyed, hwnd_ is 0 and the text is only kept in status_.
  if (hwnd_)
    plat::set_dlg_item_text(hwnd_, kStatusLineId, status_);
}

void DialogFrame::ShowCancelText() {
  if (convention_.cancel_text)
    SetStatus(convention_.cancel_text);
}

void DialogFrame::RefreshBalanceLine() {
  if (state().main_window)
    plat::invalidate_rect(state().main_window, nullptr, true);
}

plat::LResult DialogFrame::ColourControl(plat::WParam hdc, plat::LParam control) {
  const int id = plat::get_dlg_ctrl_id(static_cast<plat::Hwnd>(control));
  for (const ColouredControl& c : convention_.coloured) {
    if (c.id != id)
      continue;
    const plat::Color window = plat::get_sys_color(plat::SysColor::window);
    plat::set_text_color(hdc, c.text);
    plat::set_bk_color(hdc, window);
    // One brush is created the first time it is needed and reused for every later colouring until
    // Close deletes it.
    if (!brush_)
      brush_ = plat::create_solid_brush(window);
    return static_cast<plat::LResult>(brush_);
  }
  return 0;
}

// Activation and show only refocus when they bring the dialog up, and move
// and size only while it is the active window, so two open dialogs never
// take the focus from each other.
void DialogFrame::FocusStep(plat::Hwnd dialog, plat::Msg m, plat::WParam w) {
  if (!convention_.focus_step)
    return;
  if (m == plat::msg::activate && !IsActivation(w))
    return;
  if (m == plat::msg::show_window && w == 0)
    return;
  if ((m == plat::msg::move || m == plat::msg::size) && plat::get_active_window() != dialog)
    return;
  convention_.focus_step(dialog);
}

void DialogFrame::Close(plat::Hwnd dialog) {
  if (convention_.write_back != ControlWriteBack::none)
    WriteControlRecord();
  CloseDataSets();
  if (brush_)
    plat::delete_object(brush_);
  // Resetting to 0 makes a later ColourControl create a new brush rather than return the deleted
  // one.
  brush_ = 0;
  plat::destroy_window(dialog);
  window_slot(convention_.kind).open = false;
}

void DialogFrame::Destroyed(plat::Hwnd dialog) {
  const plat::Hwnd main = state().main_window;
  plat::Hwnd next = plat::get_next_window(dialog);
  // If the next window is missing, is the dialog itself, or is hidden, the main window is raised
  // instead.
  if (!next || next == dialog || !plat::is_window_visible(next))
    next = main;
  if (next)
    plat::bring_window_to_top(next);
  WindowSlot& slot = window_slot(convention_.kind);
  // The slot is cleared only while it still holds this dialog, so a slot that already names
  // another window is left as it is.
  if (slot.hwnd == dialog)
    slot.hwnd = 0;
  hwnd_ = 0;
}

void DialogFrame::OpenDataSets() {
  ProgramState& st = state();
  opened_ = 0;
  for (const OpenSpec& spec : kOpenSpecs) {
    if (!(convention_.data_sets & spec.bit))
      continue;
    // A failed open is not reported here: the store calls that follow fail
    // with their own status, which the dialog shows where it matters.
    if (OpenDataSet(st.*spec.handle, spec.base()) == ISAM_OK)
      opened_ |= spec.bit;
  }
}

void DialogFrame::CloseDataSets() {
  ProgramState& st = state();
  for (const OpenSpec& spec : kOpenSpecs) {
    // Only data sets this frame opened successfully are closed; a failed open left its bit clear.
    if (opened_ & spec.bit)
      CloseAfterUse(st.*spec.handle);
  }
  opened_ = 0;
}

// The last write of the balance and counters; one that fails is told rather
// than lost without a word.
void DialogFrame::WriteControlRecord() {
  // Close only calls this when write_back is not none, so every value other than all_counters maps
  // to balance_and_counter.
  const WriteBack which = convention_.write_back == ControlWriteBack::all_counters
                              ? WriteBack::all_counters
                              : WriteBack::balance_and_counter;
  const Status s = SaveCounters(which);
  if (s != ISAM_OK) {
    plat::message_box(
        state().main_window,
        "The balance and counters could not be saved in the control record: " + StatusText(s),
        "Error", plat::mb::ok | plat::mb::icon_stop);
  }
}

}  // namespace vantrel
