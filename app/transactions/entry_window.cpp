/*
 * Window behaviour that the Deposits and Withdrawal windows share. The refreshed counter number is
 * shown after skipping numbers in use. `ClearEntryFields` resets the common fields and sets their
 * typing limits for a new entry. `HandleEntryCommand` routes OK, Cancel, the category drop-down
 * and the named check boxes, returning false for anything else.
 */
#include "transactions/entry_window.h"

#include "core/field_rules.h"
#include "core/state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "transactions/entry_fields.h"
#include "transactions/entry_rules.h"

namespace vantrel::trans {

void ShowCounterNumber(plat::Hwnd dialog, int number_id) {
  SkipTakenCounterNumbers();
  ShowNumber(dialog, number_id, kCounterBase + state().account.item_counter);
}

void ClearEntryFields(plat::Hwnd d, const EntryFieldIds& ids) {
  ShowCounterNumber(d, ids.number);
  // Typing limits are set alongside the texts; the category limit restricts typing only, not text
  // set by code.
  plat::edit_limit_text(plat::get_dlg_item(d, ids.date), kDateChars);
  plat::set_dlg_item_text(d, ids.date, state().current_date);
  plat::set_dlg_item_text(d, ids.payee, "");
  plat::edit_limit_text(plat::get_dlg_item(d, ids.memo), kMemoLimit);
  // The field takes no more characters than the amount rule reads, so the
  // amount stored is the amount shown: "123456789.99" cannot stand in the
  // field while 12345678.00 is recorded.
  plat::edit_limit_text(plat::get_dlg_item(d, ids.amount), kAmountChars);
  plat::set_dlg_item_text(d, ids.memo, "");
  plat::combo_limit_text(plat::get_dlg_item(d, ids.category), kCategoryLimit);
  plat::set_dlg_item_text(d, ids.category, "");
}

bool HandleEntryCommand(plat::Hwnd d, int id, int code, const EntryFieldIds& ids,
                        void (*ok)(plat::Hwnd), void (*cancel)(plat::Hwnd),
                        std::initializer_list<int> check_boxes) {
  // OK and Cancel are matched before the category and the check boxes, so those ids always run
  // `ok` or `cancel`.
  if (id == plat::id::ok) {
    ok(d);
    return true;
  }
  if (id == plat::id::cancel) {
    cancel(d);
    return true;
  }
  if (id == ids.category) {
    CategoryNotice(d, ids.category, ids.date, code);
    return true;
  }
  for (int box : check_boxes) {
    if (id != box)
      continue;
    // The mark is flipped here by reading the current state and setting its opposite.
    plat::check_dlg_button(d, id, !plat::is_dlg_button_checked(d, id));
    return true;
  }
  // False leaves the command to the caller, as the Withdrawal window does with its payee
  // drop-down.
  return false;
}

}  // namespace vantrel::trans
