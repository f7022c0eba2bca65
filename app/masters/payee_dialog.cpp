#include "masters/payee_dialog.h"

#include <optional>
#include <string>

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/master_common.h"
#include "masters/master_fields.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace payee_dlg;

constexpr int kNameChars = decltype(PayeeRecord::name)::kChars;
constexpr int kDueDayChars = 2;

// The window's own step; there is at most one payee window.
ActionButton g_action(kAction);

DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::payees,
                            "PAYEES",
                            "Payee update Cancelled",
                            data_set::checks | data_set::payees,
                            ControlWriteBack::none,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            [](plat::Hwnd d) { FocusItem(d, kPayee); }});
  return frame;
}

void ResetForm(plat::Hwnd h) {
  ClearFields(h, {kDescription, kAddress, kCity, kState, kZip, kPhone}, false);
  plat::set_dlg_item_int(h, kPaidToDate, 0);
  ClearFields(h, {kDueDay}, false);
  g_action.Restart(h, kPayee, {kDelete, kPrint});
}

void FillForm(plat::Hwnd h, const PayeeRecord& p) {
  EnableFields(
      h, {kPayee, kAddress, kCity, kState, kZip, kPhone, kDueDay, kDelete, kPrint, kDescription},
      true);
  plat::set_dlg_item_text(h, kAddress, p.address.view());
  plat::set_dlg_item_text(h, kCity, p.city.view());
  plat::set_dlg_item_text(h, kState, p.state.view());
  plat::set_dlg_item_text(h, kZip, p.zip.view());
  plat::set_dlg_item_text(h, kPhone, p.phone.view());
  plat::set_dlg_item_text(h, kPaidToDate, Format("%8.2f", p.paid_to_date));
  plat::set_dlg_item_int(h, kDueDay, static_cast<std::uint16_t>(p.due_day), false);
  plat::check_dlg_button(h, kDelete, false);
  plat::check_dlg_button(h, kPrint, p.print != 0);
  plat::set_dlg_item_text(h, kDescription, p.description.view());
  FocusItem(h, kDescription);
}

// The name in the payee field, or an error text when it cannot be a key.
const char* NameError(const std::string& name) {
  if (name.empty())
    return kNothingToRetrieve;
  if (!IsFileableKey(name))
    return kBadPayeeName;
  return nullptr;
}

void Lookup(plat::Hwnd h) {
  ProgramState& st = state();
  const std::string name = plat::get_dlg_item_text(h, kPayee, kNameChars);
  if (const char* error = NameError(name)) {
    Frame().SetStatus(error);
    FocusItem(h, kPayee);
    return;
  }
  PayeeRecord& p = st.payee_record;
  const Status s = ReadRecord(st.payees_handle, 1, name, p);
  plat::set_dlg_item_text(h, kPayee, name);
  if (s == ISAM_OK) {
    Frame().SetStatus("Payee information was retrieved");
    FillForm(h, p);
    g_action.Set(h, RecordStep::modify);
    return;
  }
  Frame().SetStatus(s == ISAM_NOT_FOUND ? std::string("Payee information not in database")
                                        : StatusText(s));
  p = PayeeRecord{};
  p.name = name;
  p.print = 1;
  FillForm(h, p);
  g_action.Set(h, RecordStep::add);
}

// Reads the address fields and the print mark into the working copy. The due
// day is taken when the field begins with a number; otherwise `due_day` stays.
void ReadForm(plat::Hwnd h, PayeeRecord& p) {
  p.description = plat::get_dlg_item_text(h, kDescription, 25);
  p.address = plat::get_dlg_item_text(h, kAddress, 25);
  p.city = plat::get_dlg_item_text(h, kCity, 25);
  p.state = plat::get_dlg_item_text(h, kState, 2);
  p.zip = plat::get_dlg_item_text(h, kZip, 10);
  p.phone = plat::get_dlg_item_text(h, kPhone, 12);
  if (auto day = LeadingInt(plat::get_dlg_item_text(h, kDueDay), kDueDayChars)) {
    p.due_day = static_cast<std::int16_t>(*day);
  }
  p.print = plat::is_dlg_button_checked(h, kPrint) ? 1 : 0;
}

