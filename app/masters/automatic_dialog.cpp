/*
 * Runs the modeless auto-trigger window, where a trigger is keyed by its payee together with its
 * due day through FormatTriggerKey. The frame opens the payees, categories and automatic data
 * sets. The action button first looks a payee and day up through Lookup, which leaves the trigger
 * in the state's trigger_record buffer. The next press goes to StoreAction, which overlays the
 * form on that buffer and adds, deletes or modifies it, and Action then resets the form whatever
 * the outcome.
 */
#include "masters/automatic_dialog.h"

#include <string>

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/master_common.h"
#include "masters/master_fields.h"
#include "masters/payee_dialog.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace automatic_dlg;

// Text lengths come from the record's fields; days and notification periods take at most two
// digits.
constexpr int kPayeeChars = decltype(TriggerRecord::payee)::kChars;
constexpr int kDayChars = 2;
constexpr int kMemoChars = decltype(TriggerRecord::memo)::kChars;
constexpr int kAmountChars = 10;
constexpr const char kNoDay[] = "You must enter the due-day to retrieve";

// The window's own step; there is at most one trigger window.
ActionButton g_action(kAction);

// Built once on the first call; it opens payees and categories as well, for the two drop-down
// lists.
DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::automatic,
                            "AUTOMATIC",
                            "Automatic data update Cancelled",
                            data_set::payees | data_set::categories | data_set::automatic,
                            ControlWriteBack::none,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            [](plat::Hwnd d) { FocusItem(d, kPayee); }});
  return frame;
}

void ResetForm(plat::Hwnd h) {
  ClearFields(h, {kPaymentDay}, true);
  ClearFields(h, {kAmount, kCategory, kNotification, kMemo}, false);
  g_action.Restart(h, kPayee, {kDeposit, kWithdrawal, kTaxItem, kDelete});
}

// "D - Deposit" when the code is on file, the code alone when it is not.
std::string CategoryText(char code) {
  if (code == 0)
    return "";
  CategoryRecord& c = state().category_record;
  if (ReadRecord(state().categories_handle, 1, std::string(1, code), c) == ISAM_OK) {
    return Format("%c - %s", code, c.description.str().c_str());
  }
  return std::string(1, code);
}

// Payee and day are locked because they make the key. A period of 7 shows as "07" and 0 as blank;
// 12.5 shows as "12.50 ", left-justified in six. A type other than 'D' marks Withdrawal, so
// exactly one type is marked, and Delete is enabled only for a trigger found on file.
void FillForm(plat::Hwnd h, const TriggerRecord& t, RecordStep next) {
  EnableFields(h, {kPayee, kPaymentDay}, false);
  EnableFields(h, {kCategory, kNotification, kMemo, kDeposit, kWithdrawal, kTaxItem}, true);
  plat::set_dlg_item_text(h, kCategory, CategoryText(t.category));
  plat::set_dlg_item_text(
      h, kNotification,
      t.notification_period == 0 ? std::string() : Format("%02d", t.notification_period));
  plat::set_dlg_item_text(h, kMemo, t.memo.view());
  plat::check_dlg_button(h, kDeposit, t.type == 'D');
  plat::check_dlg_button(h, kWithdrawal, t.type != 'D');
  plat::check_dlg_button(h, kTaxItem, t.tax_item != 0);
  plat::check_dlg_button(h, kDelete, false);
  EnableFields(h, {kDelete}, next == RecordStep::modify);
  plat::set_dlg_item_text(h, kAmount, t.amount == 0.0 ? std::string() : Format("%-6.2f", t.amount));
  EnableFields(h, {kAmount}, true);
  FocusItem(h, kAmount);
}

std::string TypedPayee(plat::Hwnd h) {
  return plat::get_dlg_item_text(h, kPayee, kPayeeChars);
}
// A day with no leading number gives 0, which Lookup refuses as missing.
int TypedDay(plat::Hwnd h) {
  return LeadingInt(plat::get_dlg_item_text(h, kPaymentDay), kDayChars).value_or(0);
}

// A failed read of any kind starts an add with a blank TriggerRecord; ReadForm later takes payee
// and day from the locked fields, not from that record.
void Lookup(plat::Hwnd h) {
  const std::string payee = TypedPayee(h);
  const int day = TypedDay(h);
  const char* error = payee.empty()           ? kNothingToRetrieve
                      : !IsFileableKey(payee) ? kBadPayeeName
                      : day == 0              ? kNoDay
                                              : nullptr;
  if (error != nullptr) {
    Frame().SetStatus(error);
    FocusItem(h, kPayee);
    return;
  }
  ProgramState& st = state();
  TriggerRecord& t = st.trigger_record;
  const Status s = ReadRecord(st.automatic_handle, 1, FormatTriggerKey(payee, day), t);
  plat::set_dlg_item_text(h, kPayee, payee);
  if (s == ISAM_OK) {
    FillForm(h, t, RecordStep::modify);
    g_action.Set(h, RecordStep::modify);
    return;
  }
  t = TriggerRecord{};
  FillForm(h, t, RecordStep::add);
  g_action.Set(h, RecordStep::add);
}

