// The listings each selection writes: orders, gap marks, group breaks,
// totals and averages, the balance line and the payee listing.
#include <gtest/gtest.h>

#include <filesystem>

#include "inquiry/listings.h"
#include "inquiry/retrieval.h"
#include "inquiry_fixture.h"

namespace vantrel {
namespace {

using testing::Item;

// Each test enters the mode, issues one selection command and reads back the Temp listing file
// that the command wrote.
class ListingTest : public testing::InquiryTest {
 protected:
  // The listing file's lines, trailing blanks cut.
  std::vector<std::string> Listing() {
    // The file is reopened on every call, and lines are read by index until Read fails.
    ListingFile file((dir_ / "Temp").string());
    std::vector<std::string> lines;
    ListingLine line;
    EXPECT_TRUE(file.OpenForReading());
    for (int i = 0; file.Read(i, line); ++i) {
      line.text.erase(line.text.find_last_not_of(' ') + 1);
      lines.push_back(line.text);
    }
    // The lines read must match the line count the mode keeps.
    EXPECT_EQ(int(lines.size()), inquiry().line_count);
    return lines;
  }
  std::vector<plat::Color> Colours() {
    ListingFile file((dir_ / "Temp").string());
    std::vector<plat::Color> colours;
    ListingLine line;
    file.OpenForReading();
    for (int i = 0; file.Read(i, line); ++i)
      colours.push_back(line.color);
    return colours;
  }
  // The item numbers of the item lines, in listing order.
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (const std::string& l : Listing()) {
      // Group-total lines (G), the balance line (B) and blank lines are skipped. The first four
      // characters of an item line are its number.
      if (!l.empty() && l[0] != 'G' && l[0] != 'B' && l != "")
        out.push_back(std::atoi(l.substr(0, 4).c_str()));
    }
    return out;
  }
};

// Of 101, 102, 105, 6001 and 6003, only 105 gets the '*' mark in column 4, for the missing 103 and
// 104. 6003 gets no mark although 6002 is missing.
TEST_F(ListingTest, ByNumberMarksGapsBelowTheItemCounterRange) {
  AddItems({{101, "Acme", "01/02/91", 1},
            {102, "Acme", "01/03/91", 2},
            {105, "Bell", "01/04/91", 3},
            {6001, "Bell", "01/05/91", 4},
            {6003, "Bell", "01/06/91", 5}});
  Enter();
  Command(select_cmd::by_number);
  const auto lines = Listing();
  ASSERT_EQ(lines.size(), 6u);
  const char marks[] = {' ', ' ', '*', ' ', ' '};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(lines[i][4], marks[i]) << lines[i];
  EXPECT_EQ(lines[5], "Balance =====>      0.00");
  // The title keeps its trailing blanks.
  EXPECT_EQ(report_title(), "(by Number)   ");
}

// Acme's two items form one group, with the payee printed on the first line only. The group line
// shows total 30, average 30/2 = 15, and monthly average 30, since both items fall in month 01.
TEST_F(ListingTest, ByPayeeShowsEachPayeeOnceAndTotalsItsGroup) {
  AddItems({{101, "Acme", "01/02/91", 10, 'W', 1},
            {102, "Acme", "01/03/91", 20, 'W', 0, 0, 0, 0, "rent"},
            {103, "Bell", "02/04/91", 5, 'S', 1}});
  // The balance line shows the balance set here, not a sum of the items.
  state().account.balance = 1234.5;
  Enter();
  Command(select_cmd::by_payee);
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{
                " 101 01/02/91 Acme                        10.00 Y-WN",
                " 102 01/03/91                             20.00 N-WN rent",
                "Group Tot  ==>     30.00  Average ==>     15.00 Monthly Avg ==>     30.00",
                "",
                " 103 02/04/91 Bell                         5.00 Y-SN",
                "Group Tot  ==>      5.00  Average ==>      5.00 Monthly Avg ==>      5.00",
                "Balance =====>   1234.50",
            }));
  // Cleared items black, outstanding ones red, totals and balance blue.
  EXPECT_EQ(Colours(),
            (std::vector<plat::Color>{kBlack, kRed, kBlue, kBlack, kBlack, kBlue, kBlue}));
}

