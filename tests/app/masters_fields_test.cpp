// The field rules of the master-data windows: account paths, the key texts
// the store can file, and the number conversions of the entry fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "masters/master_fields.h"

namespace vantrel {
namespace {

struct PathCase {
  std::string typed;
  std::optional<std::string> stored;
};

class AccountPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AccountPathTest, EndsInTheSeparatorAndFitsTheRecord) {
  // The whole optional is compared, so a refused path must come back as nullopt and not as an
  // empty string, which is the accepted result for empty input.
  EXPECT_EQ(NormalizeAccountPath(GetParam().typed), GetParam().stored);
}

// k49 holds 49 'd's, so "/" + k49.substr(1) is 49 characters and takes the added "/" to reach 50,
// while "/" + k49 is already 50 and would need 51, so it is refused: the cases set the longest
// stored path at 50 characters.
const std::string k49(49, 'd');
// An empty path stays empty, a path ending in "/" or "\\" is kept as typed, and any other path
// gets "/" appended, even one written with backslashes such as "C:\\DATA".
INSTANTIATE_TEST_SUITE_P(
    Paths, AccountPathTest,
    ::testing::Values(PathCase{"", ""}, PathCase{"/data", "/data/"}, PathCase{"/data/", "/data/"},
                      PathCase{"relative/dir", "relative/dir/"},
                      // An older file's path already ends in its separator.
                      PathCase{"DATA\\", "DATA\\"}, PathCase{"C:\\DATA", "C:\\DATA/"},
                      PathCase{"/" + k49.substr(1), "/" + k49.substr(1) + "/"},  // 49 + "/" = 50
                      PathCase{"/" + k49, std::nullopt},  // 50 without "/": no room left
                      PathCase{"/" + k49.substr(1) + "/", "/" + k49.substr(1) + "/"}));

// Each row gives a directory prefix and three names; `error` is the exact message expected, or
// nullptr when the set is accepted. "Accnt" is refused with an empty prefix but accepted under
// "sav/", while a repeated name is refused under "x/" too, and "Checks" beside "checks" passes
// because the comparison counts case.
TEST(DataSetNamesTest, NamesThatWouldShareFilesAreRefused) {
  const struct {
    const char* path;
    const char* checks;
    const char* categories;
    const char* payees;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"", "Checks", "Catgy", "Payees", nullptr},
      {"sav/", "Accnt", "Catgy", "Payees", nullptr},  // beside another directory's "Accnt"
      {"", "", "Catgy", "Payees", "Data set names cannot be empty"},
      {"", "Checks", "a/b", "Payees", "Data set names cannot contain / or \\"},
      {"", "Checks", "Catgy", "a\\b", "Data set names cannot contain / or \\"},
      {"", "Checks", "Catgy", "Auto", "Auto and Accnt are names of other data sets"},
      {"", "Accnt", "Catgy", "Payees", "Auto and Accnt are names of other data sets"},
      {"", "Checks", "Checks", "Payees", "Each data set needs a name of its own"},
      {"x/", "Checks", "Catgy", "Checks", "Each data set needs a name of its own"},
      {"", "Checks", "checks", "Payees", nullptr},  // file names count case
  };
  for (const auto& c : cases) {
    const char* error = DataSetNamesError(c.path, c.checks, c.categories, c.payees);
    // EXPECT_STREQ treats two null pointers as equal, so accepted rows pass only when
    // DataSetNamesError also returns nullptr.
    EXPECT_STREQ(error, c.error) << c.path << c.checks << "," << c.categories << "," << c.payees;
  }
}

// Each key puts the character under test first: space and '}' are accepted, while '~', DEL (0x7F)
// and any byte from 0x80 up are refused.
TEST(FileableKeyTest, KeysOutsideTheStoreKeySpaceAreRefused) {
  const struct {
    const char* key;
    bool fileable;
  } cases[] = {
      {"SMITH", true}, {"}brace", true},    {" blank", true},   {"~tilde", false},
      {"\x7F", false}, {"\xE9mile", false}, {"\x80uro", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsFileableKey(c.key), c.fileable) << c.key;
}

// LeadingInt looks only at the first `chars` characters, so "123" with 2 gives 12. A leading blank
// or minus sign is taken, reading stops at the first non-digit ("1x" gives 1), and nullopt comes
// back when no digit is read, as for "", " ", "+" or "ab".
TEST(LeadingIntTest, ReadsTheLeadingNumberOfTheFirstCharacters) {
  const struct {
    const char* field;
    int chars;
    std::optional<int> value;
  } cases[] = {
      {"5", 2, 5},
      {"05", 2, 5},
      {"123", 2, 12},
      {" 7", 3, 7},
      {"-3", 2, -3},
      {"0", 2, 0},
      {"", 2, std::nullopt},
      {"ab", 2, std::nullopt},
      {"1x", 2, 1},
      {" ", 2, std::nullopt},
      {"+", 2, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeadingInt(c.field, c.chars), c.value) << c.field;
}

// Unlike LeadingInt, a field with no number gives 0.0. "inf", "nan" and exponents are not read
// ("1e5" gives 1), a second point ends the number ("1.2.3" gives 1.2), and the width of 9 cuts
// "1234567890" to 123456789.
TEST(LeadingAmountTest, TakesDigitsAndOnePointOnly) {
  const struct {
    const char* field;
    double value;
  } cases[] = {
      {"12.50", 12.5}, {"abc", 0.0}, {"1.2.3", 1.2}, {" 7", 7.0}, {"inf", 0.0},
      {"nan", 0.0},    {"1e5", 1.0}, {".", 0.0},     {".5", 0.5}, {"1234567890", 123456789.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingAmount(c.field, 9), c.value) << c.field;
}

}  // namespace
}  // namespace vantrel
