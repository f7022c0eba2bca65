// The main menu's commands and the rules they keep.
#include <array>
#include <string>

#include "core/control_record.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"
#include "masters/pending_dialog.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/main_window.h"
#include "shell/main_window_impl.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

struct ModelessCommand {
  int id;
  WindowKind kind;
  plat::Hwnd (*create)(plat::Hwnd owner);
};

std::array<ModelessCommand, 10> modeless = {{
    {cmd::update_accounts, WindowKind::accounts, &CreateAccountWindow},
    {cmd::update_categories, WindowKind::categories, &CreateCategoryWindow},
    {cmd::update_payees, WindowKind::payees, &CreatePayeeWindow},
    {cmd::update_automatic, WindowKind::automatic, &CreateAutomaticWindow},
    {cmd::deposits, WindowKind::deposits, &CreateDepositWindow},
    {cmd::withdrawals, WindowKind::withdrawals, &CreateWithdrawalWindow},
    {cmd::corrections, WindowKind::corrections, &CreateCorrectionWindow},
    {cmd::voids, WindowKind::voids, &CreateVoidWindow},
    {cmd::clearing, WindowKind::clearing, &CreateClearingWindow},
    {cmd::bank_balance, WindowKind::bank_balance, &CreateBalanceWindow},
}};

// One window per kind: a second use of the command only brings the open
// window up. A kind whose window is not built yet creates nothing and so
// leaves its flag clear.
void OpenModeless(plat::Hwnd main, const ModelessCommand& c) {
  WindowSlot& slot = window_slot(c.kind);
  if (!slot.open || !plat::is_window(slot.hwnd))
    slot.hwnd = c.create(main);
  if (!slot.hwnd)
    return;
  plat::show_window(slot.hwnd, plat::Show::show);
  slot.open = true;
}

bool Confirmed(plat::Hwnd main) {
  return plat::message_box(main, kConfirmText, "Important !!",
                           plat::mb::ok_cancel | plat::mb::icon_stop) == plat::id::ok;
}

void Rebuild(plat::Hwnd main, RebuildMode mode) {
  if (AnyWindowOpen()) {
    ShowShutDownMessage(main);
    return;
  }
  if (!Confirmed(main))
    return;
  plat::set_cursor(plat::Cursor::wait);
  RebuildChecks(mode, CommandProgress(main), &ForgetCommandLines);
  plat::set_cursor(plat::Cursor::arrow);
}

// Creates "Accnt" afresh, then takes account "0" as the working account's
// names and title. A failed creation has written its error line and changes
// nothing more; an account that cannot be read back is told, and the working
// account stays as it was.
void NewAccountMaster(plat::Hwnd main) {
  ProgramState& st = state();
  if (!CreateAccountDataSet(CommandProgress(main)))
    return;
  AccountRecord account;
  Status s = OpenDataSet(st.accounts_handle, kAccountsName);
  if (s == ISAM_OK) {
    s = ReadRecord(st.accounts_handle, 1, "0", account);
    CloseAfterUse(st.accounts_handle);
  }
  if (s != ISAM_OK) {
    plat::message_box(main, StatusText(s), "Error", plat::mb::ok | plat::mb::icon_stop);
    return;
  }
  st.account_record = account;
  st.account.working_id.assign(1, '0');
  TakeAccount(st.account, st.account_record);
  SetAccountTitle(main, st.account_record.name.view());
}

// Switches automatic trigger processing of the working account.
void ToggleTriggers(plat::Hwnd main) {
  ProgramState& st = state();
  Status s = OpenDataSet(st.checks_handle, ChecksBaseName());
  if (s == ISAM_OK) {
    ControlRecord control;
    s = ReadControlRecord(st.checks_handle, control);
    if (s == ISAM_OK) {
      const bool on = control.SwitchTriggers();
      st.check_record = control.record();
      s = ModifyRecord(st.checks_handle, control.record());
      if (s == ISAM_OK) {
        plat::check_menu_item(plat::get_menu(main), cmd::automatic_triggers, on);
        if (on) {
          plat::message_box(main, kTriggersOnText, "Note",
                            plat::mb::ok | plat::mb::icon_information);
        }
      }
    }
    CloseAfterUse(st.checks_handle);
  }
  // A switch that did not reach the file is told, not shown as done.
  if (s != ISAM_OK) {
    plat::message_box(main, StatusText(s), "Error", plat::mb::ok | plat::mb::icon_stop);
  }
}

void ChangeWorkingAccount(plat::Hwnd main) {
  if (AnyWindowOpen()) {
    ShowShutDownMessage(main);
    return;
  }
  if (!RunAccountChange(main))
    return;
  SkipTakenCounterNumbersOnLoad();
  ShowPendingIfActive(main);
}

