#include "transactions/withdrawal_entry.h"

#include "core/dialog_frame.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/controls.h"
#include "transactions/withdrawal_dialog.h"

namespace vantrel::trans {
namespace {

using namespace withdrawal_dlg;

constexpr const char kDuplicate[] = "A check with that number already exists";
constexpr const char kStoreFailed[] = "IO Error occurred during check store";

// Keeps a store status text alive while the window shows it.
const char* KeepText(const std::string& text) {
  static std::string kept;
  kept = text;
  return kept.c_str();
}

// The item number: typed for checks and online-banking payments (refused when
// already on file), from the shared counter for every other kind.
Refusal CheckNumber(plat::Hwnd d, const WithdrawalKind& kind, int& item_no) {
  if (kind.numbering == Numbering::kCounter)
    return NextCounterNumber(kDate, item_no);
  const TypedNumber typed = parse_typed_number(plat::get_dlg_item_text(d, kNumber));
  if (typed.error)
    return {typed.error, kNumber};
  CheckRecord on_file;
  const Status s = ReadRecord(state().checks_handle, 1, FormatItemNumber(typed.value), on_file);
  if (s == ISAM_OK)
    return {kDuplicate, kNumber};
  if (s != ISAM_NOT_FOUND)
    return {KeepText(StatusText(s)), kNumber};
  item_no = typed.value;
  return {};
}

Refusal CheckPayee(plat::Hwnd d, std::string& payee) {
  ProgramState& st = state();
  const PayeeResolution r =
      resolve_payee(plat::get_dlg_item_text(d, kPayee, kPayeeChars), [&](std::string_view name) {
        return ReadRecord(st.payees_handle, 1, name, st.payee_record) == ISAM_OK;
      });
  if (r.error)
    return {r.error, kPayee};
  payee = r.payee;
  return {};
}

const char* AcceptedText(const WithdrawalKind& kind, bool pseudo_payee) {
  switch (kind.numbering) {
    case Numbering::kCheck:
      return pseudo_payee ? "Check Accepted" : "Check accepted";
    case Numbering::kOnlineBanking:
      return "Online Banking Transaction Accepted";
    case Numbering::kCounter:
      break;
  }
  return "Withdrawal Accepted";
}

}  // namespace

Refusal CheckWithdrawal(plat::Hwnd d, const WithdrawalKind& kind, CheckRecord& rec) {
  int item_no = 0;
  if (Refusal e = CheckNumber(d, kind, item_no))
    return e;
  if (Refusal e = CheckDateField(d, kDate, rec))
    return e;
  if (Refusal e = CheckAmountField(d, kAmount, rec))
    return e;
  std::string payee;
  if (Refusal e = CheckPayee(d, payee))
    return e;
  SetNumberAndPayee(rec, item_no, payee);
  rec.memo = plat::get_dlg_item_text(d, kMemo, kMemoChars);
  if (Refusal e = CheckCategoryField(d, kCategory, rec))
    return e;
  rec.tax_item = plat::is_dlg_button_checked(d, kTaxItem) ? 1 : 0;
  rec.voided = 0;
  rec.credit = 0;
  rec.cleared = 0;
  if (kind.clear_adjustment && plat::is_dlg_button_checked(d, kClearAdjustment))
    rec.cleared = 1;
  return {};
}

std::string StoreWithdrawal(const WithdrawalKind& kind, const CheckRecord& rec) {
  const RegisterResult r = StoreItem(rec, kind.numbering);
  if (!r.ok())
    return kStoreFailed;
  // The item is on file now; a failed total is told with the store's text
  // and can be mended by rebuilding the payee balances, while the balance
  // and counters still follow the register.
  if (r.payee_status != ISAM_OK)
    return StatusText(r.payee_status);
  return AcceptedText(kind, IsPseudoPayee(rec.payee.view()));
}

}  // namespace vantrel::trans
