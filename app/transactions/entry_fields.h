// Field handling that the Deposits and Withdrawal windows share: the number
// display, the proposed category text, and the date, amount and category
// checks that fill the shared register record.
#pragma once

#include <string>

#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/records.h"
#include "platform/types.h"

namespace vantrel::trans {

// Characters of the payee and memo fields that are stored.
inline constexpr int kPayeeChars = decltype(CheckRecord::payee)::kChars;
inline constexpr int kMemoChars = 25;
// Characters the user may type into the memo and category fields.
inline constexpr int kMemoLimit = decltype(CheckRecord::memo)::kChars;
inline constexpr int kCategoryLimit = 1;

// Gives a control of the dialog the keyboard focus.
using vantrel::FocusItem;

// Shows an item number in a number field.
void ShowNumber(plat::Hwnd dialog, int id, int number);

// The category field's text for a code a kind proposes; reads the code by
// key 1 into the shared category buffer (the categories data set is open).
std::string ProposedCategoryText(char code);

// Shows text in a drop-down's edit part. The category field's one-character
// limit governs typing only, so a proposal such as "D - Deposit" shows whole.
void SetComboText(plat::Hwnd dialog, int id, const std::string& text);

// Moves the item counter past the numbers that typed checks and
// online-banking payments already hold, so that 6000 + the counter is the
// number the next counter-numbered item really gets, and has the main window
// repaint its balance line when the counter moved. The checks data set is
// open in the shared handle.
void SkipTakenCounterNumbers();

// The number of the next counter-numbered item: 6000 + the item counter,
// after skipping the numbers in use. Refused with the register-full text
// (focus on `focus_field`) when no four-digit number is left.
Refusal NextCounterNumber(int focus_field, int& item_no);

// The category drop-down's notifications: the list is filled afresh when it
// drops down, and a chosen entry becomes the field's text with the focus
// going on to the date field.
void CategoryNotice(plat::Hwnd dialog, int category_id, int date_id, int code);

// Date rule on the date field: stores the date as typed in `record` and makes
// it the current date at once, even when a later check refuses the entry.
Refusal CheckDateField(plat::Hwnd dialog, int id, CheckRecord& record);
// Amount rule on the first 8 characters of the amount field.
Refusal CheckAmountField(plat::Hwnd dialog, int id, CheckRecord& record);
// Category rule: the first character is stored as the code, which must be on
// file with a description.
Refusal CheckCategoryField(plat::Hwnd dialog, int id, CheckRecord& record);

// Fills the code and key fields of `record` for a number and a payee.
void SetNumberAndPayee(CheckRecord& record, int item_no, const std::string& payee);

}  // namespace vantrel::trans