// trigger_key is rebuilt from the stored payee and day, so the key always matches the fields it is
// made of.
void ReadForm(plat::Hwnd h, TriggerRecord& t) {
  t.payee = TypedPayee(h);
  t.payment_day = static_cast<std::int16_t>(TypedDay(h));
  t.memo = plat::get_dlg_item_text(h, kMemo, kMemoChars);
  t.amount = LeadingAmount(plat::get_dlg_item_text(h, kAmount), kAmountChars);
  t.notification_period = static_cast<std::int16_t>(
      LeadingInt(plat::get_dlg_item_text(h, kNotification), kDayChars).value_or(0));
  t.category = CategoryCode(plat::get_dlg_item_text(h, kCategory));
  t.tax_item = plat::is_dlg_button_checked(h, kTaxItem) ? 1 : 0;
  t.type = plat::is_dlg_button_checked(h, kDeposit) ? 'D' : 'W';
  t.trigger_key = FormatTriggerKey(t.payee.view(), t.payment_day);
}

// The payee is checked again here because the form, not the lookup, supplies it.
std::string StoreAction(plat::Hwnd h) {
  ProgramState& st = state();
  TriggerRecord& t = st.trigger_record;
  ReadForm(h, t);
  if (t.payee.empty() || !IsFileableKey(t.payee.view()))
    return kBadPayeeName;
  Status s = ISAM_OK;
  const char* done = nullptr;
  // Add is decided by the step alone, so a checked Delete on a new trigger still adds it.
  if (g_action.step() == RecordStep::add) {
    s = StoreRecord(st.automatic_handle, t);
    done = "Auto-Trigger was added";
  } else if (plat::is_dlg_button_checked(h, kDelete)) {
    s = DeleteRecord(st.automatic_handle, t);
    done = "Auto-Trigger was deleted";
  } else {
    // The trigger read at the lookup is the record the store rewrites.
    s = ModifyRecord(st.automatic_handle, t);
    done = "Auto-Trigger was modified";
  }
  return s == ISAM_OK ? done : StatusText(s);
}

// A refused payee also ends in a reset, with its message left in the status line.
void Action(plat::Hwnd h) {
  if (g_action.step() == RecordStep::retrieve) {
    Lookup(h);
    return;
  }
  Frame().SetStatus(StoreAction(h));
  ResetForm(h);
}

// A selection moves focus to the field that follows: from payee to the due day, from category to
// the notification period.
void ComboNotification(plat::Hwnd h, int id, std::uint16_t code) {
  ProgramState& st = state();
  if (code == plat::notify::drop_down && id == kPayee) {
    FillPayeeList(plat::get_dlg_item(h, kPayee));
  } else if (code == plat::notify::drop_down) {
    // Every category is offered here, also one without a description.
    FillComboFromDataSet<CategoryRecord>(
        plat::get_dlg_item(h, kCategory), st.categories_handle, st.category_record,
        [](const CategoryRecord& c) { return c.code.str() + " - " + c.description.str(); });
  } else if (code == plat::notify::sel_change) {
    FocusItem(h, id == kPayee ? kPaymentDay : kNotification);
  }
}

// The data sets are open and the status line clear (the frame's part).
void Init(plat::Hwnd h) {
  LimitEditFields(h, {{kPaymentDay, 3}, {kAmount, 9}, {kNotification, 3}, {kMemo, 31}});
  ResetForm(h);
}

plat::LResult Command(plat::Hwnd h, int id, int code) {
  // Delete and Tax item go to the frame's handling; the Deposit and Withdrawal marks are handled
  // below.
  if (HandleRecordCommand(Frame(), h, id, kAction, &ResetForm, &Action, {kDelete, kTaxItem}))
    return 1;
  switch (id) {
    case kDeposit:
    case kWithdrawal: {
      // Exactly one type stays marked: a click swaps the two marks.
      const bool deposit = plat::is_dlg_button_checked(h, kDeposit);
      plat::check_dlg_button(h, kDeposit, !deposit);
      plat::check_dlg_button(h, kWithdrawal, deposit);
      break;
    }
    case kPayee:
    case kCategory:
      ComboNotification(h, id, code);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

plat::LResult AUTOWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(h, m, w, l, {&Init, &Command, 0});
}

// Returns the window built from the template "AutomaticDlg" names, owned by `owner`.
plat::Hwnd CreateAutomaticWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kAutomaticTemplateName, &AutomaticTemplate, owner, AUTOWNDPROC);
}

}  // namespace vantrel
