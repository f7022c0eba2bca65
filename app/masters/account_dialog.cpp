/*
 * Runs the modeless account master window: the user types or picks a one-character account id, the
 * action button retrieves it, and the same button then adds or modifies it, or deletes it when
 * Delete? is checked. Frame() builds the shared DialogFrame once; it dispatches the messages and
 * writes the status line. g_action holds which step the button takes next, and RunRecordAction
 * routes a press to Lookup, Add, Modify or Delete, with ResetForm as the way back. Every step
 * works in the program state's account_record buffer and the accounts handle, so Add stores what
 * Lookup put there, overlaid with the form.
 */
#include "masters/account_dialog.h"

#include <optional>
#include <string>

#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/account_list.h"
#include "masters/master_common.h"
#include "masters/master_fields.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace account_dlg;

// Field sizes come from the record's fixed-size text types; Init limits the edits to them, so
// typed text always fits the record.
constexpr int kTextChars = decltype(AccountRecord::name)::kChars;
constexpr int kFileChars = decltype(AccountRecord::checks_file)::kChars;
// Id of the default account: Delete refuses to remove it and Modify refuses to give it a path.
constexpr const char kDefaultId[] = "0";
constexpr const char kBadId[] = "Account ID may not be ~ or non-ASCII";

// The window's own step; there is at most one account window.
ActionButton g_action(kAction);

// Built on the first call, so every window and message shares one frame; it opens only the
// accounts data set and puts focus back on the id field.
DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::accounts,
                            "ACCOUNTS",
                            "Account update Cancelled",
                            data_set::accounts,
                            ControlWriteBack::none,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            [](plat::Hwnd d) { FocusItem(d, kAccountId); }});
  return frame;
}

// The id field is not cleared here; g_action goes back to its start with the id field and the
// Delete box.
void ResetForm(plat::Hwnd h) {
  ClearFields(h, {kName, kBank, kNumber, kPath, kChecksFile, kCategoriesFile, kPayeesFile}, false);
  g_action.Restart(h, kAccountId, {kDelete});
}

// The id is locked so the record keeps the key it was looked up by; Delete is unchecked so an
// earlier choice never carries into the next step.
void FillForm(plat::Hwnd h, const AccountRecord& a) {
  EnableFields(h, {kAccountId}, false);
  EnableFields(
      h, {kBank, kNumber, kPath, kChecksFile, kCategoriesFile, kPayeesFile, kDelete, kName}, true);
  plat::set_dlg_item_text(h, kBank, a.bank.view());
  plat::set_dlg_item_text(h, kNumber, a.account_number.view());
  plat::set_dlg_item_text(h, kPath, a.path.view());
  plat::set_dlg_item_text(h, kChecksFile, a.checks_file.view());
  plat::set_dlg_item_text(h, kCategoriesFile, a.categories_file.view());
  plat::set_dlg_item_text(h, kPayeesFile, a.payees_file.view());
  plat::check_dlg_button(h, kDelete, false);
  plat::set_dlg_item_text(h, kName, a.name.view());
  FocusItem(h, kName);
}

// Ids are one character: the read takes 1, like the combo limit in Init.
std::string TypedId(plat::Hwnd h) {
  return plat::get_dlg_item_text(h, kAccountId, 1);
}

// Any status other than ISAM_OK, not only not-found, starts an add. For example, "7" not on file
// shows "Account information not in database" and fills the form from DefaultAccount with id "7"
// and a blank name.
void Lookup(plat::Hwnd h) {
  const std::string id = TypedId(h);
  if (id.empty() || !IsFileableKey(id)) {
    Frame().SetStatus(id.empty() ? kNothingToRetrieve : kBadId);
    FocusItem(h, kAccountId);
    return;
  }
  ProgramState& st = state();
  AccountRecord& a = st.account_record;
  const Status s = ReadRecord(st.accounts_handle, 1, id, a);
  if (s == ISAM_OK) {
    Frame().SetStatus("Account information was retrieved");
    FillForm(h, a);
    g_action.Set(h, RecordStep::modify);
    return;
  }
  Frame().SetStatus(s == ISAM_NOT_FOUND ? std::string("Account information not in database")
                                        : StatusText(s));
  a = DefaultAccount();
  a.account_id = id;
  a.name = "";
  FillForm(h, a);
  g_action.Set(h, RecordStep::add);
}

// Reads the form into the working copy; a refused field leaves the working
// copy incomplete. A path with no room for its final "/" and data set names
// that would share files are refused.
Refusal ReadForm(plat::Hwnd h, AccountRecord& a) {
  // The path is checked before any field is written, so a path refusal leaves the buffer as it
  // was.
  const std::optional<std::string> path =
      NormalizeAccountPath(plat::get_dlg_item_text(h, kPath, kPathChars + 1));
  if (!path)
    return {kPathTooLong, kPath};
  a.account_id = TypedId(h);
  a.name = plat::get_dlg_item_text(h, kName, kTextChars);
  a.bank = plat::get_dlg_item_text(h, kBank, kTextChars);
  a.account_number = plat::get_dlg_item_text(h, kNumber, kTextChars);
  a.path = *path;
  a.checks_file = plat::get_dlg_item_text(h, kChecksFile, kFileChars);
  a.categories_file = plat::get_dlg_item_text(h, kCategoriesFile, kFileChars);
  a.payees_file = plat::get_dlg_item_text(h, kPayeesFile, kFileChars);
  if (const char* error = DataSetNamesError(a.path.view(), a.checks_file.view(),
                                            a.categories_file.view(), a.payees_file.view())) {
    return {error, kChecksFile};
  }
  return {};
}

