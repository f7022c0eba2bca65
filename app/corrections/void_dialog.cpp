/*
 * Runs the Void Checks window in two modes, held in g_mode. Retrieve reads the numbered item into
 * the shared check record, shows it, and remembers whether it was voided and what its key was. It
 * then turns the action button into Void or Un-Void. Act reads the item again by its number and
 * that key, picks remove, unvoid or void from the check boxes, and writes the change through the
 * register changes. Act ends by clearing the form back to Retrieve.
 */
#include "corrections/void_dialog.h"

#include <string>

#include "core/dialog_frame.h"
#include "core/state.h"
#include "corrections/item_lookup.h"
#include "corrections/item_window.h"
#include "corrections/register_changes.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace void_dlg;

constexpr const char kNoNumber[] = "You must enter/select a number";
constexpr const char kVoided[] = "Check was voided";
constexpr const char kUnvoided[] = "Check was un-voided";
constexpr const char kDeleted[] = "Item was deleted";
// Shown when the item was voided at retrieval and neither box is checked, so nothing is written.
constexpr const char kUnvoidNotVerified[] = "Check un-void NOT verified";

enum class Mode { retrieve, act };
// There is at most one Void Checks window. While an item is retrieved the
// window remembers whether it was voided then, and its key (payee and
// number), so the action is carried out on that item only.
Mode g_mode = Mode::retrieve;
bool g_was_voided = false;
// Set by Retrieve. Act passes it to the reread, so an item stored under the same number since then
// is refused.
std::string g_retrieved_key;

DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::voids, "VOIDS", "Check void was cancelled",
                            data_set::checks | data_set::categories | data_set::payees,
                            ControlWriteBack::balance_and_counter});
  return frame;
}

void SetCaption(plat::Hwnd d, const char* caption) {
  plat::set_dlg_item_text(d, kAction, caption);
}

void BackToRetrieve(plat::Hwnd d) {
  g_mode = Mode::retrieve;
  SetCaption(d, "Retrieve");
}

void ClearForm(plat::Hwnd d) {
  for (int id : {kNumber, kDate, kPayee, kAmount, kMemo, kCategory, kTaxItem})
    plat::set_dlg_item_text(d, id, "");
  for (int id : {kUnvoid, kDelete})
    plat::check_dlg_button(d, id, false);
  // Unvoid, Delete and Cancel stay disabled until an item is shown.
  corr::EnableControls(d, {kUnvoid, kDelete, kCancel}, false);
  BackToRetrieve(d);
  corr::EnableControls(d, {kAction, kNumber}, true);
  FocusItem(d, kNumber);
}

// An empty number field, or one that begins with a blank, names nothing.
bool NumberGiven(plat::Hwnd d) {
  const std::string text = plat::get_dlg_item_text(d, kNumber, corr::kNumberChars);
  return !text.empty() && text.front() != ' ';
}

void ShowItem(plat::Hwnd d, const CheckRecord& item) {
  plat::set_dlg_item_text(d, kNumber, corr::ItemEntry(item));
  plat::set_dlg_item_text(d, kDate, item.date.view());
  plat::set_dlg_item_text(d, kPayee, item.payee.view());
  plat::set_dlg_item_text(d, kAmount, corr::AmountText(item.amount));
  plat::set_dlg_item_text(d, kMemo, item.memo.view());
  // The category is a single character; a zero character gives an empty text rather than a
  // one-character string.
  plat::set_dlg_item_text(d, kCategory, std::string(item.category ? 1 : 0, item.category));
  plat::set_dlg_item_text(d, kTaxItem, item.tax_item == 1 ? "Tax Item" : "");
  for (int id : {kUnvoid, kDelete})
    plat::check_dlg_button(d, id, false);
  // Unvoid is left out here; Retrieve enables it only for an item that was voided.
  corr::EnableControls(d, {kDelete, kCancel, kNumber}, true);
}

void Retrieve(plat::Hwnd d) {
  if (!NumberGiven(d)) {
    Frame().SetStatus(kNoNumber);
    ClearForm(d);
    return;
  }
  CheckRecord& item = state().check_record;
  const auto number = corr::ReadItemNumber(plat::get_dlg_item_text(d, kNumber, corr::kNumberChars));
  // A number that cannot be read and any failed read both give the same not-found text.
  if (!number || corr::ReadItem(*number, item) != ISAM_OK) {
    Frame().SetStatus(corr::kNumberNotFound);
    ClearForm(d);
    return;
  }
  Frame().SetStatus("");
  ShowItem(d, item);
  // The voided state is taken at retrieval; ChosenAction uses it later, not the reread item.
  g_was_voided = item.voided != 0;
  g_retrieved_key = item.payee_key.str();
  corr::EnableControls(d, {kUnvoid}, g_was_voided);
  SetCaption(d, g_was_voided ? "Un-Void" : "Void");
  corr::EnableControls(d, {kAction}, true);
  FocusItem(d, kAction);
  // Only from here does the action button act instead of retrieve.
  g_mode = Mode::act;
}

