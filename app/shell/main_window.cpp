/*
 * Registers and creates the main window and routes its messages. A paint draws the balance line,
 * and moves, resizes, activation, keys and commands invalidate the client area so that it
 * repaints. Keys, menu commands and the two added system-menu items first call ForgetCommandLines,
 * so the kept progress lines go at the user's next action. Closing is refused with the shut-down
 * message while any modeless window is open; otherwise a close message posts the quit message that
 * ends the message loop.
 */
#include "shell/main_window.h"

#include <string>

#include "core/about_box.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "platform/drawing.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/install_paths.h"
#include "shell/main_window_impl.h"

namespace vantrel {
namespace {

void AddSystemMenuItems(plat::Hwnd h) {
  const plat::Hmenu sys = plat::get_system_menu(h);
  plat::append_menu(sys, plat::mf::separator, 0, "");
  plat::append_menu(sys, plat::mf::none, cmd::about, "A&bout Checkbook...");
  plat::append_menu(sys, plat::mf::none, cmd::new_features, "&New Features...");
}

void Close(plat::Hwnd h) {
  if (AnyWindowOpen()) {
    ShowShutDownMessage(h);
    return;
  }
  plat::post_quit_message(0);
}

plat::LResult SystemCommand(plat::Hwnd h, plat::WParam w, plat::LParam l) {
  // Only the two added items count as the user's next action here; other system commands, such as
  // moving or sizing, keep the command lines.
  if (w == cmd::about || w == cmd::new_features)
    ForgetCommandLines();
  switch (w) {
    case cmd::about:
      RunAboutBox(h);
      plat::invalidate_rect(h, nullptr, true);
      return 0;
    case cmd::new_features:
      plat::help_key(h, kHelpFile, kWhatsNewKey);
      return 0;
    default:
      break;
  }
  // Compares only the command's kind. Values that differ only in the low four bits, such as 0xF012
  // and 0xF010, both count as kind 0xF010, while the two added items are compared whole above.
  const plat::WParam kind = w & 0xFFF0;
  if (kind == plat::sys_cmd::close && AnyWindowOpen()) {
    ShowShutDownMessage(h);
    return 0;
  }
  const plat::LResult r = plat::def_window_proc(h, plat::msg::sys_command, w, l);
  if (kind == plat::sys_cmd::maximize || kind == plat::sys_cmd::minimize ||
      kind == plat::sys_cmd::move || kind == plat::sys_cmd::size) {
    plat::invalidate_rect(h, nullptr, true);
  }
  return r;
}

}  // namespace

bool RegisterMainClass() {
  // A class is registered once per process: a later call returns true without registering again,
  // and a failed registration is tried again on the next call.
  static bool registered = false;
  if (registered)
    return true;
  RegisterProgramResources();
  plat::WindowClass cls;
  cls.name = kMainClassName;
  cls.proc = MAINWNDPROC;
  cls.background =
      static_cast<plat::Hbrush>(plat::get_stock_object(plat::StockObject::white_brush));
  cls.icon_path = ProgramIconPath();
  cls.menu_name = kMainMenuName;
  registered = plat::register_class(cls);
  return registered;
}

plat::Hwnd CreateMainWindow() {
  return plat::create_window(kMainClassName, kFirstTitle,
                             plat::ws::overlapped_window | plat::ws::vscroll, 30, 30,
                             plat::use_default, plat::use_default);
}

void ShowShutDownMessage(plat::Hwnd main) {
  plat::message_box(main, kShutDownText, "Error", plat::mb::ok | plat::mb::icon_stop);
}

plat::LResult MAINWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  switch (m) {
    case plat::msg::create:
      AddSystemMenuItems(h);
      return 0;
    case plat::msg::paint:
      PaintBalanceLine(h);
      return 0;
    case plat::msg::move:
    case plat::msg::size:
      plat::invalidate_rect(h, nullptr, true);
      return 0;
    // Redraws only when the window becomes active, not when it loses activation.
    case plat::msg::activate:
      if (plat::loword(w) != plat::activation::inactive)
        plat::invalidate_rect(h, nullptr, true);
      return 0;
    case plat::msg::close:
      Close(h);
      return 0;
    case plat::msg::key_down:
      // A key in the main window is the user's next action after a command.
      ForgetCommandLines();
      plat::invalidate_rect(h, nullptr, true);
      return plat::def_window_proc(h, m, w, l);
    case plat::msg::command:
      ForgetCommandLines();
      RunCommand(h, plat::loword(w));
      plat::invalidate_rect(h, nullptr, true);
      return 0;
    case plat::msg::sys_command:
      return SystemCommand(h, w, l);
    default:
      return plat::def_window_proc(h, m, w, l);
  }
}

}  // namespace vantrel
