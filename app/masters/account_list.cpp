/*
 * Gives both account combo boxes their entries, lending the fill the state's account_record as its
 * record buffer.
 */
#include "masters/account_list.h"

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/state.h"

namespace vantrel {

std::string AccountEntry(const AccountRecord& account) {
  return account.account_id.str() + " - " + account.name.str();
}

void FillAccountList(plat::Hwnd combo) {
  ProgramState& st = state();
  FillComboFromDataSet<AccountRecord>(combo, st.accounts_handle, st.account_record, AccountEntry);
}

}  // namespace vantrel
