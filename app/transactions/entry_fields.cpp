/*
 * Field helpers that the two entry windows share. Each `Check*Field` reads one control, applies a
 * field rule, writes the result into the record, and returns a `Refusal` that names the control to
 * focus. The counter functions advance `state().account.item_counter` past numbers that already
 * have records in the checks data set. Category lookups read into the shared
 * `state().category_record`, so a later read overwrites it.
 */
#include "transactions/entry_fields.h"

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "transactions/entry_rules.h"

namespace vantrel::trans {

void ShowNumber(plat::Hwnd dialog, int id, int number) {
  plat::set_dlg_item_int(dialog, id, number, false);
}

std::string ProposedCategoryText(char code) {
  ProgramState& st = state();
  // A one-character key: the code followed by a terminating zero.
  const char key[2] = {code, 0};
  // When the read fails, the buffer's description is not used. Code 'D' with description "Deposit"
  // becomes "D - Deposit", and a missing code becomes "D -".
  const bool on_file = ReadRecord(st.categories_handle, 1, key, st.category_record) == ISAM_OK;
  return category_field_text(code, on_file, on_file ? st.category_record.description.view() : "");
}

void SetComboText(plat::Hwnd dialog, int id, const std::string& text) {
  plat::set_dlg_item_text(dialog, id, text);
}

void CategoryNotice(plat::Hwnd d, int category_id, int date_id, int code) {
  const plat::Hwnd combo = plat::get_dlg_item(d, category_id);
  if (code == plat::notify::drop_down) {
    // The list is refilled on every drop-down, so it matches the data set at that moment.
    FillCategoryList(combo);
  } else if (code == plat::notify::sel_change) {
    const int index = plat::combo_get_cur_sel(combo);
    // A negative index means no entry is selected; the text stays as it is, but focus still moves
    // to the date.
    if (index >= 0)
      SetComboText(d, category_id, plat::combo_get_lb_text(combo, index));
    FocusItem(d, date_id);
  }
}

void SkipTakenCounterNumbers() {
  ProgramState& st = state();
  const std::int16_t before = st.account.item_counter;
  // For example, counter 5 tests 6005; if 6005 is on file, the counter becomes 6 and 6006 is
  // tested. The loop stops at the first free number or once the number would pass 9999.
  for (;;) {
    const auto number = counter_item_number(st.account.item_counter);
    if (!number)
      break;
    CheckRecord on_file;
    // Anything but "on file" leaves the number to the store, which reports
    // its own failure when it cannot use it.
    if (ReadRecord(st.checks_handle, 1, FormatItemNumber(*number), on_file) != ISAM_OK)
      break;
    ++st.account.item_counter;
  }
  // The main window repaints its balance line only when the counter actually moved.
  if (st.account.item_counter != before)
    DialogFrame::RefreshBalanceLine();
}

Refusal NextCounterNumber(int focus_field, int& item_no) {
  // Skipping comes first, so a counter of 3999 yields 9999, but if 9999 is taken the counter
  // reaches 4000 and the entry is refused.
  SkipTakenCounterNumbers();
  const auto number = counter_item_number(state().account.item_counter);
  if (!number)
    return {kRegisterFullText, focus_field};
  item_no = *number;
  return {};
}

Refusal CheckDateField(plat::Hwnd dialog, int id, CheckRecord& record) {
  const auto date = CheckDate(plat::get_dlg_item_text(dialog, id, kDateChars));
  if (!date)
    return {kInvalidDate, id};
  record.date = *date;
  state().current_date = *date;
  return {};
}

Refusal CheckAmountField(plat::Hwnd dialog, int id, CheckRecord& record) {
  const AmountCheck amount =
      CheckAmount(plat::get_dlg_item_text(dialog, id, kAmountChars), kAmountChars, Blanks::refused);
  if (amount.error)
    return {amount.error, id};
  record.amount = amount.amount;
  return {};
}

Refusal CheckCategoryField(plat::Hwnd dialog, int id, CheckRecord& record) {
  record.category = CategoryCode(plat::get_dlg_item_text(dialog, id));
  if (!CategoryExists(record.category))
    return {kCategoryNotInTable, id};
  return {};
}

void SetNumberAndPayee(CheckRecord& record, int item_no, const std::string& payee) {
  // `item_no` is at most 9999 here, so it fits the 16-bit field.
  record.item_no = static_cast<std::int16_t>(item_no);
  record.number = FormatItemNumber(item_no);
  record.payee = payee;
  record.payee_key = FormatPayeeKey(payee, item_no);
}

}  // namespace vantrel::trans