std::optional<std::string> Add(plat::Hwnd h) {
  ProgramState& st = state();
  const std::string name = plat::get_dlg_item_text(h, kPayee, kNameChars);
  if (const char* error = NameError(name))
    return error;
  PayeeRecord& p = st.payee_record;
  p = PayeeRecord{};
  p.name = name;
  ReadForm(h, p);
  const Status s = StoreRecord(st.payees_handle, p);
  return s == ISAM_OK ? "Payee data was added" : StatusText(s);
}

std::optional<std::string> Modify(plat::Hwnd h) {
  ProgramState& st = state();
  const std::string name = plat::get_dlg_item_text(h, kPayee, kNameChars);
  PayeeRecord& p = st.payee_record;
  // Reading the payee again refreshes its paid-to-date total and makes it
  // the record the store rewrites.
  Status s = ReadRecord(st.payees_handle, 1, name, p);
  if (s != ISAM_OK)
    return StatusText(s);
  ReadForm(h, p);
  s = ModifyRecord(st.payees_handle, p);
  return s == ISAM_OK ? "Payee data was modified" : StatusText(s);
}

// A payee that register items name stays: any item whose payee key begins
// with the name refuses the delete, and so does a checks data set that
// cannot be searched.
std::optional<std::string> Delete(plat::Hwnd h) {
  ProgramState& st = state();
  const std::string name = plat::get_dlg_item_text(h, kPayee, kNameChars);
  PayeeRecord& p = st.payee_record;
  Status s = ReadRecord(st.payees_handle, 1, name, p);
  if (s != ISAM_OK)
    return StatusText(s);
  CheckRecord item;
  s = ReadFirstRecord(st.checks_handle, 2, name, item);
  if (s == ISAM_OK)
    return "Payee has checks, cannot delete";
  if (s != ISAM_NOT_FOUND && s != ISAM_END_OF_FILE)
    return StatusText(s);
  s = DeleteRecord(st.payees_handle, p);
  return s == ISAM_OK ? "Payee was deleted!!!" : StatusText(s);
}

void Action(plat::Hwnd h) {
  RunRecordAction(Frame(), h, g_action, kDelete, {&Lookup, &Add, &Modify, &Delete}, &ResetForm);
}

void PayeeNotification(plat::Hwnd h, std::uint16_t code) {
  switch (code) {
    case plat::notify::drop_down:
      FillPayeeList(plat::get_dlg_item(h, kPayee));
      break;
    case plat::notify::sel_change: {
      // The lookup runs for the chosen name once this notification is done.
      const std::string chosen = ChosenEntry(h, kPayee);
      ResetForm(h);
      plat::set_dlg_item_text(h, kPayee, chosen);
      PostAction(h, kAction);
      break;
    }
    case plat::notify::edit_change:
      if (g_action.step() != RecordStep::retrieve)
        g_action.Set(h, RecordStep::retrieve);
      break;
    default:
      break;
  }
}

// The data sets are open and the status line clear (the frame's part).
void Init(plat::Hwnd h) {
  // The payee field takes any length; a longer name is cut to 25 characters
  // at the lookup, which shows the shortened name.
  LimitEditFields(h, {{kDescription, decltype(PayeeRecord::description)::kChars},
                      {kAddress, decltype(PayeeRecord::address)::kChars},
                      {kCity, decltype(PayeeRecord::city)::kChars},
                      {kState, decltype(PayeeRecord::state)::kChars},
                      {kZip, decltype(PayeeRecord::zip)::kChars},
                      {kPhone, decltype(PayeeRecord::phone)::kChars},
                      {kDueDay, kDueDayChars}});
  ResetForm(h);
}

plat::LResult Command(plat::Hwnd h, int id, int code) {
  if (HandleRecordCommand(Frame(), h, id, kAction, &ResetForm, &Action, {kDelete, kPrint}))
    return 1;
  if (id == kPayee)
    PayeeNotification(h, code);
  return 1;
}

}  // namespace

plat::LResult PAYEEWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(h, m, w, l, {&Init, &Command, 0});
}

plat::Hwnd CreatePayeeWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kPayeeTemplateName, &PayeeTemplate, owner, PAYEEWNDPROC);
}

}  // namespace vantrel
