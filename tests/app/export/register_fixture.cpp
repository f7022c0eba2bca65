// Writes a data directory from a table of accounts and register items read
// on standard input, one per line, fields separated by tabs (texts in
// Windows-1252):
//
//   account  ID  NAME  PATH
//   item     ID  NUMBER  DATE  PAYEE  MEMO  CATEGORY  AMOUNT  CREDIT  CLEARED  VOIDED  TAX
//
// An account line stores the account in "Accnt" and creates its checks data
// set (with its ControlRecord) and its categories data set (with the default
// categories); PATH is its data path, relative to the data directory unless
// it begins with "/". Used by the export's read-back test.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/store_io.h"
#include "core/working_account.h"

namespace {

using namespace vantrel;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string field;
  while (std::getline(s, field, '\t'))
    out.push_back(field);
  if (!line.empty() && line.back() == '\t')
    out.emplace_back();
  return out;
}

void Check(Status status, const std::string& what) {
  if (status != ISAM_OK) {
    std::fprintf(stderr, "register_fixture: %s: %s\n", what.c_str(), StatusText(status).c_str());
    std::exit(1);
  }
}

template <class R>
void Store(const std::string& base, const R& record) {
  StoreHandle h{};
  Check(OpenDataSet(h, base), base);
  Check(StoreRecord(h, record), base);
  CloseAfterUse(h);
}

void AddAccount(const std::vector<std::string>& f, std::map<std::string, std::string>& paths) {
  if (!DataSetExists(kAccountsName))
    Check(CreateDataSet(kAccountsName, AccountsLayout()), kAccountsName);
  AccountRecord account = DefaultAccount();
  account.account_id = f.at(1);
  account.name = f.at(2);
  account.path = f.at(3);
  Store(kAccountsName, account);
  paths[f.at(1)] = f.at(3);
  const std::string checks = f.at(3) + "Checks";
  Check(CreateDataSet(checks, ChecksLayout()), checks);
  Store(checks, ControlRecord::Fresh("03/07/91").record());
  const std::string categories = f.at(3) + "Catgy";
  Check(CreateDataSet(categories, CategoriesLayout()), categories);
  for (const CategoryRecord& category : DefaultCategories())
    Store(categories, category);
}

void AddItem(const std::vector<std::string>& f, const std::map<std::string, std::string>& paths) {
  CheckRecord item;
  item.item_no = static_cast<std::int16_t>(std::stoi(f.at(2)));
  item.number = FormatItemNumber(item.item_no);
  item.date = f.at(3);
  item.payee = f.at(4);
  item.payee_key = FormatPayeeKey(f.at(4), item.item_no);
  item.memo = f.at(5);
  item.category = f.at(6).empty() ? '\0' : f.at(6)[0];
  item.amount = std::stod(f.at(7));
  item.credit = static_cast<std::int16_t>(std::stoi(f.at(8)));
  item.cleared = static_cast<std::int16_t>(std::stoi(f.at(9)));
  item.voided = static_cast<std::int16_t>(std::stoi(f.at(10)));
  item.tax_item = static_cast<std::int16_t>(std::stoi(f.at(11)));
  Store(paths.at(f.at(1)) + "Checks", item);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: register_fixture DATA_DIR < table\n");
    return 2;
  }
  std::map<std::string, std::string> paths;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty())
      continue;
    if (f[0] == "account")
      AddAccount(f, paths);
    else if (f[0] == "item")
      AddItem(f, paths);
  }
  return 0;
}
