/*
 * Implements the helpers the master-data windows share. Each record window keeps one ActionButton
 * whose step RunRecordAction reads to choose between lookup, add, modify and remove. The reset
 * callback a window passes, as the payee window does with Restart, puts the button back at
 * retrieve. HandleRecordCommand covers the commands the windows answer alike. ChosenEntry and
 * PostAction serve drop-down selections: the chosen entry is read, and the action click is posted
 * so the lookup runs after the notification.
 */
#include "masters/master_common.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {

void ActionButton::Set(plat::Hwnd dialog, RecordStep step) {
  static constexpr const char* kCaptions[] = {kRetrieveCaption, kAddCaption, kModifyCaption};
  // Steps are numbered from 1, so subtracting 1 gives the caption index: modify (3) picks index 2,
  // kModifyCaption.
  plat::set_dlg_item_text(dialog, id_, kCaptions[static_cast<int>(step) - 1]);
  step_ = step;
}

void ActionButton::Restart(plat::Hwnd dialog, int key_id, std::initializer_list<int> check_boxes) {
  // Unmarking and disabling the boxes keeps a delete mark from carrying over to the next record.
  for (int id : check_boxes) {
    plat::check_dlg_button(dialog, id, false);
    plat::enable_window(plat::get_dlg_item(dialog, id), false);
  }
  Set(dialog, RecordStep::retrieve);
  ClearFields(dialog, {key_id}, true);
  FocusItem(dialog, key_id);
}

void RunRecordAction(DialogFrame& frame, plat::Hwnd dialog, const ActionButton& button,
                     int delete_id, const RecordActions& actions, void (*reset)(plat::Hwnd)) {
  std::optional<std::string> status;
  switch (button.step()) {
    // The lookup writes its own status and sets the next step, so there is nothing to show or
    // reset here.
    case RecordStep::retrieve:
      actions.lookup(dialog);
      return;
    case RecordStep::add:
      status = actions.add(dialog);
      break;
    case RecordStep::modify:
      // The delete mark counts only at the modify step; at the add step it is ignored.
      status = plat::is_dlg_button_checked(dialog, delete_id) ? actions.remove(dialog)
                                                              : actions.modify(dialog);
      break;
  }
  // nullopt leaves the form as typed, without a status or a reset, so the user can correct the
  // refused field.
  if (!status)
    return;
  frame.SetStatus(*status);
  // The status is shown before the reset, so the cleared form still shows the outcome.
  reset(dialog);
}

bool HandleRecordCommand(DialogFrame& frame, plat::Hwnd dialog, int id, int action_id,
                         void (*reset)(plat::Hwnd), void (*action)(plat::Hwnd),
                         std::initializer_list<int> check_boxes) {
  if (id == plat::id::cancel) {
    frame.ShowCancelText();
    reset(dialog);
    return true;
  }
  if (id == action_id) {
    action(dialog);
    return true;
  }
  // A box id ends the search at its first match; any id not handled here gives false.
  for (int box : check_boxes) {
    if (id != box)
      continue;
    plat::check_dlg_button(dialog, id, !plat::is_dlg_button_checked(dialog, id));
    return true;
  }
  return false;
}

void LimitEditFields(plat::Hwnd dialog, std::initializer_list<std::pair<int, int>> limits) {
  for (auto [id, chars] : limits)
    plat::send_dlg_item_message(dialog, id, plat::msg::edit_limit_text, chars, 0);
}

void ClearFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) {
    plat::set_dlg_item_text(dialog, id, "");
    plat::enable_window(plat::get_dlg_item(dialog, id), enable);
  }
}

void EnableFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable) {
  for (int id : ids)
    plat::enable_window(plat::get_dlg_item(dialog, id), enable);
}

std::string ChosenEntry(plat::Hwnd dialog, int combo_id) {
  const plat::Hwnd combo = plat::get_dlg_item(dialog, combo_id);
  // A negative index means no list entry is selected.
  const int index = plat::combo_get_cur_sel(combo);
  if (index >= 0)
    return plat::combo_get_lb_text(combo, index);
  // A field limited to fewer characters than the entry shows only its start
  // and loses the selection; the entry is the one that starts with it, with
  // case counted, as the codes are.
  const std::string shown = plat::get_window_text(combo);
  // The first entry in list order that starts with the shown text wins, with case counted. With
  // entries "A Food" and "a Auto", a field showing "a" yields "a Auto". When the text is empty or
  // nothing matches, the text itself is returned.
  for (int i = 0; !shown.empty() && i < plat::combo_get_count(combo); ++i) {
    const std::string entry = plat::combo_get_lb_text(combo, i);
    if (entry.starts_with(shown))
      return entry;
  }
  return shown;
}

void PostAction(plat::Hwnd dialog, int action_id) {
  // The id goes in the low word and the clicked code in the high word. Posting rather than sending
  // queues the click, so it runs after the current handler returns.
  plat::post_message(dialog, plat::msg::command,
                     plat::make_long(static_cast<std::uint16_t>(action_id), plat::notify::clicked),
                     0);
}

}  // namespace vantrel
