// The "Bank Balance" window: the sums over the open items, the summary on
// the main window and the printed "Check Balancing Report", read back from
// the PDF the default printer writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "balancing/balancing_run.h"
#include "balancing/report_lines.h"
#include "balancing_fixture.h"
#include "core/control_record.h"
#include "platform/print.h"

namespace vantrel {
namespace {

namespace bl = balance_dlg;
using testing::RegisterItem;

// Process types a statement balance and clicks Process. The results are read from the main
// window's text, the dialog's status line and the PDF.
class BalancingDialogTest : public testing::BalancingTest {
 protected:
  void Process(plat::Hwnd d, const std::string& balance) {
    Type(d, bl::kBalance, balance);
    Click(d, bl::kProcess);
  }
};

// BalanceSums holds no checkbook balance, so the book value is passed to SummaryLines separately.
// The argument order therefore differs from the order of the aggregate.
std::vector<std::string> Summary(double bank, double plus, double minus, double amount, double book,
                                 double discrepancy) {
  BalanceSums s{bank, plus, minus, amount, discrepancy};
  const auto lines = SummaryLines(s, book);
  return {lines.begin(), lines.end()};
}

struct SumsCase {
  const char* name;
  std::vector<RegisterItem> items;
  const char* typed;
  double book;
  std::vector<std::string> summary;
};

TEST_F(BalancingDialogTest, SumsOverTheOpenItemsThatAreNotVoided) {
  // Balancing amount = bank + open deposits − open checks, and discrepancy = balancing amount −
  // book. In the second case only check 101 counts, because 102 and 6002 are voided and 103 and
  // 6001 are cleared. That gives 100 − 50 = 50, and 50 − 40 = 10.
  const SumsCase cases[] = {
      {"statement example",
       {{6001, ".Deposit-ATM", 100.0, true}, {101, "Acme Power", 50.0, false}},
       "500.00",
       550.0,
       Summary(500.0, 100.0, 50.0, 550.0, 550.0, 0.0)},
      {"voided open item and cleared items of each kind left out",
       {{101, "Acme Power", 50.0, false},
        {102, "Acme Power", 70.0, false, false, true},
        {103, "Acme Power", 80.0, false, true},
        {6001, ".Deposit-ATM", 90.0, true, true},
        {6002, ".Deposit-ATM", 60.0, true, false, true}},
       "100",
       40.0,
       Summary(100.0, 0.0, 50.0, 50.0, 40.0, 10.0)},
      {"no open items",
       {{101, "Acme Power", 8.0, false, true}},
       "12.34",
       12.34,
       Summary(12.34, 0.0, 0.0, 12.34, 12.34, 0.0)},
      {"a long balance read whole",
       {},
       "12345.67",
       12345.67,
       Summary(12345.67, 0.0, 0.0, 12345.67, 12345.67, 0.0)},
      {"an empty field balances a statement of 0.00",
       {},
       "",
       0.0,
       Summary(0.0, 0.0, 0.0, 0.0, 0.0, 0.0)},
  };
  for (const SumsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks data set is remade for each case, so each case starts with only a fresh control
    // record and its own items.
    std::filesystem::remove(dir_ / "Checks.IDT");
    ASSERT_EQ(CreateDataSet("Checks", ChecksLayout()), ISAM_OK);
    {
      StoreHandle h{};
      ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
      ASSERT_EQ(StoreRecord(h, ControlRecord::Fresh("03/07/91").record()), ISAM_OK);
      CloseAfterUse(h);
    }
    AddItems(c.items);
    // The book balance is set in state directly and is not derived from the items.
    state().account.balance = c.book;
    const plat::Hwnd d = OpenBalance();
    ASSERT_NE(d, 0u);
    Process(d, c.typed);
    const std::vector<std::string> screen = Screen();
    ASSERT_GE(screen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + 6), c.summary);
    Close(d);
  }
}

// A statement balance that is not one number is refused with a message and
// the focus on the field; nothing is drawn or printed, and the next balance
// that is a number is processed as usual.
TEST_F(BalancingDialogTest, ABalanceThatIsNotANumberIsRefused) {
  AddItems({{101, "Acme Power", 50.0, false}});
  state().account.balance = 1559.5;
  const std::string pdf = PdfPrinter();
  // Every bad entry is tried once with the summary displayed and once with it printed. The PDF is
  // removed before each try, so its absence proves that nothing was printed.
  for (const bool print : {false, true}) {
    for (const char* typed : {"1609,50", "12.5x", "abc"}) {
      SCOPED_TRACE(std::string(typed) + (print ? " printed" : " displayed"));
      std::filesystem::remove(pdf);
      const plat::Hwnd d = OpenBalance();
      if (print)
        Click(d, bl::kDisplay);
      const std::size_t before = Screen().size();
      Process(d, typed);
      EXPECT_EQ(Status(d), kBalanceNotNumeric);
      EXPECT_EQ(Focus(), bl::kBalance);
      // An unchanged line count on the main window shows that no summary was drawn.
      EXPECT_EQ(Screen().size(), before);
      EXPECT_FALSE(std::filesystem::exists(pdf));
      Close(d);
    }
  }
  const plat::Hwnd d = OpenBalance();
  // A refused entry leaves the window usable. The next numeric entry clears the status and gives
  // 1609.50 − 50 = 1559.50, which matches the book.
  Process(d, "1,5");
  Process(d, "1609.50");
  EXPECT_EQ(Status(d), "");
  const std::vector<std::string> screen = Screen();
  ASSERT_GE(screen.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + 6),
            Summary(1609.5, 0.0, 50.0, 1559.5, 1559.5, 0.0));
  Close(d);
}

