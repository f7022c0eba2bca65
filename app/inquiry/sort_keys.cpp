#include "inquiry/sort_keys.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace vantrel {
namespace {

struct Records {
  char* block;
  int width;
  char* at(int n) const { return block + std::size_t(n) * width; }
  int compare(int a, int b) const {
    return std::strcmp(at(a), at(b));  // strcmp compares bytes as unsigned char
  }
  // Each text is copied up to and including its terminator, not the whole record.
  void exchange(int a, int b) const {
    if (a == b)
      return;
    char tmp[256];
    char* pa = at(a);
    char* pb = at(b);
    const std::size_t la = std::strlen(pa) + 1;
    if (la <= sizeof tmp) {
      std::memcpy(tmp, pa, la);
      std::memcpy(pa, pb, std::strlen(pb) + 1);
      std::memcpy(pb, tmp, la);
    } else {
      for (int i = 0; i < width; ++i)
        std::swap(pa[i], pb[i]);
    }
  }
};

void BubbleRange(const Records& r, int lo, int hi) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int i = lo; i < hi; ++i) {
      if (r.compare(i, i + 1) > 0) {
        r.exchange(i, i + 1);
        exchanged = true;
      }
    }
  }
}

// Moves the pivot (first taken from the middle) between the records below
// and above it, scanning from the right first and then alternating; returns
// where the pivot ends.
int Partition(const Records& r, int lo, int hi) {
  r.exchange(lo, lo + (hi - lo) / 2);
  int p = lo;
  int i = lo;
  int j = hi;
  bool right = true;
  while (j > i) {
    if (right) {
      while (r.compare(j, p) >= 0 && j > p)
        --j;
      if (j > p) {
        r.exchange(j, p);
        p = j;
      }
    } else {
      while (r.compare(i, p) <= 0 && i < p)
        ++i;
      if (i < p) {
        r.exchange(i, p);
        p = i;
      }
    }
    right = !right;
  }
  return p;
}

void QuickRange(const Records& r, int lo, int hi) {
  if (hi - lo < 6) {
    BubbleRange(r, lo, hi);
    return;
  }
  const int p = Partition(r, lo, hi);
  QuickRange(r, lo, p - 1);
  QuickRange(r, p + 1, hi);
}

}  // namespace

void FormatSortKey(char* out, std::string_view group, int item_no) {
  char text[64];
  const std::string_view g = group.substr(0, 25);
  std::snprintf(text, sizeof text, "%-25.*s %04d", int(g.size()), g.data(), item_no);
  std::memcpy(out, text, kSortKeyWidth - 1);
  out[kSortKeyWidth - 1] = '\0';
}

int SortKeyItemNumber(char* key) {
  int n = 0;
  for (int i = 26; i < 30; ++i) {
    if (key[i] == ' ')
      key[i] = '0';
    if (key[i] >= '0' && key[i] <= '9')
      n = n * 10 + (key[i] - '0');
  }
  return n;
}

void SortKeys(char* block, int count, int width) {
  if (count <= 1)
    return;
  QuickRange(Records{block, width}, 0, count - 1);
}

bool SortKeyBlock::Allocate(long capacity) {
  Free();
  if (capacity < 0)
    return false;
  data_.reset(new (std::nothrow) char[std::size_t(capacity) * kSortKeyWidth + 1]());
  if (!data_)
    return false;
  capacity_ = capacity;
  return true;
}

bool SortKeyBlock::Add(std::string_view group, int item_no) {
  if (!data_)
    return false;
  // The estimate counts every record slot, so the block is full only when
  // the data file grew after it was measured; the keys are then moved once.
  if (count_ >= capacity_ && !Grow())
    return false;
  FormatSortKey(key(count_), group, item_no);
  ++count_;
  return true;
}

bool SortKeyBlock::Grow() {
  const long bigger = capacity_ * 2 + 16;
  std::unique_ptr<char[]> data(new (std::nothrow) char[std::size_t(bigger) * kSortKeyWidth + 1]());
  if (!data)
    return false;
  std::memcpy(data.get(), data_.get(), std::size_t(count_) * kSortKeyWidth);
  data_ = std::move(data);
  capacity_ = bigger;
  return true;
}

void SortKeyBlock::Free() {
  data_.reset();
  capacity_ = 0;
  count_ = 0;
}

}  // namespace vantrel
