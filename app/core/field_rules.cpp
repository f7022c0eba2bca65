/*
 * Validates the date and amount fields and builds category list entries, returning status texts
 * for the dialogs rather than showing them.
 */
#include "core/field_rules.h"

#include <cstdio>

namespace vantrel {

std::optional<std::string> CheckDate(std::string_view field) {
  const std::string text(field.substr(0, kDateChars));
  int month = 0, day = 0, year = 0;
  // With %2d each part takes at most two digits, so "1/5/98" gives 1, 5 and 98, while "12/31"
  // reads only two values and is refused.
  if (std::sscanf(text.c_str(), "%2d/%2d/%2d", &month, &day, &year) != 3)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 99)
    return std::nullopt;
  return text;
}

AmountCheck CheckAmount(std::string_view field, int max_chars, Blanks blanks) {
  const std::string text(field.substr(0, static_cast<std::size_t>(max_chars)));
  AmountCheck result;
  if (text.empty()) {
    result.error = kAmountMissing;
    return result;
  }
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || c == '.' || (c == ' ' && blanks == Blanks::allowed);
    if (!ok) {
      result.error = kAmountNotNumeric;
      return result;
    }
  }
  // Points and blanks pass the scan above, so the text may hold no number at all, as with "."; the
  // amount then falls back to 0 and is refused as not positive.
  if (std::sscanf(text.c_str(), "%lf", &result.amount) != 1)
    result.amount = 0.0;
  if (!(result.amount > 0.0))
    result.error = kAmountNotPositive;
  return result;
}

char CategoryCode(std::string_view field) {
  return field.empty() ? '\0' : field.front();
}

std::string CategoryEntry(char code, std::string_view description) {
  std::string entry(1, code);
  entry += " - ";
  entry += description;
  return entry;
}

}  // namespace vantrel
