/*
 * Creates each data set afresh from the shared state(): every step shows the wait cursor, writes
 * progress lines at heights 25, 45 and 65, creates the store, opens it, fills its default records
 * and closes it. The payees step differs: it rebuilds payees from the checks register, reading
 * every item in key 1 order and adding each valid item's amount to its payee. The records pass
 * through the state's buffers, which therefore still hold the last record written or read when a
 * step returns.
 */
#include "maintenance/create_data_sets.h"

#include <cstdio>

#include "core/control_record.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/window.h"

namespace vantrel {
namespace {

// Heights of the first, second and third progress line; later error lines in the payees step go
// further down.
constexpr int kLine1 = 25;
constexpr int kLine2 = 45;
constexpr int kLine3 = 65;

// Shows the hourglass for the life of a step.
class WaitCursor {
 public:
  // The constructor and destructor bracket the whole step, so the arrow returns on every early
  // return too.
  WaitCursor() { plat::set_cursor(plat::Cursor::wait); }
  ~WaitCursor() { plat::set_cursor(plat::Cursor::arrow); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

void Error(const ProgressSink& progress, int y, Status s) {
  progress(y, StatusText(s));
}

// Creates the store, or writes the error line at y 45 and returns false.
bool Create(const ProgressSink& progress, const std::string& base, const DataSetLayout& layout) {
  const Status s = CreateDataSet(base, layout);
  if (s != ISAM_OK) {
    Error(progress, kLine2, s);
    return false;
  }
  return true;
}

// Adds one register item's amount to its payee, creating the payee when it
// is not on file yet. Returns the store's status.
Status AddToPayee(ProgramState& st, const CheckRecord& item) {
  PayeeRecord& payee = st.payee_record;
  // Looks the payee up by key 1, which uses its name.
  Status s = ReadRecord(st.payees_handle, 1, item.payee.view(), payee);
  // A payee not yet on file starts with this item's amount as paid to date.
  if (s == ISAM_NOT_FOUND) {
    payee = PayeeRecord{};
    payee.name = item.payee.view();
    payee.paid_to_date = item.amount;
    payee.due_day = 0;
    payee.print = 1;
    return StoreRecord(st.payees_handle, payee);
  }
  if (s != ISAM_OK)
    return s;
  payee.paid_to_date += item.amount;
  return ModifyRecord(st.payees_handle, payee);
}

}  // namespace

bool CreateAccountDataSet(const ProgressSink& progress) {
  WaitCursor wait;
  ProgramState& st = state();
  progress(kLine1, "Creating new account data set...");
  if (!Create(progress, kAccountsName, AccountsLayout()))
    return false;
  Status s = OpenDataSet(st.accounts_handle, kAccountsName);
  if (s != ISAM_OK) {
    Error(progress, kLine2, s);
    return false;
  }
  progress(kLine2, "Building default record...");
  // The default account stays in the account buffer after the step.
  st.account_record = DefaultAccount();
  // A store that fails must not be reported as a created account.
  s = StoreRecord(st.accounts_handle, st.account_record);
  CloseAfterUse(st.accounts_handle);
  if (s != ISAM_OK) {
    Error(progress, kLine3, s);
    return false;
  }
  progress(kLine3, "Default account was successfully created");
  return true;
}

Status CreateChecksStore(const ProgressSink& progress, const std::string& base,
                         const CheckRecord& control, StoreHandle& handle) {
  progress(kLine1, "Creating new checks data set...");
  Status s = CreateDataSet(base, ChecksLayout());
  if (s != ISAM_OK) {
    Error(progress, kLine2, s);
    return s;
  }
  s = OpenDataSet(handle, base);
  if (s == ISAM_OK) {
    progress(kLine2, "Building control record...");
    s = StoreRecord(handle, control);
  }
  if (s != ISAM_OK) {
    Error(progress, kLine3, s);
    CloseAfterUse(handle);
    return s;
  }
  progress(kLine3, "Control record was successfully created");
  return ISAM_OK;
}

bool CreateChecksDataSet(const ProgressSink& progress) {
  WaitCursor wait;
  ProgramState& st = state();
  // The fresh control record is built from the current date and held in the check buffer, which is
  // what gets stored.
  st.check_record = ControlRecord::Fresh(st.current_date).record();
  if (CreateChecksStore(progress, ChecksBaseName(), st.check_record, st.checks_handle) != ISAM_OK)
    return false;
  // All counters follow the new ControlRecord, the next online-banking
  // number too, so what the balance line shows is what the file holds.
  ControlRecord(st.check_record).LoadCounters(st.account);
  CloseAfterUse(st.checks_handle);
  return true;
}

bool CreateCategoriesDataSet(const ProgressSink& progress) {
  WaitCursor wait;
  ProgramState& st = state();
  progress(kLine1, "Creating new category data set...");
  if (!Create(progress, CategoriesBaseName(), CategoriesLayout()))
    return false;
  // Holds the open status first, then the first failing store; the loop still tries every
  // remaining category so one failure does not drop the rest.
  Status failed = OpenDataSet(st.categories_handle, CategoriesBaseName());
  if (failed != ISAM_OK) {
    Error(progress, kLine2, failed);
    return false;
  }
  progress(kLine2, "Loading default categories...");
  for (const CategoryRecord& c : DefaultCategories()) {
    st.category_record = c;
    const Status s = StoreRecord(st.categories_handle, c);
    if (s != ISAM_OK && failed == ISAM_OK)
      failed = s;
  }
  CloseAfterUse(st.categories_handle);
  // A category that could not be stored is reported rather than lost silently.
  if (failed != ISAM_OK)
    Error(progress, kLine3, failed);
  return failed == ISAM_OK;
}

bool CreatePayeesDataSet(const ProgressSink& progress) {
  WaitCursor wait;
  ProgramState& st = state();
  progress(kLine1, "Creating new payee data set...");
  if (!Create(progress, PayeesBaseName(), PayeesLayout()))
    return false;
  Status opened = OpenDataSet(st.payees_handle, PayeesBaseName());
  if (opened != ISAM_OK) {
    Error(progress, kLine2, opened);
    return false;
  }
  // The checks data set is opened to read the register the payees are built from.
  opened = OpenDataSet(st.checks_handle, ChecksBaseName());
  // Each failing item gets its error on the next line down: 45, then 65, 85, and so on.
  int error_y = kLine2;
  if (opened != ISAM_OK) {
    Error(progress, error_y, opened);
    CloseAfterUse(st.payees_handle);
    return false;
  }
  bool ok = true;
  CheckRecord& item = st.check_record;
  PositionAtStart(st.checks_handle, 1);
  // The loop ends at the first status other than OK, whether the end of the file or an error.
  while (ReadNextRecord(st.checks_handle, 1, item) == ISAM_OK) {
    // Pseudo payees and voided items add nothing to any payee.
    if (IsPseudoPayee(item.payee.view()) || item.voided)
      continue;
    char line[128];
    // The blank padded to 50 characters writes over what is left of a longer name shown on the
    // line before.
    std::snprintf(line, sizeof line, "Loading %-s %-50s", item.payee.str().c_str(), " ");
    progress(kLine2, line);
    const Status s = AddToPayee(st, item);
    if (s != ISAM_OK) {
      Error(progress, error_y, s);
      error_y += 20;
      ok = false;
    }
  }
  CloseAfterUse(st.checks_handle);
  CloseAfterUse(st.payees_handle);
  return ok;
}

bool CreateAutomaticDataSet(const ProgressSink& progress) {
  WaitCursor wait;
  progress(kLine1, "Creating new automatic data set...");
  // The automatic data set starts empty, so it is only created and never opened.
  return Create(progress, AutomaticBaseName(), TriggersLayout());
}

}  // namespace vantrel
