/*
 * Drives a run: StartUp builds and shows the main window and loads account "0" with its control
 * record and counters, RunMessageLoop serves messages until the quit message, and ShutDown closes
 * help and destroys the window. A register that cannot be loaded does not stop start-up; its file
 * name is kept in unusable_register and counter skipping is left out. An unusable account data set
 * ends start-up with the window destroyed and exit code 1, while a failed registration or window
 * creation ends it with code 0.
 */
#include "shell/startup.h"

#include "core/control_record.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/account_setup.h"
#include "masters/pending_dialog.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/main_window.h"
#include "shell/main_window_impl.h"
#include "transactions/entry_fields.h"

namespace vantrel {

void SkipTakenCounterNumbersOnLoad() {
  ProgramState& st = state();
  if (!st.unusable_register.empty())
    return;
  if (OpenDataSet(st.checks_handle, ChecksBaseName()) != ISAM_OK)
    return;  // the entry windows find the register unopened and say so
  trans::SkipTakenCounterNumbers();
  CloseAfterUse(st.checks_handle);
}

StartResult StartUp(plat::Show show) {
  ProgramState& st = state();
  // Zeroed first, because the window is shown and painted before the account is loaded below.
  st.account.balance = 0.0;
  st.account.item_counter = 0;
  if (!RegisterMainClass())
    return {};
  const plat::Hwnd main = CreateMainWindow();
  if (!main)
    return {};
  st.main_window = main;
  plat::show_window(main, show);
  plat::update_window(main);
  st.current_date = SystemCurrentDate();
  plat::set_cursor(plat::Cursor::wait);

  const ProgressSink progress = WindowProgress(main);
  if (LoadAccount("0", progress, main) == Outcome::unusable) {
    // Without the account data set there is no account to work on.
    plat::set_cursor(plat::Cursor::arrow);
    plat::destroy_window(main);
    st.main_window = 0;
    return {0, 1};
  }
  SetAccountTitle(main, st.account_record.name.view());
  if (LoadControlRecord(progress, WithAutomatic::yes, main) == Outcome::unusable)
    st.unusable_register = DataFileName(ChecksBaseName());
  ControlRecord(st.check_record).LoadCounters(st.account);
  SkipTakenCounterNumbersOnLoad();

  ShowPendingIfActive(main);
  ForgetCommandLines();  // a run before this one may have left some
  plat::invalidate_rect(main, nullptr, true);
  st.windows = {};
  st.main_accel = plat::load_accelerators(kMainAccName);
  plat::set_cursor(plat::Cursor::arrow);
  return {main, 0};
}

int RunMessageLoop(plat::Hwnd main) {
  ProgramState& st = state();
  plat::Message m;
  while (plat::get_message(m)) {
    if (plat::translate_accelerator(main, st.main_accel, m))
      continue;
    bool taken = false;
    for (const WindowSlot& slot : st.windows) {
      // A message that a modeless window's dialog handling takes is neither translated nor
      // dispatched again. The main accelerator table is tried before every dialog.
      if (slot.hwnd && plat::is_dialog_message(slot.hwnd, m)) {
        taken = true;
        break;
      }
    }
    if (taken)
      continue;
    plat::translate_message(m);
    plat::dispatch_message(m);
  }
  // Once get_message returns false, m holds the quit message, whose wparam carries the code given
  // to post_quit_message, 0 when Close posts it.
  return static_cast<int>(m.wparam);
}

void ShutDown(plat::Hwnd main) {
  plat::help_quit(main, kHelpFile);
  plat::destroy_window(main);
  state().main_window = 0;
}

int RunProgram(plat::Show show, RunMode mode) {
  const StartResult start = StartUp(show);
  // A zero main window means start-up has ended; its exit code, 0 or 1, is returned without
  // entering the loop.
  if (!start.main)
    return start.exit_code;
  // Armed only now, so the paint that counts shows the loaded account.
  QuitAfterFirstBalancePaint(mode == RunMode::quit_after_balance_line);
  const int code = RunMessageLoop(start.main);
  ShutDown(start.main);
  return code;
}

}  // namespace vantrel
