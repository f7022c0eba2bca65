// The "Clear Records" window: the open items offered in number order, Clear
// and Skip, the window closing after the last open item, and Clear marking
// the item shown even when other windows used the register meanwhile.
#include <gtest/gtest.h>

#include "balancing_fixture.h"
#include "platform/help.h"
#include "transactions/withdrawal_dialog.h"

namespace vantrel {
namespace {

namespace cl = clear_dlg;
namespace wd = withdrawal_dlg;

class ClearingTest : public testing::BalancingTest {
 protected:
  // Number, payee, date, amount, memo, category and tax mark as shown.
  std::vector<std::string> Shown(plat::Hwnd d) {
    return {Text(d, cl::kNumber), Text(d, cl::kPayee), Text(d, cl::kDate),
            Text(d, cl::kAmount), Text(d, cl::kMemo),  Text(d, cl::kCategory),
            Text(d, cl::kTaxItem)};
  }
  bool Open(plat::Hwnd d) { return plat::is_window(d) && window_slot(WindowKind::clearing).open; }
};

TEST_F(ClearingTest, NothingOpenShowsTheTextWithBothButtonsDisabled) {
  // Cleared items of every kind, a cleared adjustment and a voided item
  // (voiding marks it cleared); the control record is cleared too.
  AddItems({{101, "Acme Power", 20.0, false, true},
            {6001, ".Deposit-ATM", 100.0, true, true},
            {6002, ".Adj- Credit(+)", 5.0, true, true},
            {102, "Acme Power", 7.0, false, true, true}});
  const plat::Hwnd d = OpenClearing();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(Status(d), "No open items to clear");
  EXPECT_FALSE(Enabled(d, cl::kClear));
  EXPECT_FALSE(Enabled(d, cl::kSkip));
  // It stays open until closed from its system menu.
  EXPECT_TRUE(Open(d));
  Close(d);
  EXPECT_FALSE(window_slot(WindowKind::clearing).open);
}

TEST_F(ClearingTest, OffersOpenItemsInNumberOrderWithTheirFields) {
  // The deposit is older than the check but comes after it by number.
  AddItems({{6001, ".Deposit-ATM", 100.0, true, false, false, false, "01/02/91", "Pay day"},
            {100, "Acme Power", 1234.5, false, false, false, true, "12/31/91", "Electric bill"},
            {101, "Acme Power", 9.0, false, true}});
  const plat::Hwnd d = OpenClearing();
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"100 ", "Acme Power", "12/31/91", "1234.50 ",
                                                "Electric bill", "W", "*** Tax Item ***"}));
  EXPECT_EQ(Status(d), "");
  EXPECT_TRUE(Enabled(d, cl::kClear));
  EXPECT_EQ(Focus(), cl::kClear);
  Click(d, cl::kSkip);
  EXPECT_EQ(Status(d), "Check was skipped");
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"6001", ".Deposit-ATM", "01/02/91", "100.00  ",
                                                "Pay day", "D", ""}));
}

TEST_F(ClearingTest, ClearMarksTheItemAndMovesNoBalanceCounterOrPayee) {
  AddItems({{100, "Acme Power", 50.0, false}, {6001, ".Deposit-ATM", 100.0, true}});
  const CheckRecord control_before = Control();
  const plat::Hwnd d = OpenClearing();
  const std::vector<std::string> screen_before = Screen();
  ASSERT_EQ(screen_before.size(), 1u);
  Click(d, cl::kClear);
  EXPECT_EQ(Status(d), "Check was Cleared");
  EXPECT_EQ(Item("0100")->cleared, 1);
  EXPECT_EQ(Item("0100")->amount, 50.0);
  EXPECT_EQ(Item("6001")->cleared, 0);
  EXPECT_EQ(Text(d, cl::kNumber), "6001");
  EXPECT_EQ(state().account.balance, 500.0);
  EXPECT_EQ(PaidToDate("Acme Power"), 10.0);
  Close(d);
  EXPECT_EQ(Encode(Control()), Encode(control_before));
  EXPECT_EQ(Screen(), screen_before);
}