// With Display checked, the six summary lines are drawn at x 1 on text rows 2 to 7, counting from
// zero, above the usual balance line.
TEST_F(BalancingDialogTest, SummaryStandsOnLines3To8UntilTheMainWindowRepaints) {
  AddItems({{6001, ".Deposit-ATM", 100.0, true}});
  const plat::Hwnd d = OpenBalance();
  EXPECT_TRUE(Checked(d, bl::kDisplay));
  EXPECT_EQ(Focus(), bl::kBalance);
  Process(d, "400");
  const auto runs = plat::test::text_runs(main_);
  ASSERT_EQ(runs.size(), 7u);  // the six lines, then the balance line below
  // The line height is taken from the distance between the first two runs, so the positions are
  // checked without a fixed font size.
  const int line_height = runs[1].y - runs[0].y;
  ASSERT_GT(line_height, 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(runs[i].x, 1);
    EXPECT_EQ(runs[i].y, (2 + i) * line_height) << runs[i].text;
  }
  EXPECT_EQ(runs[0].text, "Bank Balance =====>     400.00");
  EXPECT_EQ(runs[6].text.rfind("Balance:", 0), 0u);
  EXPECT_EQ(Focus(), bl::kBalance);
  // The window opens beside the summary, not over it.
  for (int i = 0; i < 6; ++i)
    EXPECT_LT(plat::get_window_rect(main_).left + runs[i].bounds.right,
              plat::get_window_rect(d).left);

  // Still there after the queue has run; gone once the main window repaints.
  Pump();
  EXPECT_EQ(Screen().size(), 7u);
  // Only a repaint of the main window clears the summary; a pass of the queue alone does not.
  plat::invalidate_rect(main_, nullptr, true);
  Pump();
  EXPECT_EQ(Screen().size(), 1u);

  // Closing the window takes a displayed summary off as well.
  Process(d, "400");
  EXPECT_EQ(Screen().size(), 7u);
  Close(d);
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:    500.00 Next check:  101 Next OLB:  501 (6001)"}));
}

// The third click leaves Display unchecked. Without a printer, Process still draws the summary on
// the screen, keeps Display unchecked and shows no message box.
TEST_F(BalancingDialogTest, DisplayIsToggledByTheProgramAndWithoutAPrinterTheSummaryShows) {
  NoPrinter();
  AddItems({{101, "Acme Power", 50.0, false}});
  const plat::Hwnd d = OpenBalance();
  Click(d, bl::kDisplay);
  EXPECT_FALSE(Checked(d, bl::kDisplay));
  Click(d, bl::kDisplay);
  EXPECT_TRUE(Checked(d, bl::kDisplay));
  Click(d, bl::kDisplay);
  Process(d, "550");
  EXPECT_FALSE(Checked(d, bl::kDisplay));
  const auto screen = Screen();
  ASSERT_EQ(screen.size(), 7u);
  EXPECT_EQ(screen[5], "Discrepancy ======>       0.00");
  EXPECT_TRUE(MessageBoxes().empty());
}

