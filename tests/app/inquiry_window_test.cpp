// The inquiry mode on the main window: its menu, the rows shown and their
// scrolling, copying, the listing file's life and its failures, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "inquiry/inquiry_resources.h"
#include "inquiry/listing_view.h"
#include "inquiry/retrieval.h"
#include "inquiry_fixture.h"
#include "resources/resources.h"

namespace vantrel {
namespace {

using testing::Item;

class InquiryWindowTest : public testing::InquiryTest {
 protected:
  // A register of n items numbered 101 on; by Number it lists n + 1 lines.
  void AddNumbered(int n) {
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
      items.push_back({101 + i, "Acme", "01/02/91", 1.0 + i});
    AddItems(items);
  }
  // Sizes the window so that rows_per_page comes out as `rows`.
  void SetRows(int rows) {
    // The window is resized from the measured gap between the wanted and the actual client height,
    // then checked, up to three times; after that the assert reports the count that was reached.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const InquiryState& s = inquiry();
      // Three heading lines plus the rows plus half a line; with a line height of 16 and 10 rows
      // this is 13 * 16 + 8 = 216 pixels.
      const int want = (3 + rows) * s.line_height + s.line_height / 2;
      const plat::Rect w = plat::get_window_rect(main_);
      const plat::Rect c = plat::get_client_rect(main_);
      plat::move_window(main_, w.left, w.top, w.width(), w.height() + want - c.height());
      Pump();
      if (inquiry().rows_per_page == rows)
        return;
    }
    ASSERT_EQ(inquiry().rows_per_page, rows);
  }
  std::string Line(int index) {
    ListingLine line;
    inquiry().listing.Read(index, line);
    // Trailing blanks are stripped so the text compares with the trimmed rows the screen reports.
    line.text.erase(line.text.find_last_not_of(' ') + 1);
    return line.text;
  }
  // What a fresh draw from the current top shows.
  std::vector<std::string> Expected() {
    std::vector<std::string> rows;
    const InquiryState& s = inquiry();
    // Row 0 is skipped, so rows_per_page 10 gives 9 drawn rows; rows past the last line come out
    // blank.
    for (int r = 1; r < s.rows_per_page; ++r) {
      const int i = s.top_line + r - 1;
      rows.push_back(i < s.line_count ? Line(i) : "");
    }
    return rows;
  }
};

TEST_F(InquiryWindowTest, EnteringShowsTheInquiryMenuWithPrintAndCopyOff) {
  Enter();
  const plat::Hmenu menu = plat::get_menu(main_);
  EXPECT_EQ(plat::get_menu_string(menu, select_cmd::by_date), "by &Date");
  for (int id : {inq_cmd::print, inq_cmd::copy, inq_cmd::triggers})
    EXPECT_NE(MenuState(id) & plat::mf::grayed, 0) << id;
  EXPECT_EQ(MenuState(select_cmd::by_number), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Temp"));
}

TEST_F(InquiryWindowTest, ScrollingKeepsTheListingInView) {
  // The lines are indexed 0 to 29, and 29 is the balance line.
  AddNumbered(29);  // 30 lines
  Enter();
  Command(select_cmd::by_number);
  SetRows(10);  // 9 rows shown
  // Each case sets the top line to `from` through the scroll bar, presses `key` and expects `top`;
  // with 9 rows, Page Down from 3 gives 12, Page Up from 12 gives 3, and moves past the last line
  // stop at 29.
  struct Case {
    const char* what;
    int from;
    plat::WParam key;
    int top;
  } cases[] = {
      {"End", 0, plat::vk::end, 29},
      {"Page Down near the end", 25, plat::vk::page_down, 29},
      {"Page Down", 3, plat::vk::page_down, 12},
      {"Down at the last line", 29, plat::vk::down, 29},
      {"Down", 28, plat::vk::down, 29},
      {"Down in the middle", 5, plat::vk::down, 6},
      {"Up at the first line", 0, plat::vk::up, 0},
      {"Up", 7, plat::vk::up, 6},
      {"Up to the first line", 1, plat::vk::up, 0},
      {"Home", 17, plat::vk::home, 0},
      {"Page Up", 12, plat::vk::page_up, 3},
  };
  for (const Case& c : cases) {
    // A thumb-position scroll message sets the top line directly to c.from.
    plat::send_message(main_, plat::msg::vscroll, plat::scroll::thumb_position, c.from);
    ASSERT_EQ(inquiry().top_line, c.from) << c.what;
    Key(c.key);
    EXPECT_EQ(inquiry().top_line, c.top) << c.what;
    // Line scrolls move the drawn rows; what shows equals a fresh draw.
    EXPECT_EQ(Rows(), Expected()) << c.what;
    // The scroll bar's position follows the top line.
    EXPECT_EQ(plat::get_scroll_pos(main_), c.top) << c.what;
  }
  // The last line in the first row, blank rows under it.
  Key(plat::vk::end);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 9u);
  // After End the balance line is in the first row and the other 8 rows are blank.
  EXPECT_EQ(rows[0], "Balance =====>      0.00");
  EXPECT_EQ(rows[1], "");
}

TEST_F(InquiryWindowTest, PageUpFromThreeWithTwentyRows) {
  AddNumbered(40);
  Enter();
  Command(select_cmd::by_number);
  SetRows(20);
  plat::send_message(main_, plat::msg::vscroll, plat::scroll::thumb_position, 3);
  Key(plat::vk::page_up);
  EXPECT_EQ(inquiry().top_line, 0);
  EXPECT_EQ(Rows().front(), Line(0));
}

// With no items the listing is the single balance line, and no key moves it off the top.
TEST_F(InquiryWindowTest, OneLineListingShowsAndRedraws) {
  Enter();
  Command(select_cmd::by_number);
  ASSERT_EQ(inquiry().line_count, 1);
  for (plat::WParam key : {plat::vk::down, plat::vk::page_down, plat::vk::end, plat::vk::up}) {
    Key(key);
    EXPECT_EQ(inquiry().top_line, 0);
    EXPECT_EQ(Rows().front(), "Balance =====>      0.00");
  }
  plat::invalidate_rect(main_, nullptr, true);
  Pump();
  EXPECT_EQ(Rows().front(), "Balance =====>      0.00");
  // A full repaint draws the same row again, and the heading starts with the current date.
  EXPECT_EQ(Screen().front().substr(0, 14), "Date:" + state().current_date + " ");
}

TEST_F(InquiryWindowTest, TooSmallForTwoRowsShowsNoRows) {
  AddNumbered(5);
  Enter();
  Command(select_cmd::by_number);
  // rows_per_page 1 leaves no row to draw, because drawing starts at row 1.
  SetRows(1);
  EXPECT_TRUE(Rows().empty());
  for (plat::WParam key : {plat::vk::down, plat::vk::down, plat::vk::up, plat::vk::page_down}) {
    Key(key);
    EXPECT_TRUE(Rows().empty());
  }
  // The heading stays whole.
  EXPECT_EQ(Screen().size(), 3u);
}

TEST_F(InquiryWindowTest, CopyTakesTheRowsShownEachWithACarriageReturn) {
  AddNumbered(12);
  Enter();
  Command(select_cmd::by_number);
  SetRows(4);
  Key(plat::vk::down);
  const std::string item = Line(1);
  ASSERT_EQ(item.substr(0, 4), " 102");
  // Each row's whole text, its trailing blanks too.
  const std::string padded = item + std::string(83 - item.size(), ' ');
  const std::string shown = ShownRowsText();
  EXPECT_EQ(shown.substr(0, 84), padded + "\r");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\r'), 3);
  Key(plat::vk::end);
  // Only rows that hold a listing line are copied, so after End the text is the balance row alone.
  EXPECT_EQ(ShownRowsText(), "Balance =====>      0.00\r");
  Command(inq_cmd::copy);
  // On the clipboard each row ends with "\r\n".
  EXPECT_EQ(plat::get_clipboard_text().value_or(""), "Balance =====>      0.00\r\n");
}

TEST_F(InquiryWindowTest, AFailedSelectionTurnsPrintAndCopyOffAgain) {
  AddNumbered(3);
  Enter();
  Command(select_cmd::by_date);
  EXPECT_EQ(MenuState(inq_cmd::print), 0);
  EXPECT_EQ(MenuState(inq_cmd::copy), 0);
  // The forced allocation failure makes the category selection fail; it is turned off right away
  // so later commands work.
  FailSortKeyAllocation(true);
  Command(select_cmd::by_category);
  FailSortKeyAllocation(false);
  EXPECT_EQ(MessageBoxes(),
            (std::vector<std::string>{std::string(kNoMemoryCaption) + ": " + kNoMemoryText}));
  EXPECT_EQ(inquiry().line_count, 0);
  EXPECT_NE(MenuState(inq_cmd::print) & plat::mf::grayed, 0);
  EXPECT_NE(MenuState(inq_cmd::copy) & plat::mf::grayed, 0);
  EXPECT_TRUE(Rows().empty());
}

// The listing file lives in the data directory; one left by a run that
// ended abnormally is replaced when the mode starts, and it goes when the
// mode ends.
TEST_F(InquiryWindowTest, ListingFileLivesOnlyDuringTheMode) {
  {
    // A stale file the size of three 137-byte lines, as a crashed run could leave it.
    std::ofstream stale(dir_ / "Temp", std::ios::binary);
    stale << std::string(137 * 3, 'x');
  }
  AddNumbered(2);
  Enter();
  EXPECT_EQ(std::filesystem::file_size(dir_ / "Temp"), 0u);
  Command(select_cmd::by_number);
  // Two items and the balance line are written as 3 lines of 137 bytes each.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "Temp"), 3u * 137u);
  EXPECT_TRUE(Leave());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Temp"));
}

TEST_F(InquiryWindowTest, ListingFileFailuresAreReportedNamingTheFile) {
  const std::string path = (dir_ / "Temp").string();
  // A directory in its place: the file cannot be created.
  std::filesystem::create_directories(dir_ / "Temp" / "keep");
  Enter();
  Command(select_cmd::by_number);
  EXPECT_EQ(MessageBoxes(),
            (std::vector<std::string>{"Inquiries: Cannot create the listing file " + path,
                                      "Inquiries: Cannot create the listing file " + path}));
  EXPECT_EQ(inquiry().line_count, 0);
  EXPECT_NE(MenuState(inq_cmd::print) & plat::mf::grayed, 0);
  std::filesystem::remove_all(dir_ / "Temp");

  // A full disk: the lines cannot be written.
  plat::test::clear_message_box_calls();
  // Writes to /dev/full fail with "no space", so the file opens but its lines cannot be written.
  std::filesystem::create_symlink("/dev/full", dir_ / "Temp");
  Command(select_cmd::by_number);
  EXPECT_EQ(MessageBoxes(),
            (std::vector<std::string>{"Inquiries: Cannot write the listing file " + path}));
  EXPECT_EQ(inquiry().line_count, 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_NE(MenuState(inq_cmd::copy) & plat::mf::grayed, 0);
}

TEST_F(InquiryWindowTest, ClosingFromTheSystemMenuLeavesTheModeNotTheProgram) {
  AddNumbered(2);
  Enter();
  Command(select_cmd::by_payee);
  plat::post_message(main_, plat::msg::sys_command, plat::sys_cmd::close, 0);
  // Closing from the system menu ends the mode's message loop, so Pump returns false.
  EXPECT_FALSE(Pump());  // the mode's loop ends
  // The test then restores the saved window procedure, clears in_mode_ and repaints, so the main
  // window draws its own screen again.
  plat::set_window_proc(main_, previous_);
  in_mode_ = false;
  plat::invalidate_rect(main_, nullptr, true);
  EXPECT_TRUE(Pump());
  EXPECT_TRUE(plat::is_window(main_));
  EXPECT_EQ(plat::get_menu_string(plat::get_menu(main_), cmd::inquiries), "&Inquiries/Repts");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:      0.00 Next check:  100 Next OLB:    0 (6001)"}));
  // Both data files must be closed once the mode is left.
  EXPECT_EQ(state().checks_handle.open_count, 0);
  EXPECT_EQ(state().payees_handle.open_count, 0);
}

TEST_F(InquiryWindowTest, HelpAndSystemMenuItemsWorkInTheMode) {
  // The help search path points at the source resources, so the help file can be found.
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  Enter();
  Command(inq_cmd::help);
  EXPECT_EQ(plat::help_state().key, "INQUIRIES");
  EXPECT_EQ(plat::help_state().title, "Inquiries and reports");
  // A system-menu item posted while in the mode still opens its help topic.
  plat::post_message(main_, plat::msg::sys_command, cmd::new_features, 0);
  Pump();
  EXPECT_EQ(plat::help_state().key, "WHATS NEW");
  // Closes the help that the two commands opened.
  plat::help_quit(main_, "vantrel.hlp");
}

TEST_F(InquiryWindowTest, MainMenuComesBackWithItsCheckMark) {
  // The check mark is set before entering the mode, so the test can confirm that leaving the mode
  // restores it.
  plat::check_menu_item(plat::get_menu(main_), cmd::automatic_triggers, true);
  Enter();
  EXPECT_TRUE(Leave());
  EXPECT_EQ(MenuState(cmd::automatic_triggers) & plat::mf::checked, plat::mf::checked);
}

}  // namespace
}  // namespace vantrel