// A refused field keeps the form as typed, so the user can correct it:
// nullopt tells the caller to leave the form alone.
std::optional<std::string> Refuse(plat::Hwnd h, const Refusal& error) {
  Frame().SetStatus(error.text);
  FocusItem(h, error.field);
  return std::nullopt;
}

std::optional<std::string> Add(plat::Hwnd h) {
  AccountRecord& a = state().account_record;
  // A Refusal converts to true when a field was refused.
  if (const Refusal refusal = ReadForm(h, a))
    return Refuse(h, refusal);
  const Status s = StoreRecord(state().accounts_handle, a);
  return s == ISAM_OK ? "Account data was added" : StatusText(s);
}

std::optional<std::string> Modify(plat::Hwnd h) {
  ProgramState& st = state();
  AccountRecord& a = st.account_record;
  // The read makes the stored account the record the store rewrites.
  Status s = ReadRecord(st.accounts_handle, 1, TypedId(h), a);
  if (s != ISAM_OK)
    return StatusText(s);
  if (const Refusal refusal = ReadForm(h, a))
    return Refuse(h, refusal);
  // Checked after ReadForm and before the store, so nothing is written; returned as a message, not
  // nullopt, so the form is not kept as typed.
  if (a.account_id == kDefaultId && !a.path.empty()) {
    return "You cant put a path on the default account!!!";
  }
  s = ModifyRecord(st.accounts_handle, a);
  return s == ISAM_OK ? "Account data was modified" : StatusText(s);
}

// The deleted account's data sets stay on disk; adding it again with the
// same names finds them.
std::optional<std::string> Delete(plat::Hwnd h) {
  // The typed id is read again so the record deleted is the one on file; a failed read returns its
  // status and nothing is deleted.
  ProgramState& st = state();
  const std::string id = TypedId(h);
  if (id == kDefaultId)
    return "You cant delete the default account!!!";
  AccountRecord& a = st.account_record;
  Status s = ReadRecord(st.accounts_handle, 1, id, a);
  if (s == ISAM_OK)
    s = DeleteRecord(st.accounts_handle, a);
  return s == ISAM_OK ? "Account was deleted!!!" : StatusText(s);
}

void Action(plat::Hwnd h) {
  // The step functions are listed in the order lookup, add, modify, delete.
  RunRecordAction(Frame(), h, g_action, kDelete, {&Lookup, &Add, &Modify, &Delete}, &ResetForm);
}

// A picked entry such as "1 - Savings" gives the id "1". The form is reset first, because
// ResetForm restarts the id field, and the action is posted, so Lookup runs after this
// notification returns, as if the button had been pressed.
void AccountNotification(plat::Hwnd h, std::uint16_t code) {
  if (code == plat::notify::drop_down) {
    FillAccountList(plat::get_dlg_item(h, kAccountId));
  } else if (code == plat::notify::sel_change) {
    const std::string chosen = ChosenEntry(h, kAccountId);
    if (chosen.empty())
      return;
    ResetForm(h);
    plat::set_dlg_item_text(h, kAccountId, chosen.substr(0, 1));
    PostAction(h, kAction);
  }
}

// The data set is open and the status line clear (the frame's part).
void Init(plat::Hwnd h) {
  // Matches the one-character ids, so the combo cannot hold a longer key.
  plat::combo_limit_text(plat::get_dlg_item(h, kAccountId), 1);
  LimitEditFields(h, {{kName, kTextChars},
                      {kBank, kTextChars},
                      {kNumber, kTextChars},
                      {kPath, kPathChars},
                      {kChecksFile, kFileChars},
                      {kCategoriesFile, kFileChars},
                      {kPayeesFile, kFileChars}});
  ResetForm(h);
}

// The frame's record handling gets the command first; what remains is only the id combo's
// notifications, and every command reports 1.
plat::LResult Command(plat::Hwnd h, int id, int code) {
  if (HandleRecordCommand(Frame(), h, id, kAction, &ResetForm, &Action, {kDelete}))
    return 1;
  if (id == kAccountId)
    AccountNotification(h, code);
  return 1;
}

}  // namespace

plat::LResult ACCOUNTWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(h, m, w, l, {&Init, &Command, 0});
}

plat::Hwnd CreateAccountWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kAccountTemplateName, &AccountTemplate, owner, ACCOUNTWNDPROC);
}

}  // namespace vantrel
