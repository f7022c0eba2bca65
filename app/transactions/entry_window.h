// What the Deposits and Withdrawal windows do alike as windows: the commands
// both answer the same way, and emptying the fields both have for a new
// entry. Their dialog procedures are DialogFrame::Dispatch with their hooks.
#pragma once

#include <initializer_list>

#include "core/dialog_frame.h"
#include "platform/types.h"

namespace vantrel::trans {

// The fields both entry windows have, by control id.
struct EntryFieldIds {
  int number;
  int date;
  int payee;
  int memo;
  int category;
  int amount;
};

// Shows the next counter number (6000 + the item counter) in a number field,
// after moving the counter past numbers that typed checks hold. Items the
// other entry window stored meanwhile have moved the shared counter.
void ShowCounterNumber(plat::Hwnd dialog, int number_id);

// Shows the counter number, puts the current date in the date field and
// empties payee, memo and category, each with its typing limit.
void ClearEntryFields(plat::Hwnd dialog, const EntryFieldIds& ids);

// The commands both entry windows answer alike: OK runs `ok`, Cancel runs
// `cancel`, each of `check_boxes` swaps its mark and the category field's
// notifications fill and take over the list. False for any other command.
bool HandleEntryCommand(plat::Hwnd dialog, int id, int code, const EntryFieldIds& ids,
                        void (*ok)(plat::Hwnd), void (*cancel)(plat::Hwnd),
                        std::initializer_list<int> check_boxes);

}  // namespace vantrel::trans