// OpenBalance returns 0, meaning no window, while the clearing window is open.
TEST_F(BalancingDialogTest, OnlyWhileTheClearingWindowIsClosed) {
  const plat::Hwnd c = OpenClearing();
  ASSERT_NE(c, 0u);
  EXPECT_EQ(OpenBalance(), 0u);
  Close(c);
  EXPECT_NE(OpenBalance(), 0u);
}

TEST_F(BalancingDialogTest, PrintedReportListsOpenItemsAndTheSummaryOnAPageOfItsOwn) {
  const std::string pdf = PdfPrinter();
  // 101 carries its own date and memo. 102 is voided, 103 is cleared, and 6001 is an open deposit.
  // Only 103 is left out of the printed list.
  AddItems({{101, "Acme Power", 50.0, false, false, false, false, "03/01/91", "Electric bill"},
            {102, "Acme Power", 70.0, false, false, true},
            {103, "Acme Power", 80.0, false, true},
            {6001, ".Deposit-ATM", 100.0, true}});
  state().account.balance = 550.0;
  const plat::Hwnd d = OpenBalance();
  Click(d, bl::kDisplay);
  const std::vector<std::string> screen_before = Screen();
  Process(d, "500.00");
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(Screen(), screen_before);  // nothing drawn on the main window
  const auto pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first = PrintedHeading(1);
  for (const char* line :
       {" 101 03/01/91 Acme Power 50.00 N-W Electric bill", " 102 03/07/91 Acme Power 70.00 N-W",
        "6001 03/07/91 .Deposit-ATM 100.00 N+D"})
    first.push_back(line);
  EXPECT_EQ(pages[0], first);
  // The voided 102 is listed but not summed.
  std::vector<std::string> second = PrintedHeading(2);
  // 500 + 100 − 50 = 550, which matches the book of 550, so the discrepancy is 0.
  for (const std::string& line : Summary(500.0, 100.0, 50.0, 550.0, 550.0, 0.0))
    second.push_back(Squeezed(line));
  EXPECT_EQ(pages[1], second);
}

TEST_F(BalancingDialogTest, NoOpenItemsPrintOnePageWithHeadingAndSummary) {
  const std::string pdf = PdfPrinter();
  AddItems({{101, "Acme Power", 50.0, false, true}});
  const plat::Hwnd d = OpenBalance();
  Click(d, bl::kDisplay);
  Process(d, "500");
  const auto pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // Three heading lines are followed by the six summary lines.
  ASSERT_EQ(pages[0].size(), 9u);
  EXPECT_EQ(std::vector<std::string>(pages[0].begin(), pages[0].begin() + 3), PrintedHeading(1));
  EXPECT_EQ(pages[0][8], "Discrepancy ======> 0.00");
}

