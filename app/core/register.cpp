/*
 * Keeps every register change and its consequences together. Each entry point first writes or
 * deletes the item through the store. Only when that succeeds does it move the working account's
 * balance, the counters and the payee's paid-to-date. StoreItem adds an item's full effect and
 * advances the counters. RewriteItem, SetVoided and DeleteItem apply the difference between
 * EffectOf before and after, through MoveTotals. The ControlRecord is written back whenever the
 * balance or the counters moved, and each stage reports into its own RegisterResult field.
 */
#include "core/register.h"

#include "core/state.h"

namespace vantrel {
namespace {

// Moves the balance and the payee's total from what `before` counted for to
// what `after` counts for (nullptr: the item is gone), and writes the
// ControlRecord when the balance moved.
RegisterResult MoveTotals(StoreHandle& checks, const CheckRecord& before,
                          const CheckRecord* after) {
  const ItemEffect was = EffectOf(before);
  // A deleted item counts for nothing, so the zero ItemEffect takes its old effect out entirely.
  const ItemEffect is = after ? EffectOf(*after) : ItemEffect{};
  RegisterResult result;
  WorkingAccount& wa = state().account;
  if (is.balance != was.balance) {
    wa.balance += is.balance - was.balance;
    result.control_status = WriteBackCounters(checks, wa, WriteBack::balance_and_counter);
  }
  // Correcting a debit from 40 to 55 gives paid 15 and balance -15. Voiding it instead gives paid
  // -40 and balance +40.
  const double paid = is.paid - was.paid;
  // The payee of `before` is used; a rewrite keeps the payee, so it is also the payee of `after`.
  if (paid != 0.0 && !IsPseudoPayee(before.payee.view()))
    result.payee_status = AdjustPaidToDate(before.payee.view(), paid);
  return result;
}

void AdvanceCounters(const CheckRecord& item, Numbering numbering) {
  WorkingAccount& wa = state().account;
  ++wa.item_counter;
  if (numbering == Numbering::kCheck)
    wa.next_check = static_cast<std::int16_t>(item.item_no + 1);
  else if (numbering == Numbering::kOnlineBanking)
    wa.next_olb = static_cast<std::int16_t>(item.item_no + 1);
}

}  // namespace

ItemEffect EffectOf(const CheckRecord& item) {
  if (item.voided != 0)
    return {};
  // A credit of 100 adds 100 to the balance and a debit subtracts it, while the payee's total
  // takes the plain amount either way.
  return {item.credit != 0 ? item.amount : -item.amount, item.amount};
}

bool IsPseudoPayee(std::string_view payee) {
  return !payee.empty() && payee.front() == '.';
}

RegisterResult StoreItem(const CheckRecord& item, Numbering numbering) {
  ProgramState& st = state();
  RegisterResult result;
  // Nothing else moves until the item is on file, so a refused store leaves the balance and the
  // counters as they were.
  result.status = StoreRecord(st.checks_handle, item);
  if (!result.ok())
    return result;
  const ItemEffect effect = EffectOf(item);
  st.account.balance += effect.balance;
  AdvanceCounters(item, numbering);
  if (effect.paid != 0.0 && !IsPseudoPayee(item.payee.view()))
    result.payee_status = AdjustPaidToDate(item.payee.view(), effect.paid);
  // Only a check or an online-banking payment changed a next number, so only then are all counters
  // written.
  const WriteBack which =
      numbering == Numbering::kCounter ? WriteBack::balance_and_counter : WriteBack::all_counters;
  result.control_status = WriteBackCounters(st.checks_handle, st.account, which);
  return result;
}

RegisterResult RewriteItem(StoreHandle& checks, const CheckRecord& before,
                           const CheckRecord& after) {
  const Status s = ModifyRecord(checks, after);
  if (s != ISAM_OK)
    return {s};
  return MoveTotals(checks, before, &after);
}

RegisterResult RewriteItem(const CheckRecord& before, const CheckRecord& after) {
  return RewriteItem(state().checks_handle, before, after);
}

RegisterResult SetVoided(const CheckRecord& item, bool voided) {
  CheckRecord after = item;
  after.voided = voided ? 1 : 0;
  return RewriteItem(item, after);
}

RegisterResult DeleteItem(const CheckRecord& item) {
  StoreHandle& checks = state().checks_handle;
  const Status s = DeleteRecord(checks, item);
  if (s != ISAM_OK)
    return {s};
  return MoveTotals(checks, item, nullptr);
}

Status AdjustPaidToDate(std::string_view payee, double amount) {
  ProgramState& st = state();
  PayeeRecord& p = st.payee_record;
  const Status s = ReadRecord(st.payees_handle, 1, payee, p);
  if (s != ISAM_OK)
    return s;
  // `p` is the shared payee buffer, so after this call state().payee_record holds this payee's
  // record.
  p.paid_to_date += amount;
  return ModifyRecord(st.payees_handle, p);
}

std::int16_t CategoryExists(char code) {
  ProgramState& st = state();
  const char key[2] = {code, 0};
  CategoryRecord& c = st.category_record;
  const Status s = ReadRecord(st.categories_handle, 1, key, c);
  // A category on file with an empty description counts as absent.
  return (s == ISAM_OK && !c.description.empty()) ? 1 : 0;
}

Status SaveCounters(WriteBack which) {
  ProgramState& st = state();
  return WriteBackCounters(st.checks_handle, st.account, which);
}

}  // namespace vantrel
