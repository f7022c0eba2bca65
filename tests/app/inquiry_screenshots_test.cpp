// Pictures of the listing in each order, for a person to look at, and a
// check that the widest listing line fits the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "inquiry/listings.h"
#include "inquiry/retrieval.h"
#include "inquiry_fixture.h"
#include "platform/drawing.h"

namespace vantrel {
namespace {

using testing::Item;

class InquiryScreenshotTest : public testing::InquiryTest {
 protected:
  void AddRegister() {
    const char* payees[] = {"Acme Grocery", "Bell Telephone", "City Water", ".Deposit-ATM",
                            "Eastside Rentals"};
    // Each category letter goes with the payee at the same index k.
    const char cats[] = {'W', 'S', 'W', 'D', 'A'};
    std::vector<Item> items;
    std::vector<std::string> dates(40);
    for (int i = 0; i < 40; ++i) {
      const int k = i % 5;
      // Each item with k == 3, the deposit payee, is numbered from 6001 and the rest from 101; for
      // example, i = 3 gives 6004 and i = 4 gives 105.
      const int no = k == 3 ? 6001 + i : 101 + i;
      char date[16];
      // Spreads dates over the year; i = 5 gives month 1 + 35 % 12 = 12 and day 1 + 55 % 28 = 28,
      // so "12/28/91".
      std::snprintf(date, sizeof date, "%02d/%02d/91", 1 + (i * 7) % 12, 1 + (i * 11) % 28);
      dates[i] = date;
      Item it{no,
              payees[k],
              "",
              12.5 + i * 17.25,
              cats[k],
              i % 3 != 0,
              k == 3 ? 1 : 0,
              i % 13 == 5,
              i % 4 == 0,
              i % 2 ? "monthly" : "memo text of thirty characters"};
      // The date strings live in a vector sized to 40 before the loop, so it never reallocates and
      // each c_str pointer stays valid after the local buffer goes away.
      it.date = dates[i].c_str();
      items.push_back(it);
    }
    AddItems(items);
    AddPayee("Acme Grocery", 500.25, "Food");
    AddPayee("Bell Telephone", 120, "Phone and line");
  }
};

TEST_F(InquiryScreenshotTest, EachOrder) {
  AddRegister();
  // A nonzero balance makes the heading show a real figure.
  state().account.balance = 4321.09;
  Enter();
  const std::filesystem::path dir = SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  const struct {
    int command;
    const char* name;
  } shots[] = {{select_cmd::by_number, "number"},     {select_cmd::by_payee, "payee"},
               {select_cmd::by_date, "date"},         {select_cmd::by_credit, "credit"},
               {select_cmd::by_category, "category"}, {select_cmd::by_tax_item, "tax"},
               {select_cmd::payee_inquiry, "payees"}};
  for (const auto& shot : shots) {
    Command(shot.command);
    // Every order must produce at least one line before its picture is taken.
    ASSERT_GT(inquiry().line_count, 0) << shot.name;
    EXPECT_TRUE(plat::test::save_screenshot(
        main_, (dir / (std::string("inquiry-") + shot.name + ".png")).string()));
  }
  // The widest item line (a full memo) fits the client area.
  const std::string widest(83, 'M');
  EXPECT_LE(plat::get_text_extent(inquiry().dc, widest).cx + 1, plat::get_client_rect(main_).right);
}

}  // namespace
}  // namespace vantrel