bool RunAccountWideCommand(plat::Hwnd main, int id) {
  switch (id) {
    case cmd::start_new_year:
      Rebuild(main, RebuildMode::new_year);
      return true;
    case cmd::reorganise:
      Rebuild(main, RebuildMode::reorganise);
      return true;
    case cmd::change_account:
      ChangeWorkingAccount(main);
      return true;
    case cmd::inquiries:
      if (!AnyWindowOpen())
        RunInquiry(main);
      return true;
    case cmd::exit:
      if (AnyWindowOpen()) {
        ShowShutDownMessage(main);
      } else {
        plat::post_quit_message(0);
      }
      return true;
    default:
      return false;
  }
}

// The "Initialize Data" commands report a failure on their own progress lines
// in the main window and leave nothing else to undo, so their results are let
// go here.
bool RunMaintenanceCommand(plat::Hwnd main, int id) {
  switch (id) {
    case cmd::new_accounts:
      NewAccountMaster(main);
      return true;
    case cmd::new_checks:
      (void)CreateChecksDataSet(CommandProgress(main));
      return true;
    case cmd::new_payees:
      (void)CreatePayeesDataSet(CommandProgress(main));
      return true;
    case cmd::new_categories:
      (void)CreateCategoriesDataSet(CommandProgress(main));
      return true;
    case cmd::new_automatic:
      (void)CreateAutomaticDataSet(CommandProgress(main));
      return true;
    case cmd::rebuild_payees:
      RebuildPayeeBalances(CommandProgress(main));
      return true;
    case cmd::automatic_triggers:
      ToggleTriggers(main);
      return true;
    default:
      return false;
  }
}

// F1 reaches the main window through its accelerator table wherever the
// focus is. In one of the modeless windows it opens that window's own help
// topic, as its "Transaction Help" menu item does; elsewhere the index.
void ShowHelp(plat::Hwnd main) {
  const plat::Hwnd active = plat::get_active_window();
  for (const WindowSlot& slot : state().windows) {
    if (active != 0 && active != main && slot.hwnd == active) {
      plat::send_message(active, plat::msg::command, plat::make_long(kHelpCommandId, 0), 0);
      return;
    }
  }
  plat::help_index(main, kHelpFile);
}

// The commands that write to the working account's data sets: its entry,
// correction and balancing windows and the maintenance steps on its data
// sets. The change of account, the masters, the inquiries, help and Exit
// are not among them.
bool WritesAccountData(int id) {
  switch (id) {
    case cmd::deposits:
    case cmd::withdrawals:
    case cmd::corrections:
    case cmd::voids:
    case cmd::clearing:
    case cmd::bank_balance:
    case cmd::start_new_year:
    case cmd::reorganise:
    case cmd::rebuild_payees:
    case cmd::new_checks:
    case cmd::new_payees:
    case cmd::new_categories:
    case cmd::new_automatic:
    case cmd::automatic_triggers:
      return true;
    default:
      return false;
  }
}

// A register that start-up reported unusable is never written to, nor is
// anything that follows from it: the command is refused with the file's name.
bool RefusedForUnusableRegister(plat::Hwnd main, int id) {
  const std::string& file = state().unusable_register;
  if (file.empty() || !WritesAccountData(id))
    return false;
  plat::message_box(main,
                    "The register \"" + file +
                        "\" of this account could not be read at start-up, so nothing may be "
                        "written to the account's data sets.\n\nChange to another account, or "
                        "quit Vantrel and restore the file from a backup.",
                    "Error", plat::mb::ok | plat::mb::icon_stop);
  return true;
}

}  // namespace

void ReplaceWindowCreator(int command, plat::Hwnd (*create)(plat::Hwnd owner)) {
  for (ModelessCommand& c : modeless) {
    if (c.id == command)
      c.create = create;
  }
}

void RunCommand(plat::Hwnd main, int id) {
  if (RefusedForUnusableRegister(main, id))
    return;
  if (id == cmd::bank_balance) {
    // The balancing window needs the clearing window closed as well.
    if (window_slot(WindowKind::bank_balance).open || window_slot(WindowKind::clearing).open) {
      return;
    }
  }
  for (const ModelessCommand& c : modeless) {
    if (c.id == id) {
      OpenModeless(main, c);
      return;
    }
  }
  if (id == cmd::help_index) {
    ShowHelp(main);
    return;
  }
  if (!RunAccountWideCommand(main, id))
    RunMaintenanceCommand(main, id);
}

}  // namespace vantrel
