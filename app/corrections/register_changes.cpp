#include "corrections/register_changes.h"

#include "core/dialog_frame.h"
#include "core/state.h"

namespace vantrel::corr {
namespace {

// What an item adds to the balance and to its payee's total.
struct Counts {
  double balance = 0.0;
  double paid = 0.0;
};

Counts CountsOf(const CheckRecord* item) {
  if (!item || item->voided != 0)
    return {};
  return {item->credit != 0 ? item->amount : -item->amount, item->amount};
}

bool IsPseudoPayee(std::string_view payee) {
  return !payee.empty() && payee.front() == '.';
}

// Moves the balance and the payee's total from what `before` counted for to
// what `after` counts for (nullptr: the item is gone).
ChangeResult MoveTotals(const CheckRecord& before, const CheckRecord* after) {
  const Counts was = CountsOf(&before);
  const Counts is = CountsOf(after);
  state().account.balance += is.balance - was.balance;
  ChangeResult result;
  const double paid = is.paid - was.paid;
  // Pseudo-payees stand for no payee on file, as in the rebuild of the totals.
  if (paid == 0.0 || IsPseudoPayee(before.payee.view()))
    return result;
  const Status s = AdjustPaidToDate(before.payee.view(), paid);
  if (s != ISAM_OK && s != ISAM_NOT_FOUND)
    result.payee_not_updated = before.payee.str();
  return result;
}

}  // namespace

ChangeResult RewriteItem(const CheckRecord& before, const CheckRecord& after) {
  const Status s = ModifyRecord(state().checks_handle, after);
  if (s != ISAM_OK)
    return {s, {}};
  return MoveTotals(before, &after);
}

ChangeResult DeleteItem(const CheckRecord& before) {
  const Status s = DeleteRecord(state().checks_handle, before);
  if (s != ISAM_OK)
    return {s, {}};
  return MoveTotals(before, nullptr);
}

std::string ChangeText(const ChangeResult& result, const std::string& done) {
  if (result.status != ISAM_OK)
    return StatusText(result.status);
  if (!result.payee_not_updated.empty())
    return "Payee total not updated: " + result.payee_not_updated;
  return done;
}

}  // namespace vantrel::corr
