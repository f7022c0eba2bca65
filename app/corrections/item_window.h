// What the Data Corrections and Void Checks windows do alike as windows:
// showing an amount, enabling controls, taking a
// chosen list entry and reading the retrieved item again.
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

}  // namespace vantrel::corr