// Item 102 is voided, so its status reads '*' even though it is cleared. The total counts only 10,
// yet the average divides by both items (10/2 = 5), and the two month runs 01 and 03 give 10/2 = 5
// as well.
TEST_F(ListingTest, VoidedItemsCountInTheAverageButNotTheTotal) {
  AddItems({{101, "Acme", "01/02/91", 10, 'W'}, {102, "Acme", "03/03/91", 20, 'W', 1, 0, 1}});
  Enter();
  Command(select_cmd::by_category);
  const auto lines = Listing();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(48, 4), "*-WN");
  EXPECT_EQ(lines[2], "Group Tot  ==>     10.00  Average ==>      5.00 Monthly Avg ==>      5.00");
}

// In listing order the months read "01", "01", "02", " 1". That makes three runs, since the
// blank-padded " 1" differs from "02", so the monthly average is 100/3 = 33.33.
TEST_F(ListingTest, MonthlyAverageCountsRunsOfMonths) {
  AddItems({{101, "Acme", "01/02/91", 10},
            {102, "Acme", "01/09/91", 20},
            {103, "Acme", "02/04/91", 30},
            {104, "Acme", " 1/05/91", 40}});
  Enter();
  Command(select_cmd::by_payee);
  const auto lines = Listing();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "Group Tot  ==>    100.00  Average ==>     25.00 Monthly Avg ==>     33.33");
}

// Date and number listings hold only the balance line. Payee and category listings still write one
// empty group line, and the payee inquiry writes its rule and a zero total.
TEST_F(ListingTest, EmptyRegistersAndPayees) {
  struct Case {
    int command;
    std::vector<std::string> lines;
  } cases[] = {
      {select_cmd::by_number, {"Balance =====>      0.00"}},
      {select_cmd::by_date, {"Balance =====>      0.00"}},
      {select_cmd::by_payee,
       {"Group Tot  ==>      0.00  Average ==>      0.00 Monthly Avg ==>      0.00",
        "Balance =====>      0.00"}},
      {select_cmd::by_category,
       {"Group Tot  ==>      0.00  Average ==>      0.00 Monthly Avg ==>      0.00",
        "Balance =====>      0.00"}},
      {select_cmd::payee_inquiry,
       {"                          ==========", "Total Debt:                     0.00"}},
  };
  Enter();
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_EQ(Listing(), c.lines) << c.command;
  }
}

// Fields are category, cleared, credit, voided, tax. Category order A, D, D, S, W puts 102 before
// 6001; credit 0 items come before credit 1 items; tax 0 (102) comes before tax 1 (101, 103).
TEST_F(ListingTest, SortedOrders) {
  AddItems({{101, "Acme", "01/05/00", 1, 'W', 0, 0, 0, 1},
            {102, "Bell", "12/31/99", 2, 'D', 0, 1, 0, 0},
            {103, "Acme", "1/5/91", 3, 'A', 0, 0, 0, 1},
            {6001, "Bell", "06/01/99", 4, 'D', 0, 1, 0, 1},
            {6002, "Cole", "06/02/98", 5, 'S', 0, 0, 0, 0}});
  struct Case {
    int command;
    std::vector<int> numbers;
  } cases[] = {
      // YY/MM/DD, so year 00 before year 99, and a date typed with
      // one-digit fields ("/1///9") before all others.
      {select_cmd::by_date, {103, 101, 6002, 6001, 102}},
      {select_cmd::by_category, {103, 102, 6001, 6002, 101}},
      {select_cmd::by_credit, {101, 103, 6002, 102, 6001}},
      // Items numbered 6000 or more are left out, whatever their mark.
      {select_cmd::by_tax_item, {102, 101, 103}},
  };
  Enter();
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_EQ(Numbers(), c.numbers) << c.command;
  }
}

