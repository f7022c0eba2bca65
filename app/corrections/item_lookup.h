// Finding register items by number for the Data Corrections and Void Checks
// windows: the entry text both windows show for an item, reading the typed
// number, the drop-down list of every item, and reading an item again before
// it is changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/store_io.h"
#include "platform/types.h"

namespace vantrel::corr {

// Characters of the number field that are read.
inline constexpr int kNumberChars = 4;

inline constexpr const char kNumberNotFound[] = "Number was not found";

// The list entry of an item: number, amount and payee, "0101-( 50.00)Acme ...".
std::string ItemEntry(const CheckRecord& item);

// The item number in the first four characters of a number field (read as
// "%d" reads it), or nullopt when none can be read. The control record
// (number 0) is no register item, so 0 and below give nullopt as well.
std::optional<int> ReadItemNumber(std::string_view field);

// Reads the register item with this number by key 1 of the checks data set
// into `out`; the control record is never read.
Status ReadItem(int item_no, CheckRecord& out);

// Fills a drop-down with the entry of every register item in number order,
// leaving the control record out, under the wait cursor.
void FillItemList(plat::Hwnd combo);

// Reads the retrieved item again just before it is changed, so the change
// starts from what is on file and the store's current record is this item.
// `payee_key` is the key of the item as it was retrieved (payee and number):
// an item stored under the same number since then is another item and
// counts as gone. When it is gone or cannot be read, `error` holds the
// status text that says nothing was changed.
struct Reread {
  std::optional<CheckRecord> item;
  std::string error;
};
Reread ReadAgain(int item_no, std::string_view payee_key);

}  // namespace vantrel::corr
