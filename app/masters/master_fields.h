// Field rules that the account, category, payee and trigger windows share:
// the account path, the key texts the store can file, and the number
// conversions of their entry fields. Pure functions, so each rule is tested
// without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Width of the account path field: the record keeps at most 50 characters.
inline constexpr int kPathChars = 50;
inline constexpr char kPathSeparator = '/';
// Paths that older account files hold end in a backslash ("DATA\"); it
// separates directories as "/" does.
inline constexpr char kOldPathSeparator = '\\';

inline constexpr const char kPathTooLong[] = "File path too long: no room for the final /";

// The path as it is stored: empty stays empty, a directory gets a final "/"
// when it ends in neither "/" nor "\". nullopt when the stored path
// would not fit in 50 characters (the caller shows kPathTooLong and stores
// nothing).
std::optional<std::string> NormalizeAccountPath(std::string_view typed);

// Why an account's data set names cannot be used, or nullptr when they can.
// Each of the three names must be filled in, without "/" or "\", and differ
// from the others and from "Auto" (the triggers); with an empty path they must
// also differ from "Accnt". Names that met would make two data sets share
// one set of files.
const char* DataSetNamesError(std::string_view path, std::string_view checks,
                              std::string_view categories, std::string_view payees);

// Whether the store can file a key that begins with this text: keys that
// begin with "~" or a byte above it sort outside the key space.
bool IsFileableKey(std::string_view key);

// The leading decimal integer of the first `max_chars` characters of a field
// (blanks and a sign before the digits allowed); nullopt when there is none.
std::optional<int> LeadingInt(std::string_view field, int max_chars);

// The leading decimal number (blanks, a sign, digits, one point) of the first
// `max_chars` characters of a field; 0.0 when there is none.
double LeadingAmount(std::string_view field, int max_chars);

// printf-style formatting into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vantrel