// The two check boxes exclude each other; the caption follows the box last
// checked, and "Void" when "Delete this item?" is unchecked again.
void CheckBox(plat::Hwnd d, int id) {
  const bool act = g_mode == Mode::act;
  // The code toggles the box itself. For example, checking Delete while Unvoid is checked unchecks
  // Unvoid and, in act mode, sets the caption to "Delete".
  if (plat::is_dlg_button_checked(d, id)) {
    plat::check_dlg_button(d, id, false);
    if (id == kDelete && act)
      SetCaption(d, "Void");
    return;
  }
  plat::check_dlg_button(d, id, true);
  plat::check_dlg_button(d, id == kDelete ? kUnvoid : kDelete, false);
  if (act)
    SetCaption(d, id == kDelete ? "Delete" : "Un-Void");
}

enum class Action { remove, unvoid, void_item, none };

// The action follows the check boxes and whether the item was voided when it
// was retrieved, never the caption.
Action ChosenAction(plat::Hwnd d) {
  if (plat::is_dlg_button_checked(d, kDelete))
    return Action::remove;
  if (plat::is_dlg_button_checked(d, kUnvoid))
    return Action::unvoid;
  // A voided item with neither box checked gets no action.
  return g_was_voided ? Action::none : Action::void_item;
}

// Carries out the chosen action on the item read again; returns the status text.
std::string Carry(Action action, const CheckRecord& item) {
  // The copy keeps the number and payee, as RewriteItem requires of `after`.
  CheckRecord after = item;
  switch (action) {
    case Action::remove:
      return corr::ChangeText(corr::DeleteItem(item), kDeleted);
    case Action::unvoid:
      after.voided = 0;
      after.cleared = 0;
      return corr::ChangeText(corr::RewriteItem(item, after), kUnvoided);
    case Action::void_item:
      after.voided = 1;
      // A voided item is marked cleared as well; unvoiding resets both flags.
      after.cleared = 1;
      return corr::ChangeText(corr::RewriteItem(item, after), kVoided);
    case Action::none:
      break;
  }
  return kUnvoidNotVerified;
}

void Act(plat::Hwnd d) {
  // This is kept when the number field is empty or starts with a blank.
  std::string status = kNoNumber;
  if (NumberGiven(d)) {
    const corr::Reread again = corr::ReadNumberAgain(d, kNumber, g_retrieved_key);
    status = again.item ? Carry(ChosenAction(d), *again.item) : again.error;
  }
  // The balance line is refreshed whether or not anything was written.
  DialogFrame::RefreshBalanceLine();
  Frame().SetStatus(status);
  ClearForm(d);
}

// HandleItemCommand uses the shared ids, so these must equal this window's ids.
static_assert(kCancel == corr::kCancelId && kAction == corr::kActionId &&
              kNumber == corr::kNumberId);

plat::LResult Command(plat::Hwnd d, int id, int code) {
  // The capture-less lambda converts to the plain function pointer that the table holds.
  static constexpr corr::ItemWindowActions kActions{[] { return g_mode == Mode::retrieve; },
                                                    &BackToRetrieve, &Retrieve, &Act, &ClearForm};
  // The shared commands are tried first; only the two check boxes are left for this window.
  if (corr::HandleItemCommand(d, id, code, Frame(), kActions))
    return 1;
  switch (id) {
    case kUnvoid:
    case kDelete:
      CheckBox(d, id);
      return 1;
    default:
      return 0;
  }
}

void Init(plat::Hwnd d) {
  // g_mode is reset by ClearForm through BackToRetrieve.
  g_was_voided = false;
  ClearForm(d);
  // Typing is limited to the four characters that are read as the number.
  plat::combo_limit_text(plat::get_dlg_item(d, kNumber), corr::kNumberChars);
}

}  // namespace

plat::LResult VOIDWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(d, m, w, l, {&Init, &Command});
}

plat::Hwnd CreateVoidWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kVoidTemplateName, &VoidTemplate, owner, VOIDWNDPROC);
}

}  // namespace vantrel
