/*
 * Runs the Data Corrections window in two modes. Retrieve reads a register item by its number and
 * shows it. Modify reads that item again with its remembered payee key, takes the corrected fields
 * into a copy and rewrites it through the register changes. The shared item-window handler gets
 * the mode test and the Retrieve, Modify and clear actions. The remaining commands toggle the
 * check boxes or fill and take the category list. The frame dispatches every message and is given
 * the checks, categories and payees data sets and the balance-and-counter write-back.
 */
#include "corrections/correction_dialog.h"

#include <cstdio>
#include <string>

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"
#include "corrections/item_lookup.h"
#include "corrections/item_window.h"
#include "corrections/register_changes.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace correction_dlg;

constexpr const char kCorrected[] = "Data was corrected";
constexpr int kMemoChars = 25;
constexpr int kCategoryLimit = 1;
// Checks and online-banking payments are numbered below the counter's items;
// only they may be tax items.
constexpr int kCounterBase = 6000;

// The mode decides what the action button does, and SetMode keeps its caption in step.
enum class Mode { retrieve, modify };
// There is at most one Data Corrections window. While an item is retrieved
// the window remembers its key (payee and number), so the correction is
// written to that item only.
Mode g_mode = Mode::retrieve;
// Holds the retrieved item's payee_key, which Modify passes along to read the same item again.
std::string g_retrieved_key;

DialogFrame& Frame() {
  // There is one frame for the one window, built on first use.
  static DialogFrame frame({WindowKind::corrections, "CORRECTIONS", "Data correction was cancelled",
                            data_set::checks | data_set::categories | data_set::payees,
                            ControlWriteBack::balance_and_counter});
  return frame;
}

void SetMode(plat::Hwnd d, Mode mode) {
  g_mode = mode;
  plat::set_dlg_item_text(d, kAction, mode == Mode::modify ? "Modify" : "Retrieve");
}

// The empty form of mode Retrieve: only the number, the date field and the
// action button take input.
void ClearForm(plat::Hwnd d) {
  for (int id : {kNumber, kDate, kPayee, kAmount, kMemo, kCategory})
    plat::set_dlg_item_text(d, id, "");
  for (int id : {kUnclear, kTaxItem})
    plat::check_dlg_button(d, id, false);
  corr::EnableControls(d, {kCancel, kAmount, kMemo, kCategory, kUnclear, kTaxItem}, false);
  SetMode(d, Mode::retrieve);
  corr::EnableControls(d, {kAction, kNumber}, true);
  FocusItem(d, kNumber);
}

// The category field's text: "D - Deposit" when the code is on file, else
// the code alone.
std::string CategoryText(char code) {
  ProgramState& st = state();
  const char key[2] = {code, 0};
  // On success the shared category buffer holds this category. A code not on file, or a failed
  // read, shows as the bare code, e.g. "X".
  if (ReadRecord(st.categories_handle, 1, key, st.category_record) != ISAM_OK)
    return key;
  return CategoryEntry(code, st.category_record.description.view());
}

void ShowItem(plat::Hwnd d, const CheckRecord& item) {
  plat::set_dlg_item_text(d, kNumber, corr::ItemEntry(item));
  plat::set_dlg_item_text(d, kDate, item.date.view());
  plat::set_dlg_item_text(d, kPayee, item.payee.view());
  plat::set_dlg_item_text(d, kAmount, corr::AmountText(item.amount));
  plat::set_dlg_item_text(d, kMemo, item.memo.view());
  plat::set_dlg_item_text(d, kCategory, CategoryText(item.category));
  corr::EnableControls(d, {kAmount, kCategory, kMemo, kCancel, kNumber, kDate}, true);
  // A mark left from an item retrieved before must not carry over.
  plat::check_dlg_button(d, kUnclear, false);
  // Unclear can be marked only for a cleared item; for an uncleared one there is nothing to undo.
  corr::EnableControls(d, {kUnclear}, item.cleared != 0);
  plat::check_dlg_button(d, kTaxItem, item.tax_item == 1);
  // The tax box is offered only below 6000, so an item numbered 6012 from the counter keeps it
  // disabled.
  corr::EnableControls(d, {kTaxItem}, item.item_no < kCounterBase);
  FocusItem(d, kDate);
}

void Retrieve(plat::Hwnd d) {
  // The item is read into the shared check buffer, which Modify later replaces with the corrected
  // copy.
  CheckRecord& item = state().check_record;
  const auto number = corr::ReadItemNumber(plat::get_dlg_item_text(d, kNumber, corr::kNumberChars));
  // An unreadable number and an item not on file both give the same message and an empty form.
  if (!number || corr::ReadItem(*number, item) != ISAM_OK) {
    Frame().SetStatus(corr::kNumberNotFound);
    ClearForm(d);
    return;
  }
  // The key is taken before the form is shown, so Modify can tell which item was retrieved.
  g_retrieved_key = item.payee_key.str();
  ShowItem(d, item);
  SetMode(d, Mode::modify);
  corr::EnableControls(d, {kAction}, true);
  Frame().SetStatus("");
}

