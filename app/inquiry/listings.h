// The two listing writers: the register in six orders (with group totals,
// averages and the balance) and the payees with their total.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "core/store_io.h"
#include "inquiry/listing_file.h"
#include "inquiry/sort_keys.h"

namespace vantrel {

// Listing orders of WriteRegisterListing.
namespace order {
inline constexpr int number = 0;
inline constexpr int payee = 1;
inline constexpr int date = 2;
inline constexpr int category = 3;
inline constexpr int credit = 4;
inline constexpr int tax_item = 5;
}  // namespace order

// The title of an order, 14 characters: "(by Number)   " ...
const char* ListingTitle(int listing_order);

// The text of the last register listing's title (empty before the first);
// the payee listing leaves it alone, so its print job carries it.
std::string& report_title();

// Formats of the listing lines.
std::string ItemLine(const CheckRecord& r, bool gap);
std::string GroupTotalLine(double total, double average, double monthly_average);
std::string BalanceLine(double balance);
std::string PayeeLine(const PayeeRecord& p);
std::string PayeeRuleLine();
std::string PayeeTotalLine(double total);

// Items read while the sort keys were gathered, found again by number, so
// the sorted listings need not read each item back from the store.
class ItemsOnHand {
 public:
  ItemsOnHand() : index_(65536, -1) {}
  void Reserve(long items) { records_.reserve(std::size_t(items > 0 ? items : 0)); }
  void Add(const CheckRecord& r);
  const CheckRecord* Find(int item_no) const;

 private:
  std::vector<CheckRecord> records_;
  std::vector<int> index_;  // by the number's 16 bits
};

// Writes the register listing into `file` (created afresh). Orders number
// and payee list the item in the shared check buffer when `first_status` is
// 0 and read on with the store on key 1 or 2; the sorted orders take each
// item by the number in its key of `keys` (sorted already), from `on_hand`
// when it is there, else read by its number. The shared check
// buffer is left on the last item read. Returns false when the file could
// not be created or a line could not be written.
bool WriteRegisterListing(ListingFile& file, int listing_order, Status first_status,
                          SortKeyBlock* keys, const ItemsOnHand* on_hand = nullptr);
// Writes every payee of the payees data set, the rule and "Total Debt:".
bool WritePayeeListing(ListingFile& file);

}  // namespace vantrel
