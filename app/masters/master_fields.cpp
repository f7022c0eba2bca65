#include "masters/master_fields.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vantrel {

std::optional<std::string> NormalizeAccountPath(std::string_view typed) {
  std::string path(typed);
  // A directory gains the separator, so "DATA" becomes "DATA/", while "DATA\" keeps its backslash;
  // an empty path stays empty.
  if (!path.empty() && path.back() != kPathSeparator && path.back() != kOldPathSeparator)
    path += kPathSeparator;
  // The length is checked after the separator is added, so a 50-character path without one becomes
  // 51 characters and is refused.
  if (path.size() > static_cast<std::size_t>(kPathChars))
    return std::nullopt;
  return path;
}

const char* DataSetNamesError(std::string_view path, std::string_view checks,
                              std::string_view categories, std::string_view payees) {
  const std::string_view names[] = {checks, categories, payees};
  // Names are checked in the order checks, categories, payees, and the first failing name decides
  // the message.
  for (std::string_view name : names) {
    if (name.empty())
      return "Data set names cannot be empty";
    if (name.find(kPathSeparator) != std::string_view::npos ||
        name.find(kOldPathSeparator) != std::string_view::npos)
      return "Data set names cannot contain / or \\";
    if (name == "Auto" || (path.empty() && name == "Accnt")) {
      return "Auto and Accnt are names of other data sets";
    }
  }
  // The comparison is exact, so names differing only in case count as different.
  if (checks == categories || checks == payees || categories == payees) {
    return "Each data set needs a name of its own";
  }
  return nullptr;
}

bool IsFileableKey(std::string_view key) {
  // The byte is compared unsigned, so bytes above 127 fail as "~" does. An empty key passes here;
  // callers reject it separately.
  return key.empty() || static_cast<unsigned char>(key.front()) < static_cast<unsigned char>('~');
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Skips blanks and an optional sign; returns the sign.
int SkipBlanksAndSign(std::string_view text, std::size_t& i) {
  // Only spaces and tabs count as blanks.
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    return text[i++] == '-' ? -1 : 1;
  return 1;
}

}  // namespace

std::optional<int> LeadingInt(std::string_view field, int max_chars) {
  const std::string_view text = field.substr(0, static_cast<std::size_t>(max_chars));
  std::size_t i = 0;
  const int sign = SkipBlanksAndSign(text, i);
  // A sign without a digit after it, as in "-x", gives nullopt.
  if (i >= text.size() || !IsDigit(text[i]))
    return std::nullopt;
  long value = 0;
  // The loop stops once the value reaches 100000, which keeps it far from overflow: "1234567"
  // reads as 123456. With max_chars 2, "31st" gives 31.
  for (; i < text.size() && IsDigit(text[i]) && value < 100000; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(sign * value);
}

double LeadingAmount(std::string_view field, int max_chars) {
  const std::string_view text = field.substr(0, static_cast<std::size_t>(max_chars));
  std::size_t i = 0;
  const int sign = SkipBlanksAndSign(text, i);
  // Only digits and one point are taken, so "inf", "nan" or exponents never
  // reach the record.
  std::string number;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      number += text[i];
    } else if (text[i] == '.' && !point) {
      point = true;
      number += '.';
    } else {
      break;
    }
  }
  // No digits at all, as in "-." or "abc", gives 0.0.
  if (number.empty() || number == ".")
    return 0.0;
  return sign * std::strtod(number.c_str(), nullptr);
}

std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // Output longer than 255 characters is cut; the buffer stays terminated.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace vantrel