// Takes the corrected fields into `item`, in the order the rules run; the
// first refusal ends it.
Refusal TakeFields(plat::Hwnd d, CheckRecord& item) {
  // The date is checked first, so a bad date is reported before any other field.
  const auto date = CheckDate(plat::get_dlg_item_text(d, kDate, kDateChars));
  if (!date)
    return {kInvalidDate, kDate};
  item.date = *date;
  item.memo = plat::get_dlg_item_text(d, kMemo, kMemoChars);
  item.category = CategoryCode(plat::get_dlg_item_text(d, kCategory));
  // A code on file with an empty description is refused as well.
  if (!CategoryExists(item.category))
    return {kCategoryNotInTable, kCategory};
  // The box only removes a mark; unchecked, it leaves `cleared` as it was read, so it never sets
  // one.
  if (plat::is_dlg_button_checked(d, kUnclear))
    item.cleared = 0;
  item.tax_item = plat::is_dlg_button_checked(d, kTaxItem) ? 1 : 0;
  const AmountCheck amount =
      CheckAmount(plat::get_dlg_item_text(d, kAmount, kCorrectionAmountChars),
                  kCorrectionAmountChars, Blanks::allowed);
  if (amount.error)
    return {amount.error, kAmount};
  item.amount = amount.amount;
  return {};
}

void Modify(plat::Hwnd d) {
  // The item is read afresh instead of trusting the copy from Retrieve, so `before` is the record
  // as it stands now.
  const corr::Reread again = corr::ReadNumberAgain(d, kNumber, g_retrieved_key);
  if (!again.item) {
    Frame().SetStatus(again.error);
    ClearForm(d);
    return;
  }
  CheckRecord corrected = *again.item;
  // Fields are taken into a copy, so a refusal writes nothing and the form keeps the user's input.
  if (const Refusal r = TakeFields(d, corrected)) {
    Frame().SetStatus(r.text);
    FocusItem(d, r.field);
    return;
  }
  state().check_record = corrected;
  const corr::ChangeResult result = corr::RewriteItem(*again.item, corrected);
  Frame().SetStatus(corr::ChangeText(result, kCorrected));
  // A changed amount can move the balance, so the main window's line is redrawn.
  DialogFrame::RefreshBalanceLine();
  // Clearing puts the window back in Retrieve for the next item.
  ClearForm(d);
}

void CategoryNotice(plat::Hwnd d, int code) {
  const plat::Hwnd combo = plat::get_dlg_item(d, kCategory);
  // The list is filled when it drops down, so it shows the categories on file at that moment.
  if (code == plat::notify::drop_down) {
    FillCategoryList(combo);
  } else if (code == plat::notify::sel_change) {
    corr::TakeChosenEntry(d, kCategory);
    FocusItem(d, kDate);
  }
}

// The shared handler works with the corr ids, so this window's ids must match them.
static_assert(kCancel == corr::kCancelId && kAction == corr::kActionId &&
              kNumber == corr::kNumberId);

plat::LResult Command(plat::Hwnd d, int id, int code) {
  static constexpr corr::ItemWindowActions kActions{
      [] { return g_mode == Mode::retrieve; }, [](plat::Hwnd w) { SetMode(w, Mode::retrieve); },
      &Retrieve, &Modify, &ClearForm};
  // What the shared handler takes ends here; everything else falls to the switch.
  if (corr::HandleItemCommand(d, id, code, Frame(), kActions))
    return 1;
  switch (id) {
    case kUnclear:
    case kTaxItem:
      // The boxes are toggled here, so each click flips the mark.
      plat::check_dlg_button(d, id, !plat::is_dlg_button_checked(d, id));
      return 1;
    case kCategory:
      CategoryNotice(d, code);
      return 1;
    default:
      // Returning 0 tells the frame the command was not handled.
      return 0;
  }
}

void Init(plat::Hwnd d) {
  ClearForm(d);
  // The number field takes at most kNumberChars, the width Retrieve reads back.
  plat::combo_limit_text(plat::get_dlg_item(d, kNumber), corr::kNumberChars);
  // A category code is one character, the key length of the categories data set.
  plat::combo_limit_text(plat::get_dlg_item(d, kCategory), kCategoryLimit);
}

}  // namespace

plat::LResult CORRECTWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  // Every message goes through the frame, which calls Init and Command for this window.
  return Frame().Dispatch(d, m, w, l, {&Init, &Command});
}

plat::Hwnd CreateCorrectionWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kCorrectionTemplateName, &CorrectionTemplate, owner, CORRECTWNDPROC);
}

}  // namespace vantrel
