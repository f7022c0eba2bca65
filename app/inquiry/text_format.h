// printf-style formatting that always writes numbers with a "." decimal
// point, whatever locale the desktop gave the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line put together field by field, each field written as the printf
// conversion named beside it would write it (the "." decimal point
// included), without the cost of parsing a format for every line. Like
// CFormat, the line keeps at most 511 characters.
class LineText {
 public:
  // "%s": the text up to its first zero byte.
  void Text(std::string_view s) { Left(s, 0); }
  void Char(char c) {
    if (size_ < kCapacity)
      buffer_[size_++] = c;
  }
  // "%-*s": the text up to its first zero byte, blank-padded on the right.
  void Left(std::string_view s, std::size_t width);
  // "%*d".
  void Int(int value, std::size_t width);
  // "%*.2lf".
  void Fixed2(double value, std::size_t width);

  std::string_view view() const { return {buffer_, size_}; }
  std::string str() const { return std::string(view()); }

 private:
  static constexpr std::size_t kCapacity = 511;
  void Put(const char* s, std::size_t n);
  void Pad(std::size_t n);

  char buffer_[kCapacity];
  std::size_t size_ = 0;
};

}  // namespace vantrel
