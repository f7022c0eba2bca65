#include "inquiry/sort_keys.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace vantrel {
namespace {

// Records of any width whose texts may end anywhere: compared as texts and
// exchanged text by text, as the sort is defined.
struct Records {
  char* block;
  int width;
  char* at(int n) const { return block + std::size_t(n) * width; }
  int compare(int a, int b) const {
    return std::strcmp(at(a), at(b));  // strcmp compares bytes as unsigned char
  }
  using Value = std::string;
  Value value(int n) const { return at(n); }
  int compare(int a, const Value& v) const { return std::strcmp(at(a), v.c_str()); }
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

std::uint64_t BigEndianWord(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::little)
    w = __builtin_bswap64(w);
  return w;
}

// Sort keys as FormatSortKey writes them: each text fills its record up to
// the terminator in the last byte. Comparing the 30 characters as unsigned
// bytes and exchanging whole records then does exactly what the text
// comparison and exchange of Records do, in a few word operations.
struct FullSortKeys {
  static_assert(kSortKeyWidth == 31);
  char* block;
  char* at(int n) const { return block + std::size_t(n) * kSortKeyWidth; }
  // Bytes 0-7, 8-15, 16-23 and 22-29 as numbers that order as the bytes do:
  // the last word overlaps the third, which is equal by then.
  struct Value {
    std::uint64_t words[4];
  };
  Value value(int n) const {
    const char* p = at(n);
    return {{BigEndianWord(p), BigEndianWord(p + 8), BigEndianWord(p + 16), BigEndianWord(p + 22)}};
  }
  int compare(int a, const Value& v) const {
    const char* pa = at(a);
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t wa = BigEndianWord(pa + (i < 3 ? 8 * i : 22));
      if (wa != v.words[i])
        return wa < v.words[i] ? -1 : 1;
    }
    return 0;
  }
  int compare(int a, int b) const { return compare(a, value(b)); }
  void exchange(int a, int b) const {
    if (a == b)
      return;
    // A fixed-size copy the compiler does in a few moves.
    struct Record {
      char bytes[kSortKeyWidth];
    };
    Record ra;
    Record rb;
    std::memcpy(&ra, at(a), sizeof ra);
    std::memcpy(&rb, at(b), sizeof rb);
    std::memcpy(at(a), &rb, sizeof rb);
    std::memcpy(at(b), &ra, sizeof ra);
  }
};

// True when every record's text is exactly width - 1 characters long.
bool AllTextsFill(const char* block, int count, int width) {
  for (int n = 0; n < count; ++n) {
    const char* record = block + std::size_t(n) * width;
    if (record[width - 1] != '\0' || std::memchr(record, 0, std::size_t(width) - 1) != nullptr)
      return false;
  }
  return true;
}

template <class R>
void BubbleRange(const R& r, int lo, int hi) {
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
template <class R>
int Partition(const R& r, int lo, int hi) {
  r.exchange(lo, lo + (hi - lo) / 2);
  // The pivot keeps its value wherever the exchanges move it.
  const typename R::Value pivot = r.value(lo);
  int p = lo;
  int i = lo;
  int j = hi;
  bool right = true;
  while (j > i) {
    if (right) {
      while (r.compare(j, pivot) >= 0 && j > p)
        --j;
      if (j > p) {
        r.exchange(j, p);
        p = j;
      }
    } else {
      while (r.compare(i, pivot) <= 0 && i < p)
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

template <class R>
void QuickRange(const R& r, int lo, int hi) {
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
  // "%-25.*s %04d" cut to 30 characters; a group value ends at its first
  // zero byte, as the format's text argument does.
  std::string_view g = group.substr(0, 25);
  g = g.substr(0, g.find('\0'));
  if (item_no < 0 || item_no > 9999) {
    char text[64];
    std::snprintf(text, sizeof text, "%-25.*s %04d", int(g.size()), g.data(), item_no);
    std::memcpy(out, text, kSortKeyWidth - 1);
  } else {
    std::memcpy(out, g.data(), g.size());
    std::memset(out + g.size(), ' ', 26 - g.size());
    for (int i = 29; i >= 26; --i, item_no /= 10)
      out[i] = char('0' + item_no % 10);
  }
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
  if (width == kSortKeyWidth && AllTextsFill(block, count, width)) {
    QuickRange(FullSortKeys{block}, 0, count - 1);
  } else {
    QuickRange(Records{block, width}, 0, count - 1);
  }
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
