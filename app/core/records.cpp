/*
 * Supplies the creation layouts of the five data sets, the fixed-width key texts of register items
 * and triggers, and the default account and categories a new account starts with.
 */
#include "core/records.h"

#include <cstdio>

namespace vantrel {

DataSetLayout AccountsLayout() {
  return {AccountRecord::kSize, {{0, 1}}};
}
DataSetLayout ChecksLayout() {
  // Key 2 starts at offset 5, right after the 5-byte number field, so it covers the payee_key
  // text.
  return {CheckRecord::kSize, {{0, 4}, {5, 30}}};
}
DataSetLayout CategoriesLayout() {
  return {CategoryRecord::kSize, {{0, 1}}};
}
DataSetLayout PayeesLayout() {
  return {PayeeRecord::kSize, {{0, 25}}};
}
DataSetLayout TriggersLayout() {
  return {TriggerRecord::kSize, {{0, 27}}};
}

std::string FormatItemNumber(int item_no) {
  char buf[16];
  // Zero padding gives 7 as "0007", while 6012 stays "6012".
  std::snprintf(buf, sizeof buf, "%04d", item_no);
  return buf;
}

// The payee is cut at 25 characters so that the number always follows at
// column 26 and the key never outgrows its 31-byte field.
std::string FormatPayeeKey(std::string_view payee, int item_no) {
  std::string key(payee.substr(0, 25));
  // Padding makes the number start at the same place for every payee: "Gas" becomes "Gas" and 22
  // blanks, and with item 12 the key ends in "0012".
  key.resize(25, ' ');
  return key + FormatItemNumber(item_no);
}

std::string FormatTriggerKey(std::string_view payee, int payment_day) {
  std::string key(payee.substr(0, 25));
  key.resize(25, ' ');
  char day[16];
  // Day 5 gives "05", so the key is 27 characters, the length of the triggers' key 1.
  std::snprintf(day, sizeof day, "%02d", payment_day);
  return key + day;
}

AccountRecord DefaultAccount() {
  AccountRecord a;
  a.account_id = "0";
  a.name = "Checking Account";
  a.checks_file = "Checks";
  a.categories_file = "Catgy";
  a.payees_file = "Payees";
  return a;
}

std::vector<CategoryRecord> DefaultCategories() {
  static constexpr std::pair<const char*, const char*> kDefaults[] = {
      {"A", "DB Adjust"},     {"D", "Deposit"},      {"J", "CR Adjust"},
      {"R", "Perscript Ref"}, {"S", "Service Chgs"}, {"W", "Withdrawals"}};
  std::vector<CategoryRecord> out;
  for (const auto& [code, text] : kDefaults) {
    CategoryRecord c;
    c.code = code;
    c.description = text;
    out.push_back(c);
  }
  return out;
}

}  // namespace vantrel
