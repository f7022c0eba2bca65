/*
 * Behaviour shared by the Data Corrections and Void Checks windows. HandleItemCommand routes
 * Cancel, the action button and the number box to each window's own functions through an
 * ItemWindowActions table. Each window keeps its own mode while these steps stay the same for
 * both.
 */
#include "corrections/item_window.h"

#include <cstdio>

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel::corr {

std::string AmountText(double amount) {
  char text[32];
  // The width of 8 is a minimum: 50 gives "50.00   ", while 12345678.9 gives "12345678.90", which
  // is longer and not cut.
  std::snprintf(text, sizeof text, "%-8.2f", amount);
  return text;
}

void EnableControls(plat::Hwnd d, std::initializer_list<int> ids, bool enable) {
  for (int id : ids)
    plat::enable_window(plat::get_dlg_item(d, id), enable);
}

void TakeChosenEntry(plat::Hwnd d, int combo_id) {
  const plat::Hwnd combo = plat::get_dlg_item(d, combo_id);
  const int index = plat::combo_get_cur_sel(combo);
  // A selection of -1 means no entry is chosen, so the edit text is left as typed.
  if (index >= 0)
    plat::set_dlg_item_text(d, combo_id, plat::combo_get_lb_text(combo, index));
}

void PostAction(plat::Hwnd d, int action_id) {
  plat::post_message(d, plat::msg::command,
                     plat::make_long(static_cast<std::uint16_t>(action_id), plat::notify::clicked),
                     static_cast<plat::LParam>(plat::get_dlg_item(d, action_id)));
}

Reread ReadNumberAgain(plat::Hwnd d, int number_id, std::string_view payee_key) {
  // Only the first four characters are read, so the entry "0101-( 50.00)Acme" gives 101.
  const auto number = ReadItemNumber(plat::get_dlg_item_text(d, number_id, kNumberChars));
  if (!number)
    return {std::nullopt, kNumberNotFound};
  return ReadAgain(*number, payee_key);
}

bool HandleItemCommand(plat::Hwnd d, int id, int code, DialogFrame& frame,
                       const ItemWindowActions& a) {
  switch (id) {
    case kCancelId:
      frame.ShowCancelText();
      a.clear_form(d);
      return true;
    case kActionId:
      if (a.retrieving())
        a.retrieve(d);
      else
        a.act(d);
      return true;
    case kNumberId:
      if (code == plat::notify::drop_down) {
        FillItemList(plat::get_dlg_item(d, kNumberId));
      } else if (code == plat::notify::sel_change) {
        // The order matters. The edit text is set first so the retrieve reads the chosen number.
        // The mode goes back to Retrieve before the click is posted, so that click retrieves
        // rather than acts.
        TakeChosenEntry(d, kNumberId);
        a.back_to_retrieve(d);
        PostAction(d, kActionId);
      } else if (code == plat::notify::edit_change && !a.retrieving()) {
        a.back_to_retrieve(d);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace vantrel::corr
