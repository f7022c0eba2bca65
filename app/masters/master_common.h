// Pieces the master-data windows share: enabling and clearing a set of
// fields at once, and reading the entry chosen in a drop-down list.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/types.h"

namespace vantrel {

inline constexpr const char kNothingToRetrieve[] = "Nothing entered to retrieve";
inline constexpr const char kRetrieveCaption[] = "Retrieve";
inline constexpr const char kAddCaption[] = "  Add   ";
inline constexpr const char kModifyCaption[] = " Modify ";

// Clears each field and enables or disables it.
void ClearFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable);
void EnableFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable);
void FocusItem(plat::Hwnd dialog, int id);

// The text of the list entry chosen in a combo box, or the text of its edit
// part when no entry is selected.
std::string ChosenEntry(plat::Hwnd dialog, int combo_id);

// Posts the action button's click, so that a lookup runs once the current
// notification is done.
void PostAction(plat::Hwnd dialog, int action_id);

}  // namespace vantrel
