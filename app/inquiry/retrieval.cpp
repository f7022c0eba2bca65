#include "inquiry/retrieval.h"

#include <sys/stat.h>

#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "inquiry/listings.h"
#include "inquiry/sort_keys.h"
#include "inquiry/text_format.h"

namespace vantrel {
namespace {

bool fail_allocation = false;

struct Selection {
  int command;
  int listing_order;  // -1 for the payee listing
  int kind;
};

constexpr Selection kSelections[] = {
    {select_cmd::by_number, order::number, 1},
    {select_cmd::by_payee, order::payee, 2},
    {select_cmd::by_date, order::date, 3},
    {select_cmd::by_credit, order::credit, 4},
    {select_cmd::by_category, order::category, 5},
    {select_cmd::by_tax_item, order::tax_item, 6},
    {select_cmd::payee_inquiry, -1, 7},
};

const Selection* Find(int command) {
  for (const Selection& s : kSelections) {
    if (s.command == command)
      return &s;
  }
  return nullptr;
}

// The date as YY/MM/DD from the characters at 6-7, 0-1 and 3-4 of the text
// as typed, each at most two characters and cut at the text's end; written
// into out (8 characters at most), its length returned.
std::size_t DateGroup(std::string_view date, char (&out)[8]) {
  std::size_t n = 0;
  auto part = [&](std::size_t at) {
    for (std::size_t i = at; i < at + 2 && i < date.size(); ++i)
      out[n++] = date[i];
  };
  part(6);
  out[n++] = '/';
  part(0);
  out[n++] = '/';
  part(3);
  return n;
}

// The group value a sorted selection keys an item by.
std::string GroupOf(int command, CheckRecord& r) {
  switch (command) {
    case select_cmd::by_date: {
      // The rearranged date goes into the shared buffer, as the key is made
      // from it; the listing reads every item again.
      char group[8];
      r.date = std::string_view(group, DateGroup(r.date.view(), group));
      return r.date.str();
    }
    case select_cmd::by_credit:
      return CFormat("%1d", r.credit).substr(0, 1);
    case select_cmd::by_category:
      return std::string(1, r.category);
    default:
      return r.tax_item == 1 ? "1" : "0";
  }
}

// Reads the next record on `key`, passing over the ControlRecord wherever
// it stands in that key's order.
Status ReadNextItem(int key, CheckRecord& r) {
  Status s = ReadNextRecord(state().checks_handle, key, r);
  while (s == ISAM_OK && IsControlRecord(r))
    s = ReadNextRecord(state().checks_handle, key, r);
  return s;
}

SelectionResult SortedSelection(int command, int listing_order, Status s, ListingFile& file) {
  CheckRecord& r = state().check_record;
  SortKeyBlock keys;
  const long estimate = RegisterEstimate();
  if (fail_allocation || !keys.Allocate(estimate))
    return SelectionResult::no_memory;
  ItemsOnHand on_hand;
  on_hand.Reserve(estimate);
  while (s == ISAM_OK) {
    const bool taken = command != select_cmd::by_tax_item || r.item_no < 6000;
    if (taken) {
      on_hand.Add(r);  // as stored, before a by-Date key rearranges the date
      if (!keys.Add(GroupOf(command, r), r.item_no))
        return SelectionResult::no_memory;
    }
    s = ReadNextItem(1, r);
  }
  keys.Sort();
  const bool written = WriteRegisterListing(file, listing_order, ISAM_OK, &keys, &on_hand);
  return written ? SelectionResult::listed : SelectionResult::file_failed;
}

}  // namespace

bool IsSelectCommand(int command) {
  return Find(command) != nullptr;
}

int ListingKindOf(int command) {
  const Selection* s = Find(command);
  return s ? s->kind : 0;
}

long RegisterEstimate() {
  const StoreHandle& h = state().checks_handle;
  struct stat st {};
  if (h.open_count <= 0 || h.definition.record_size <= 0 || fstat(h.data_file, &st) != 0)
    return 0;
  return static_cast<long>(static_cast<std::int32_t>(st.st_size) / h.definition.record_size);
}

std::string RetrievingText(int command) {
  if (command == select_cmd::payee_inquiry)
    return "Retrieving data...";
  return CFormat("Retrieving data (%ld records)...", RegisterEstimate());
}

SelectionResult RunSelection(int command, ListingFile& file) {
  const Selection* sel = Find(command);
  if (!sel)
    return SelectionResult::file_failed;
  if (sel->listing_order < 0) {
    return WritePayeeListing(file) ? SelectionResult::listed : SelectionResult::file_failed;
  }
  ProgramState& st = state();
  const int key = command == select_cmd::by_payee ? 2 : 1;
  PositionAtStart(st.checks_handle, key);
  const Status s = ReadNextItem(key, st.check_record);
  if (sel->listing_order == order::number || sel->listing_order == order::payee) {
    const bool written = WriteRegisterListing(file, sel->listing_order, s, nullptr);
    return written ? SelectionResult::listed : SelectionResult::file_failed;
  }
  return SortedSelection(command, sel->listing_order, s, file);
}

void FailSortKeyAllocation(bool fail) {
  fail_allocation = fail;
}

}  // namespace vantrel
