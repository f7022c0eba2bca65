// The entry rules that the deposit, withdrawal and correction dialogs share
// for dates, amounts and category codes. Pure functions: the dialogs read
// their fields, call these, and show the message in their status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr const char kInvalidDate[] = "An invalid date was entered";
inline constexpr const char kAmountMissing[] = "Amount must be entered";
inline constexpr const char kAmountNotNumeric[] = "Amount must be numeric";
inline constexpr const char kAmountNotPositive[] = "Amount must be > 0";
inline constexpr const char kCategoryNotInTable[] = "Category not in table";

// A refused entry: the status text that says why, and the field that gets
// the focus so the user can correct it. False when nothing was refused.
struct Refusal {
  const char* text = nullptr;
  int field = 0;
  explicit operator bool() const { return text != nullptr; }
};

// Characters of the date field that are read.
inline constexpr int kDateChars = 8;
// Characters of the amount field read in the deposit and withdrawal dialogs,
// and in the corrections dialog.
inline constexpr int kAmountChars = 8;
inline constexpr int kCorrectionAmountChars = 9;

// The date text as it is stored when the first 8 characters of `field` hold
// month/day/year (one or two digits each, month 1-12, day 1-31, year 1-99);
// nullopt when they do not. The text is kept as typed, not reformatted.
std::optional<std::string> CheckDate(std::string_view field);

// Whether blanks may appear in an amount (the corrections dialog shows its
// amounts with trailing blanks).
enum class Blanks { refused, allowed };

struct AmountCheck {
  double amount = 0.0;          // the value read (0 when none could be read)
  const char* error = nullptr;  // nullptr when the amount is accepted
};

// Reads the first `max_chars` characters of an amount field: digits and
// points only (and blanks when allowed), the leading number counts
// ("1.2.3" is 1.2), and it must be greater than zero.
AmountCheck CheckAmount(std::string_view field, int max_chars, Blanks blanks);

// The category code of a category field: its first character, 0 when empty.
char CategoryCode(std::string_view field);

// The drop-down entry of a category: "D - Deposit".
std::string CategoryEntry(char code, std::string_view description);

}  // namespace vantrel
