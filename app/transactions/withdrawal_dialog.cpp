#include "transactions/withdrawal_dialog.h"

#include <string>

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "transactions/entry_fields.h"
#include "transactions/entry_rules.h"
#include "transactions/entry_window.h"
#include "transactions/withdrawal_entry.h"

namespace vantrel {
namespace {

using namespace withdrawal_dlg;
using trans::FocusItem;
using trans::Numbering;

// The kind whose radio button is marked; there is at most one Withdrawal window.
const trans::WithdrawalKind* g_kind = nullptr;

bool TypedNumberKind() {
  return g_kind && g_kind->numbering != Numbering::kCounter;
}

constexpr trans::EntryFieldIds kFields = {kNumber, kDate, kPayee, kMemo, kCategory, kAmount};

void ShowCounterNumber(plat::Hwnd d) {
  trans::ShowCounterNumber(d, kNumber);
}

void Enable(plat::Hwnd d, int id, bool on) {
  plat::enable_window(plat::get_dlg_item(d, id), on);
}

void FocusStep(plat::Hwnd d) {
  if (TypedNumberKind()) {
    Enable(d, kNumber, true);
    FocusItem(d, kNumber);
  } else {
    // Items the Deposits window stored meanwhile have moved the shared counter.
    ShowCounterNumber(d);
    FocusItem(d, kDate);
  }
}

DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::withdrawals,
                            "WITHDRAWALS",
                            "Withdrawal Cancelled",
                            data_set::checks | data_set::categories | data_set::payees,
                            ControlWriteBack::all_counters,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            &FocusStep});
  return frame;
}

void ClearEntry(plat::Hwnd d) {
  Enable(d, kPayee, false);
  plat::combo_limit_text(plat::get_dlg_item(d, kPayee), trans::kPayeeChars);
  Enable(d, kNumber, false);
  trans::ClearEntryFields(d, kFields);
  for (int id : {kTaxItem, kClearAdjustment}) {
    plat::check_dlg_button(d, id, false);
    Enable(d, id, false);
  }
  Frame().SetStatus("");
  FocusItem(d, kDate);
}

int ProposedNumber() {
  const WorkingAccount& wa = state().account;
  return g_kind->numbering == Numbering::kCheck ? wa.next_check : wa.next_olb;
}

void SelectKind(plat::Hwnd d, const trans::WithdrawalKind& kind) {
  ClearEntry(d);
  g_kind = &kind;
  plat::check_radio_button(d, kFirstKind, kLastKind, kind.id);
  plat::set_dlg_item_text(d, kPayee, kind.payee);
  plat::set_dlg_item_text(d, kMemo, kind.memo);
  if (kind.category != 0)
    trans::SetComboText(d, kCategory, trans::ProposedCategoryText(kind.category));
  if (kind.clear_adjustment)
    Enable(d, kClearAdjustment, true);
  if (TypedNumberKind()) {
    Enable(d, kPayee, true);
    plat::set_dlg_item_int(d, kNumber, ProposedNumber(), true);
    Enable(d, kTaxItem, true);
    Enable(d, kNumber, true);
    FocusItem(d, kNumber);
  }
}

// Puts the focus where the next entry of the kind starts (the typed number,
// or the date below the counter number) and unmarks the two check boxes.
void StartNextEntry(plat::Hwnd d) {
  if (TypedNumberKind()) {
    FocusItem(d, kNumber);
  } else {
    ShowCounterNumber(d);
    FocusItem(d, kDate);
  }
  plat::check_dlg_button(d, kTaxItem, false);
  plat::check_dlg_button(d, kClearAdjustment, false);
}

// After every OK, stored or not: ready for the next entry of the same kind.
// Payee, memo and category stay for a counter-numbered kind, so its next
// item needs only date and amount.
void AfterOk(plat::Hwnd d) {
  plat::set_dlg_item_text(d, kAmount, "");
  if (TypedNumberKind()) {
    plat::set_dlg_item_int(d, kNumber, ProposedNumber(), true);
    for (int id : {kPayee, kMemo, kCategory})
      plat::set_dlg_item_text(d, id, "");
  }
  StartNextEntry(d);
  // A typed check may hold the number the counter reached.
  trans::SkipTakenCounterNumbers();
  DialogFrame::RefreshBalanceLine();
}

void Ok(plat::Hwnd d) {
  if (!g_kind)
    return;
  CheckRecord& rec = state().check_record;
  if (Refusal e = trans::CheckWithdrawal(d, *g_kind, rec)) {
    Frame().SetStatus(e.text);
    // The counter may have moved past a number in use.
    if (!TypedNumberKind())
      ShowCounterNumber(d);
    FocusItem(d, e.field);
    return;
  }
  Frame().SetStatus(trans::StoreWithdrawal(*g_kind, rec));
  AfterOk(d);
}

void Cancel(plat::Hwnd d) {
  if (TypedNumberKind())
    plat::set_dlg_item_text(d, kNumber, "");
  StartNextEntry(d);
  Frame().ShowCancelText();
}

// A payee picked from the list proposes its description as the memo.
void PayeeChosen(plat::Hwnd d) {
  const plat::Hwnd combo = plat::get_dlg_item(d, kPayee);
  const int index = plat::combo_get_cur_sel(combo);
  if (index < 0)
    return;
  const std::string name = plat::combo_get_lb_text(combo, index);
  plat::set_dlg_item_text(d, kPayee, name);
  if (plat::get_dlg_item_text(d, kMemo, trans::kMemoChars).empty()) {
    ProgramState& st = state();
    if (ReadRecord(st.payees_handle, 1, name, st.payee_record) == ISAM_OK)
      plat::set_dlg_item_text(d, kMemo, st.payee_record.description.view());
  }
  FocusItem(d, kAmount);
}

plat::LResult Command(plat::Hwnd d, int id, int code) {
  if (const trans::WithdrawalKind* kind = trans::find_withdrawal_kind(id)) {
    SelectKind(d, *kind);
    return 1;
  }
  if (trans::HandleEntryCommand(d, id, code, kFields, &Ok, &Cancel, {kTaxItem, kClearAdjustment}))
    return 1;
  if (id != kPayee)
    return 0;
  if (code == plat::notify::drop_down)
    FillPayeeList(plat::get_dlg_item(d, kPayee));
  else if (code == plat::notify::sel_change)
    PayeeChosen(d);
  return 1;
}

void Init(plat::Hwnd d) {
  g_kind = nullptr;
  Enable(d, kPayee, false);
}

}  // namespace

plat::LResult WITHDRAWALWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(d, m, w, l, {&Init, &Command, 1, kAtm});
}

plat::Hwnd CreateWithdrawalWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kWithdrawalTemplateName, &WithdrawalTemplate, owner, WITHDRAWALWNDPROC);
}

}  // namespace vantrel
