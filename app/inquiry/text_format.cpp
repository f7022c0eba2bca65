#include "inquiry/text_format.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vantrel {
namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

}  // namespace

std::string CFormat(const char* format, ...) {
  const locale_t previous = uselocale(CLocale());
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  uselocale(previous);
  if (n < 0)
    return {};
  return std::string(buffer, std::min<std::size_t>(std::size_t(n), sizeof buffer - 1));
}

void LineText::Put(const char* s, std::size_t n) {
  n = std::min(n, kCapacity - size_);
  std::memcpy(buffer_ + size_, s, n);
  size_ += n;
}

void LineText::Pad(std::size_t n) {
  n = std::min(n, kCapacity - size_);
  std::memset(buffer_ + size_, ' ', n);
  size_ += n;
}

void LineText::Left(std::string_view s, std::size_t width) {
  // A "%s" argument ends at its first zero byte.
  s = s.substr(0, s.find('\0'));
  Put(s.data(), s.size());
  if (s.size() < width)
    Pad(width - s.size());
}

void LineText::Int(int value, std::size_t width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const std::size_t n = std::size_t(end - digits);
  if (n < width)
    Pad(width - n);
  Put(digits, n);
}

namespace {

// Writes |value| with two decimals into the end of out and returns where
// the digits begin, or nullptr when value is out of this quick path's
// reach. The hundredths are counted exactly: a double's 53-bit mantissa
// times 100 needs at most 60 bits, which the 64-bit mantissa of the x87
// long double holds, so the product, its integer part and its fraction
// are exact, and the rounding (ties to even) is the one printf makes of the
// exact binary value.
char* QuickFixed2(double value, char* out_end) {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return nullptr;
  } else {
    const long double hundredths = std::fabs(static_cast<long double>(value)) * 100;
    if (!(hundredths < 1e18L))  // also refuses NaN
      return nullptr;
    auto whole = static_cast<std::uint64_t>(hundredths);
    const long double fraction = hundredths - static_cast<long double>(whole);
    if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0))
      ++whole;
    char* p = out_end;
    for (int i = 0; i < 2; ++i, whole /= 10)
      *--p = char('0' + whole % 10);
    *--p = '.';
    do {
      *--p = char('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    return p;
  }
}

}  // namespace

void LineText::Fixed2(double value, std::size_t width) {
  // The exact binary value rounded to two decimals, ties to even, as printf
  // rounds it; the largest doubles need 312 characters.
  char digits[400];
  const char* begin = digits;
  const char* end = digits + sizeof digits;
  if (char* quick = QuickFixed2(value, digits + sizeof digits)) {
    if (std::signbit(value))
      *--quick = '-';
    begin = quick;
  } else {
    end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
  }
  const std::size_t n = std::size_t(end - begin);
  if (n < width)
    Pad(width - n);
  Put(begin, n);
}

}  // namespace vantrel
