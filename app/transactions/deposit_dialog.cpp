/*
 * Runs the Deposits window. A radio button picks a kind from the deposit table, and that kind's
 * payee, memo and category fill the fields. OK checks the fields into the shared register record
 * in `state()` and stores it under the next counter number. Cancel only shows the cancel text. The
 * chosen kind lives in `g_kind`, which persists across messages and is reset by `Init`.
 * `DEPOSITWNDPROC` sends every message through the lazily built `Frame()`, which calls back into
 * `Init` and `Command`.
 */
#include "transactions/deposit_dialog.h"

#include <string>

#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "transactions/entry_fields.h"
#include "transactions/entry_rules.h"
#include "transactions/entry_window.h"

namespace vantrel {
namespace {

using namespace deposit_dlg;
using trans::FocusItem;

// Status text shown when the store reports success; any other result shows `StatusText` of its
// status.
constexpr const char kAccepted[] = "Deposit Accepted";

// The kind whose radio button is marked; there is at most one Deposits window.
const trans::DepositKind* g_kind = nullptr;

// Listed in the member order of `EntryFieldIds`: number, date, payee, memo, category, amount.
constexpr trans::EntryFieldIds kFields = {kNumber, kDate, kPayee, kMemo, kCategory, kAmount};

void ShowCounterNumber(plat::Hwnd d) {
  trans::ShowCounterNumber(d, kNumber);
}

DialogFrame& Frame() {
  // A function-local static, so the frame is built on the first call and every later call shares
  // it. The status line is drawn in red.
  static DialogFrame frame({WindowKind::deposits,
                            "DEPOSITS",
                            "Deposit Cancelled",
                            data_set::checks | data_set::categories,
                            ControlWriteBack::balance_and_counter,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            [](plat::Hwnd d) {
                              // Items the Withdrawal window stored meanwhile
                              // have moved the shared counter.
                              ShowCounterNumber(d);
                              FocusItem(d, kDate);
                            }});
  return frame;
}

void ClearEntry(plat::Hwnd d) {
  // The number comes from the counter and the payee from the chosen kind, so the user cannot edit
  // either field.
  plat::enable_window(plat::get_dlg_item(d, kNumber), false);
  plat::enable_window(plat::get_dlg_item(d, kPayee), false);
  trans::ClearEntryFields(d, kFields);
  // Unmarked and disabled here; only a kind whose `clear_adjustment` is set enables the box again.
  plat::check_dlg_button(d, kClearAdjustment, false);
  plat::enable_window(plat::get_dlg_item(d, kClearAdjustment), false);
  Frame().SetStatus("");
  FocusItem(d, kDate);
}

void SelectKind(plat::Hwnd d, const trans::DepositKind& kind) {
  // Clearing has to come first, because `ClearEntryFields` empties payee, memo and category and
  // would wipe the kind's texts set below.
  ClearEntry(d);
  g_kind = &kind;
  // Marks `kind.id` and unmarks every other button in the range 300 to 325.
  plat::check_radio_button(d, kFirstKind, kLastKind, kind.id);
  plat::set_dlg_item_text(d, kPayee, kind.payee);
  plat::set_dlg_item_text(d, kMemo, kind.memo);
  // For the Adjustment kind's 'J', this shows "J - " plus its description when the code is on
  // file, else "J -".
  trans::SetComboText(d, kCategory, trans::ProposedCategoryText(kind.category));
  if (kind.clear_adjustment) {
    plat::check_dlg_button(d, kClearAdjustment, false);
    plat::enable_window(plat::get_dlg_item(d, kClearAdjustment), true);
  }
}

// Checks the entry into the shared register record; the first refusal ends it.
Refusal CheckEntry(plat::Hwnd d, CheckRecord& rec) {
  // The number is taken first, so a full register is reported before any field error.
  int number = 0;
  if (Refusal e = trans::NextCounterNumber(kDate, number))
    return e;
  // The payee text is stored as shown, with no lookup, because each kind supplies a pseudo-payee.
  trans::SetNumberAndPayee(rec, number, plat::get_dlg_item_text(d, kPayee, trans::kPayeeChars));
  // The date check also sets the current date, so the date stays changed even when amount or
  // category is refused afterwards.
  if (Refusal e = trans::CheckDateField(d, kDate, rec))
    return e;
  if (Refusal e = trans::CheckAmountField(d, kAmount, rec))
    return e;
  rec.memo = plat::get_dlg_item_text(d, kMemo, trans::kMemoChars);
  if (Refusal e = trans::CheckCategoryField(d, kCategory, rec))
    return e;
  // Marks the item as a credit. The other flags are reset because `rec` is the shared record and
  // may still hold a withdrawal's values.
  rec.credit = 1;
  rec.tax_item = 0;
  rec.voided = 0;
  rec.cleared = 0;
  // With no kind chosen yet, `g_kind` is null and the item is never marked cleared.
  if (g_kind && g_kind->clear_adjustment && plat::is_dlg_button_checked(d, kClearAdjustment))
    rec.cleared = 1;
  return {};
}

void StoreEntry(plat::Hwnd d, const CheckRecord& rec) {
  // A deposit's payee is a pseudo-payee, so only the balance and the
  // counter follow it.
  const RegisterResult r = StoreItem(rec, Numbering::kCounter);
  Frame().SetStatus(r.ok() ? kAccepted : StatusText(r.status));
  // Payee, memo and category stay, so the next deposit of the same kind
  // needs only date and amount.
  ShowCounterNumber(d);
  // Only the amount is emptied. The date stays, and the number is refreshed just above.
  plat::set_dlg_item_text(d, kAmount, "");
  plat::check_dlg_button(d, kClearAdjustment, false);
  DialogFrame::RefreshBalanceLine();
  FocusItem(d, kDate);
}

void Ok(plat::Hwnd d) {
  // The checks write straight into the program-wide record, so a refused entry leaves it partly
  // filled.
  CheckRecord& rec = state().check_record;
  if (Refusal e = CheckEntry(d, rec)) {
    Frame().SetStatus(e.text);
    ShowCounterNumber(d);  // the counter may have moved past a number in use
    FocusItem(d, e.field);
    return;
  }
  StoreEntry(d, rec);
}

void Cancel(plat::Hwnd d) {
  plat::check_dlg_button(d, kClearAdjustment, false);
  FocusItem(d, kDate);
  Frame().ShowCancelText();
}

plat::LResult Command(plat::Hwnd d, int id, int code) {
  // Kind buttons are tried first. Any other id goes to the shared entry commands, where "Clear
  // Adjustment" is the only box toggled.
  if (const trans::DepositKind* kind = trans::find_deposit_kind(id)) {
    SelectKind(d, *kind);
    return 1;
  }
  if (trans::HandleEntryCommand(d, id, code, kFields, &Ok, &Cancel, {kClearAdjustment}))
    return 1;
  return 0;
}

void Init(plat::Hwnd) {
  // `g_kind` outlives the window, so a newly created window must start with no kind chosen.
  g_kind = nullptr;
}

}  // namespace

plat::LResult DEPOSITWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(d, m, w, l, {&Init, &Command, 1, kAtm});
}

plat::Hwnd CreateDepositWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kDepositTemplateName, &DepositTemplate, owner, DEPOSITWNDPROC);
}

}  // namespace vantrel
