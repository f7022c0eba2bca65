// What the Data Corrections and Void Checks windows do alike as windows:
// showing an amount, enabling controls, taking a chosen list entry, reading
// the retrieved item again, and answering Cancel, the action button and the
// number box.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/dialog_frame.h"
#include "corrections/item_lookup.h"
#include "platform/types.h"

namespace vantrel::corr {

// An amount as both windows show it: two decimals, left-aligned, padded with
// blanks to 8 characters ("50.00   "), so an untouched amount reads back
// as the same number.
std::string AmountText(double amount);

void EnableControls(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable);

// The entry chosen in a drop-down becomes the text of its edit part.
void TakeChosenEntry(plat::Hwnd dialog, int combo_id);

// Posts the action button's click, so the chosen item is retrieved once the
// current notification is done.
void PostAction(plat::Hwnd dialog, int action_id);

// Reads the item named by the number field again before it is changed; see
// ReadAgain, with `payee_key` the key of the item retrieved. A field that
// names no item gives the not-found text.
Reread ReadNumberAgain(plat::Hwnd dialog, int number_id, std::string_view payee_key);

// The controls both windows have, with the same ids.
inline constexpr int kCancelId = 2;
inline constexpr int kActionId = 105;
inline constexpr int kNumberId = 800;

// What each window does in its own way behind the commands both answer alike.
struct ItemWindowActions {
  // True while the action button retrieves, false while an item is shown.
  bool (*retrieving)();
  // Back to mode Retrieve, with the action button's caption.
  void (*back_to_retrieve)(plat::Hwnd dialog);
  void (*retrieve)(plat::Hwnd dialog);
  // The window's own change to the retrieved item.
  void (*act)(plat::Hwnd dialog);
  void (*clear_form)(plat::Hwnd dialog);
};

// Cancel (the cancel text, then the empty form), the action button (retrieve
// or act, by the mode) and the number box (its list filled on drop-down, a
// chosen entry retrieved at once, typing going back to Retrieve). False for
// any other control.
bool HandleItemCommand(plat::Hwnd dialog, int id, int code, DialogFrame& frame,
                       const ItemWindowActions& actions);

}  // namespace vantrel::corr