TEST_F(ClearingTest, TheLastOpenItemClosesTheWindowAndSkippedItemsComeBack) {
  AddItems({{100, "Acme Power", 50.0, false}, {101, "Acme Power", 20.0, false}});
  plat::Hwnd d = OpenClearing();
  Click(d, cl::kSkip);
  EXPECT_EQ(Text(d, cl::kNumber), "101 ");
  Click(d, cl::kSkip);  // the last open item
  EXPECT_FALSE(Open(d));
  EXPECT_EQ(window_slot(WindowKind::clearing).hwnd, 0u);

  d = OpenClearing();
  EXPECT_EQ(Text(d, cl::kNumber), "100 ");
  Click(d, cl::kSkip);
  Click(d, cl::kClear);  // clearing the last one closes it as well
  EXPECT_FALSE(Open(d));
  EXPECT_EQ(Item("0101")->cleared, 1);
  EXPECT_EQ(Item("0100")->cleared, 0);
}

TEST_F(ClearingTest, AVoidedItemMadeOpenAgainIsOffered) {
  AddItems({{100, "Acme Power", 50.0, false, false, true}});
  const plat::Hwnd d = OpenClearing();
  EXPECT_EQ(Text(d, cl::kNumber), "100 ");
  Click(d, cl::kClear);
  EXPECT_EQ(Item("0100")->cleared, 1);
  EXPECT_EQ(Item("0100")->voided, 1);
}

// Other windows store, rewrite and delete items through the program-wide
// handle and check buffer while the clearing window shows an item.
TEST_F(ClearingTest, ClearMarksTheItemShownWhateverOtherWindowsDidMeanwhile) {
  AddItems({{100, "Acme Power", 50.0, false},
            {103, "Acme Power", 30.0, false},
            {104, "Acme Power", 40.0, false, true}});
  const plat::Hwnd d = OpenClearing();
  ASSERT_EQ(Text(d, cl::kNumber), "100 ");

  // A check stored in the Withdrawal window lands in the shared buffer and
  // moves the shared key position; a correction changes the item shown.
  const plat::Hwnd w = OpenWithdrawals();
  Click(w, wd::kCheck);
  Type(w, wd::kNumber, "101");
  Type(w, wd::kPayee, "Acme Power");
  Type(w, wd::kAmount, "12.00");
  Type(w, wd::kCategory, "W");
  Click(w, wd::kOk);
  ASSERT_EQ(Status(w), "Check accepted");
  ChangeOnFile(100, [](StoreHandle& h, CheckRecord& r) {
    r.memo = "corrected";
    ASSERT_EQ(ModifyRecord(h, r), ISAM_OK);
  });

  Click(d, cl::kClear);
  EXPECT_EQ(Status(d), "Check was Cleared");
  EXPECT_EQ(Item("0100")->cleared, 1);
  EXPECT_EQ(Item("0100")->memo.str(), "corrected");  // the correction is kept
  EXPECT_EQ(Item("0101")->cleared, 0);
  EXPECT_EQ(Item("0101")->amount, 12.0);
  // The walk goes on after the item shown, to the check just stored.
  EXPECT_EQ(Text(d, cl::kNumber), "101 ");

  // The item shown is deleted meanwhile: Clear says so, and the walk goes on
  // to the next open item, not back to the first.
  ChangeOnFile(101, [](StoreHandle& h, CheckRecord& r) { ASSERT_EQ(DeleteRecord(h, r), ISAM_OK); });
  Click(d, cl::kClear);
  EXPECT_EQ(Status(d), StatusText(ISAM_NOT_FOUND));
  EXPECT_EQ(Text(d, cl::kNumber), "103 ");
  EXPECT_EQ(Item("0103")->cleared, 0);
  Close(w);
}

TEST_F(ClearingTest, KeysAndHelp) {
  AddItems({{100, "Acme Power", 50.0, false}, {101, "Acme Power", 20.0, false}});
  const plat::Hwnd d = OpenClearing();
  // Escape is the Skip button's command, Enter the default button's (Clear).
  plat::post_message(plat::get_focus(), plat::msg::key_down, plat::vk::escape, 0);
  Pump();
  EXPECT_EQ(Status(d), "Check was skipped");
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  Click(d, 410);
  EXPECT_EQ(plat::help_state().key, "CLEARING");
  EXPECT_EQ(plat::help_state().title, "Clearing checks");
  plat::help_quit(main_, "vantrel.hlp");
}

}  // namespace
}  // namespace vantrel