// A payee that sorts before the ControlRecord's "..Control Record" on key 2
// is listed; the ControlRecord is passed over by its number, wherever it stands.
TEST_F(ListingTest, ByPayeeListsAPayeeSortingBeforeTheControlRecord) {
  // The leading blank sorts below the '.' of the ControlRecord's payee, so this item comes before
  // the ControlRecord on key 2.
  AddItems({{101, " Aardvark", "01/02/91", 1}, {102, "Bell", "01/03/91", 2}});
  Enter();
  Command(select_cmd::by_payee);
  EXPECT_EQ(Numbers(), (std::vector<int>{101, 102}));
}

// The estimate counts record slots: the ControlRecord and a deleted item too.
TEST_F(ListingTest, RetrievingTextShowsTheEstimate) {
  AddItems(
      {{101, "Acme", "01/02/91", 1}, {102, "Acme", "01/03/91", 2}, {103, "Bell", "01/04/91", 3}});
  StoreHandle h{};
  ASSERT_EQ(OpenDataSet(h, ChecksBaseName()), ISAM_OK);
  CheckRecord r;
  // The key-1 text "0102" finds item 102, and the read-back (101 and 103) shows that it is gone.
  // The estimate of 4 is the three items stored plus the ControlRecord.
  ASSERT_EQ(ReadRecord(h, 1, "0102", r), ISAM_OK);
  ASSERT_EQ(DeleteRecord(h, r), ISAM_OK);
  CloseAfterUse(h);
  Enter();
  EXPECT_EQ(RetrievingText(select_cmd::by_date), "Retrieving data (4 records)...");
  // The payee inquiry gets no count.
  EXPECT_EQ(RetrievingText(select_cmd::payee_inquiry), "Retrieving data...");
  Command(select_cmd::by_date);
  EXPECT_EQ(Numbers(), (std::vector<int>{101, 103}));
}

TEST_F(ListingTest, PayeeListingListsEveryPayeeWithTheTotal) {
  AddPayee("Acme", 12.5, "Groceries");
  AddPayee("Bell", 100, "Phone");
  Enter();
  Command(select_cmd::payee_inquiry);
  // 12.50 + 100.00 gives the total debt of 112.50.
  EXPECT_EQ(Listing(), (std::vector<std::string>{
                           "Acme                           12.50 Groceries",
                           "Bell                          100.00 Phone",
                           "                          ==========",
                           "Total Debt:                   112.50",
                       }));
}

// A register of 9,999 items, far beyond one 64 KB block of keys, lists
// whole in every sorted order.
TEST_F(ListingTest, FullRegisterSortsInEveryOrder) {
  std::vector<Item> items;
  std::vector<std::string> dates(9999);
  // dates has one slot per number and is never resized, so the c_str pointers stay valid. For
  // example, n=9999 gives month 10+0, day 10+3 and year 9 followed by 9, that is 10/13/99.
  for (int n = 9999; n >= 1; --n) {
    dates[n - 1] = std::to_string(10 + n % 3) + "/" + std::to_string(10 + n % 17) + "/9" +
                   std::to_string(n % 10);
    // Fields are category "ADSW"[n%4], cleared 1, credit when n%3==0, voided 0, tax when n%5==0.
    items.push_back({n, n % 2 ? "Acme" : "Bell", dates[n - 1].c_str(), 1, "ADSW"[n % 4], 1,
                     n % 3 == 0, 0, n % 5 == 0});
  }
  AddItems(items);
  struct Case {
    int command;
    int item_lines;
    int groups;
  } cases[] = {{select_cmd::by_date, 9999, 0},
               {select_cmd::by_category, 9999, 4},
               {select_cmd::by_credit, 9999, 2},
               {select_cmd::by_tax_item, 5999, 2}};
  Enter();
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_TRUE(MessageBoxes().empty()) << c.command;
    // Item lines, a total and a blank line per group but the last, the balance.
    const int groups_lines = c.groups ? 2 * c.groups - 1 : 0;
    EXPECT_EQ(inquiry().line_count, c.item_lines + groups_lines + 1) << c.command;
  }
}

}  // namespace
}  // namespace vantrel
