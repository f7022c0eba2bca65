// The sort keys of the sorted register listings and the program's own sort.
//
// A SortKey is 31 bytes: a 30-character text "%-25s %04d" (a group value
// blank-padded to 25, a blank, the item number as four digits) and its zero.
// The keys of one selection lie one after the other in a SortKeyBlock.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vantrel {

inline constexpr int kSortKeyWidth = 31;

// Writes the key of (group value, item number) into 31 bytes at `out`. A
// group value longer than 25 characters is cut so the number stays at 26.
void FormatSortKey(char* out, std::string_view group, int item_no);
// The item number in characters 26 to 29 of a key; blanks there are written
// over with '0' first (in the key itself), as a number below 1000 may have
// been formatted without its zeros.
int SortKeyItemNumber(char* key);

// Sorts `count` zero-terminated records of `width` bytes lying one after the
// other in `block`, in place, ascending by unsigned byte comparison: a
// quicksort whose ranges of six records or fewer go to a bubble sort.
void SortKeys(char* block, int count, int width);

// The keys of one selection, sized once for `capacity` keys (zero-filled).
class SortKeyBlock {
 public:
  // Returns false when the memory cannot be had.
  bool Allocate(long capacity);
  // Appends a key; false only when no memory is left for it.
  bool Add(std::string_view group, int item_no);
  void Sort() { SortKeys(data_.get(), count_, kSortKeyWidth); }
  char* key(int n) { return data_.get() + std::size_t(n) * kSortKeyWidth; }
  int count() const { return count_; }
  void Free();

 private:
  bool Grow();
  std::unique_ptr<char[]> data_;
  long capacity_ = 0;
  int count_ = 0;
};

}  // namespace vantrel
