#include "maintenance/account_setup.h"

#include <filesystem>

#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

namespace vantrel {
namespace {

// `missing` names the record a read looked for, to explain a not-found status.
void ReportUnusable(plat::Hwnd owner, std::string_view base, Status status,
                    std::string_view missing) {
  std::string text = StatusText(status);
  if (status == ISAM_NOT_FOUND)
    text += " (" + std::string(missing) + " is missing)";
  plat::message_box(owner, UnusableMessage(DataFileName(base), text), "Error",
                    plat::mb::ok | plat::mb::icon_stop);
}

void SetStartingControl(CheckRecord& buffer) {
  ControlRecord control(buffer);
  control.SetStartingState();
  buffer = control.record();
}

// A new account starts at check 100. The ControlRecord on disk gets that
// too, so the account shows the same next check when it is opened again
// before any window has written its counters back.
void WriteStartingControl(const std::string& checks) {
  ProgramState& st = state();
  if (OpenDataSet(st.checks_handle, checks) != ISAM_OK)
    return;
  ControlRecord control;
  if (ReadControlRecord(st.checks_handle, control) == ISAM_OK) {
    control.SetStartingState();
    // A failure leaves next check 0 on disk while the account starts at
    // 100 in memory; the Withdrawal window writes it with its counters.
    (void)ModifyRecord(st.checks_handle, control.record());
  }
  CloseAfterUse(st.checks_handle);
}

}  // namespace

std::string DataFileName(std::string_view base) {
  std::error_code ec;
  const auto path = std::filesystem::absolute(std::string(base) + ".IDT", ec);
  return ec ? std::string(base) + ".IDT" : path.string();
}

std::string UnusableMessage(std::string_view file, std::string_view status_text) {
  return "The data set file \"" + std::string(file) +
         "\" exists but cannot be used: " + std::string(status_text) +
         ".\n\nNothing was changed or created in its place. Restore the file from a "
         "backup, or move it away to start that data set afresh.";
}

Outcome LoadAccount(std::string_view id, const ProgressSink& progress, plat::Hwnd owner) {
  ProgramState& st = state();
  Outcome outcome = Outcome::ready;
  if (!DataSetExists(kAccountsName)) {
    // A failed creation has written its error line; the read below then
    // finds no account and reports the data set as unusable.
    (void)CreateAccountDataSet(progress);
    outcome = Outcome::created;
  }
  Status s = OpenDataSet(st.accounts_handle, kAccountsName);
  if (s == ISAM_OK) {
    s = ReadRecord(st.accounts_handle, 1, id, st.account_record);
    CloseAfterUse(st.accounts_handle);
  }
  if (s != ISAM_OK) {
    ReportUnusable(owner, kAccountsName, s, "account \"" + std::string(id) + "\"");
    return Outcome::unusable;
  }
  st.account.working_id = std::string(id);
  TakeAccount(st.account, st.account_record);
  return outcome;
}

Outcome LoadControlRecord(const ProgressSink& progress, WithAutomatic automatic, plat::Hwnd owner) {
  ProgramState& st = state();
  const std::string checks = ChecksBaseName();
  if (!DataSetExists(checks)) {
    if (CreateChecksDataSet(progress))
      WriteStartingControl(checks);
    // Each creation writes its own error line; a data set left missing is
    // reported by the window that opens it, and created at the next start.
    if (!DataSetExists(PayeesBaseName()))
      (void)CreatePayeesDataSet(progress);
    if (!DataSetExists(CategoriesBaseName()))
      (void)CreateCategoriesDataSet(progress);
    if (automatic == WithAutomatic::yes && !DataSetExists(AutomaticBaseName()))
      (void)CreateAutomaticDataSet(progress);
    SetStartingControl(st.check_record);
    return Outcome::created;
  }
  Status s = OpenDataSet(st.checks_handle, checks);
  if (s == ISAM_OK) {
    ControlRecord control;
    s = ReadControlRecord(st.checks_handle, control);
    if (s == ISAM_OK)
      st.check_record = control.record();
    CloseAfterUse(st.checks_handle);
  }
  if (s != ISAM_OK) {
    ReportUnusable(owner, checks, s, "the control record");
    SetStartingControl(st.check_record);
    return Outcome::unusable;
  }
  return Outcome::ready;
}

}  // namespace vantrel
