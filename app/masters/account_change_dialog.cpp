#include "masters/account_change_dialog.h"

#include <string>

#include "core/control_record.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/account_setup.h"
#include "masters/account_list.h"
#include "masters/master_common.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace account_chg_dlg;

// The window that runs the dialog, whether the last run changed the working
// account, and whether a choice was refused during this run.
plat::Hwnd g_owner = 0;
bool g_changed = false;
bool g_refused = false;

// What a refused change puts back: the working account stays as it was.
struct Saved {
  WorkingAccount account;
  AccountRecord account_record;
  CheckRecord check_record;
};

Saved SaveWorkingAccount() {
  const ProgramState& st = state();
  return {st.account, st.account_record, st.check_record};
}

void Restore(const Saved& saved) {
  ProgramState& st = state();
  st.account = saved.account;
  st.account_record = saved.account_record;
  st.check_record = saved.check_record;
}

// Loads the chosen account and its ControlRecord, creating only the data
// sets whose files are missing. False when the account cannot be used: the
// user has been told why, and nothing on disk was replaced.
bool LoadChosenAccount(std::string_view id, plat::Hwnd main_window) {
  const ProgressSink progress = WindowProgress(main_window);
  if (LoadAccount(id, progress, main_window) == Outcome::unusable)
    return false;
  // The automatic data set is left to start-up and its own menu command.
  const Outcome control = LoadControlRecord(progress, WithAutomatic::no, main_window);
  if (control == Outcome::unusable)
    return false;
  if (control == Outcome::created && !DataSetExists(ChecksBaseName())) {
    plat::message_box(main_window,
                      "The data sets of account " + std::string(id) +
                          " could not be created in \"" + state().account.data_path +
                          "\".\n\nCheck that the directory exists and can be written.",
                      "Error", plat::mb::ok | plat::mb::icon_stop);
    return false;
  }
  return true;
}

void ChangeAccount(plat::Hwnd dialog, const std::string& chosen) {
  if (chosen.empty())
    return;
  ProgramState& st = state();
  const plat::Hwnd main_window = g_owner != 0 ? g_owner : plat::get_parent(dialog);
  const Saved saved = SaveWorkingAccount();
  plat::set_cursor(plat::Cursor::wait);
  const bool loaded = LoadChosenAccount(chosen.substr(0, 1), main_window);
  if (!loaded) {
    // The dialog stays open, so the user can choose another account; from
    // now on Escape and Close also end it with the current account kept.
    Restore(saved);
    g_refused = true;
    FocusItem(dialog, kAccount);  // back from the message, ready for another choice
    plat::set_cursor(plat::Cursor::arrow);
    return;
  }
  SetAccountTitle(main_window, st.account_record.name.view());
  ControlRecord(st.check_record).LoadCounters(st.account);
  st.unusable_register.clear();  // the new working account's register was read
  plat::invalidate_rect(main_window, nullptr, true);
  plat::set_cursor(plat::Cursor::arrow);
  CloseAfterUse(st.accounts_handle);
  g_changed = true;
  plat::end_dialog(dialog, 0);
}

void Init(plat::Hwnd dialog) {
  ProgramState& st = state();
  // A data set that does not open shows no current account here; the
  // account chosen is read through LoadAccount, which reports the failure.
  (void)OpenDataSet(st.accounts_handle, kAccountsName);
  AccountRecord working;
  if (ReadRecord(st.accounts_handle, 1, st.account.working_id, working) == ISAM_OK) {
    plat::set_dlg_item_text(dialog, kAccount, AccountEntry(working));
  }
  FocusItem(dialog, kAccount);
}

// The dialog ends only with a chosen account, unless a choice was refused:
// then no account may be usable, and Escape and Close keep the working
// account rather than lock the program.
void LeaveAfterRefusal(plat::Hwnd dialog) {
  if (!g_refused)
    return;
  CloseAfterUse(state().accounts_handle);
  plat::end_dialog(dialog, 0);
}

}  // namespace

plat::LResult ACCOUNTCHGPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam) {
  if (m == plat::msg::init_dialog) {
    Init(dialog);
    return 1;
  }
  if (m == plat::msg::close) {
    LeaveAfterRefusal(dialog);
    return 1;
  }
  if (m != plat::msg::command)
    return 0;
  switch (plat::loword(w)) {
    case kAccount:
      if (plat::hiword(w) == plat::notify::drop_down) {
        FillAccountList(plat::get_dlg_item(dialog, kAccount));
      } else if (plat::hiword(w) == plat::notify::sel_change) {
        ChangeAccount(dialog, ChosenEntry(dialog, kAccount));
      }
      return 1;
    case plat::id::cancel:
      LeaveAfterRefusal(dialog);
      return 1;
    default:
      return 0;
  }
}

bool RunAccountChange(plat::Hwnd owner) {
  RegisterTemplateOnce(kAccountChangeTemplateName, &AccountChangeTemplate);
  g_owner = owner;
  g_changed = false;
  g_refused = false;
  plat::dialog_box(kAccountChangeTemplateName, owner, ACCOUNTCHGPROC);
  return g_changed;
}

}  // namespace vantrel
