// The selections of the inquiry window: gathering the register (or the
// payees) in the chosen order and writing the listing.
#pragma once

#include <string>

#include "inquiry/listing_file.h"

namespace vantrel {

// Command ids of the Select menu.
namespace select_cmd {
inline constexpr int by_number = 700;
inline constexpr int by_payee = 705;
inline constexpr int by_date = 710;
inline constexpr int by_tax_item = 712;
inline constexpr int by_credit = 715;
inline constexpr int by_category = 720;
inline constexpr int payee_inquiry = 730;
}  // namespace select_cmd

inline constexpr const char kNoMemoryText[] =
    "Cannot allocate enough memory, sort aborted. Use by Payee or by Date instead";
inline constexpr const char kNoMemoryCaption[] = "Low on Global Memory";

// True for the seven select commands.
bool IsSelectCommand(int command);
// The listing kind a select command shows: 1 to 6 the register orders, 7 the payees.
int ListingKindOf(int command);

// The number of record slots of the open checks data file (its length over
// the record size): the ControlRecord and deleted slots count too.
long RegisterEstimate();
// "Retrieving data (N records)..." or, for the payee inquiry, "Retrieving data...".
std::string RetrievingText(int command);

enum class SelectionResult { listed, no_memory, file_failed };

// Reads the working account's register (checks_handle and payees_handle
// open) for a select command and writes its listing into `file`.
SelectionResult RunSelection(int command, ListingFile& file);

// For tests: makes the next sort-key allocations fail, as if memory ran out.
void FailSortKeyAllocation(bool fail);

}  // namespace vantrel