// A printer named in the profile that cannot be set up, and an output file
// that cannot be written, are told; when the document could not even be
// started the summary shows on the screen instead.
TEST_F(BalancingDialogTest, PrintFailuresAreTold) {
  struct Case {
    const char* entry;
    const char* message;
    std::size_t screen_lines;  // the summary and the balance line
  };
  // In the first two cases the document cannot be started, so the summary falls back to the
  // screen: six lines plus the balance line. With /dev/full the document starts, so nothing is
  // drawn and only the balance line remains.
  const Case cases[] = {
      {"PDF,PDF,", "Print: No output file is given for the printer \"PDF\"", 7},
      {"PDF,PDF,/proc/no-such-dir/report.pdf",
       "Print: Cannot write the printed report to /proc/no-such-dir/report.pdf", 7},
      // The document starts, but its pages cannot be written out.
      {"PDF,PDF,/dev/full", "Print: Cannot write the printed report to /dev/full", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The log is cleared for each case, so exactly one message is expected per case.
    plat::test::clear_message_box_calls();
    plat::write_profile_string("windows", "device", c.entry);
    const plat::Hwnd d = OpenBalance();
    Click(d, bl::kDisplay);
    Process(d, "10");
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(Screen().size(), c.screen_lines);
    Close(d);
  }
}

// Pages of a device with room for two item lines: each full page starts
// the next item on a new page under its heading with the page number.
TEST_F(BalancingDialogTest, PageBreaksOnADeviceOfFewLines) {
  const std::string pdf = (dir_ / "few.pdf").string();
  AddItems({{101, "Acme Power", 1.0, false},
            {102, "Acme Power", 2.0, false},
            {103, "Acme Power", 3.0, false},
            {104, "Acme Power", 4.0, false},
            {105, "Acme Power", 5.0, false}});
  const plat::Hdc dc = plat::create_printer_dc("PDF", "PDF", pdf);
  ASSERT_NE(dc, 0u);
  ASSERT_GT(plat::start_doc(dc, "Balancing Report"), 0);
  ReportDevice device = PrinterReportDevice(dc);
  // The default page length is computed from the device's line height. Overriding it to 5 leaves
  // room for two items below the three heading lines.
  EXPECT_EQ(device.lines_per_page, 3300 / device.line_height - 8);
  device.lines_per_page = 5;  // heading lines 1 to 3, items on lines 4 and 5
  OpenItemWalk walk;
  ASSERT_EQ(walk.Open("Checks"), ISAM_OK);
  BalancingRun run(device, "03/07/91", 0.0);
  run.TakeOpenItems(walk);
  run.DrawSummary(0.0);
  plat::new_frame(dc);
  ASSERT_GT(plat::end_doc(dc), 0);
  plat::delete_dc(dc);
  const auto pages = PdfPages(pdf);
  // Five items at two per page fill three pages, 101–102, 103–104 and 105, and the summary takes a
  // fourth page.
  ASSERT_EQ(pages.size(), 4u);
  const std::vector<std::vector<int>> items = {{101, 102}, {103, 104}, {105}};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    ASSERT_GE(pages[p].size(), 3u);
    EXPECT_EQ(std::vector<std::string>(pages[p].begin(), pages[p].begin() + 3),
              PrintedHeading(static_cast<int>(p) + 1));
    if (p < items.size()) {
      ASSERT_EQ(pages[p].size(), 3 + items[p].size());
      for (std::size_t i = 0; i < items[p].size(); ++i)
        EXPECT_EQ(pages[p][3 + i].substr(0, 4), " " + std::to_string(items[p][i]));
    }
  }
  EXPECT_EQ(pages[3].size(), 9u);  // the summary under its own heading
  // Every item is open and none is voided, so the minus sum is 1 + 2 + 3 + 4 + 5 = 15.
  EXPECT_EQ(run.sums().outstanding_minus, 15.0);
}

TEST(BalancingLines, SummaryAndReportLinesKeepTheirColumns) {
  EXPECT_EQ(Summary(500.0, 100.0, 50.0, 550.0, 550.0, 0.0),
            (std::vector<std::string>{
                "Bank Balance =====>     500.00", " + Outstanding + =>     100.00",
                " - Outstanding - =>      50.00", " = Balancing Amt =>     550.00",
                "Checkbook Bal. ===>     550.00", "Discrepancy ======>       0.00"}));
  // A discrepancy that rounds to zero shows no minus sign; real ones do.
  EXPECT_EQ(FormatAmount(-0.004, 9), "     0.00");
  EXPECT_EQ(FormatAmount(-12.5, 9), "   -12.50");
  const auto heading = ReportHeadingLines("03/07/91", 2);
  EXPECT_EQ(heading[0],
            "Date: 03/07/91               Check Balancing Report                 Page:     2");
  EXPECT_EQ(heading[1], " No    Date   Payee                        Amount CCC Memo");
  EXPECT_EQ(heading[2], std::string(79, '_'));
  CheckRecord r = testing::RecordOf(
      {101, "Acme Power", 1234.5, false, false, true, false, "1/2/91", "Electric bill"});
  // The stored date is printed as it stands, padded to its column, and the whole line is padded
  // with trailing blanks to a fixed width.
  EXPECT_EQ(ReportItemLine(r),
            " 101 1/2/91   Acme Power                  1234.50 N-W Electric bill                 ");
}

TEST(BalancingLines, StatementBalanceIsReadWhole) {
  // Leading and trailing blanks and a sign are accepted, and an empty or all-blank entry reads as
  // 0. A comma, a trailing letter, a lone point, a second point or an inner blank makes the whole
  // entry unreadable.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12345.67", 12345.67},
      {"  123.4567", 123.4567},
      {" 5.25  ", 5.25},
      {"-20.5", -20.5},
      {"+3", 3.0},
      {"", 0.0},
      {"   ", 0.0},
      {"1609,50", std::nullopt},
      {"12.5x", std::nullopt},
      {".", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12 34", std::nullopt},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ReadStatementBalance(text), value) << text;
}

}  // namespace
}  // namespace vantrel
