// Printing the listing shown, read back from the printed files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/printer.h"
#include "inquiry/inquiry_resources.h"
#include "inquiry/listings.h"
#include "inquiry/print_listing.h"
#include "inquiry/retrieval.h"
#include "inquiry_fixture.h"
#include "platform/print.h"
#include "platform/profile.h"

namespace vantrel {
namespace {

using testing::Item;

// Runs the command through popen and collects everything it writes to standard output in 4096-byte
// reads until fread returns 0; if popen fails the result is empty, and the command's exit status
// is ignored.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
      out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Parts come from getline on the separator, so empty parts between two separators are kept, but
// nothing is added after a final separator.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep))
    out.push_back(part);
  return out;
}

class PrintTest : public testing::InquiryTest {
 protected:
  void SetUp() override {
    InquiryTest::SetUp();
    // Points the profile at the test's own directory, so UseDevice writes its device entry there
    // and every test starts with no printer set.
    plat::set_profile_file((dir_ / "profile.ini").string());
  }
  void UseDevice(const std::string& entry) {
    plat::write_profile_string("windows", "device", entry);
  }
  void AddNumbered(int n) {
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
      items.push_back({101 + i, "Acme", "01/02/91", 1.0 + i});
    AddItems(items);
  }
  // The printed text of each page, as pdftotext reads it, one string per line.
  std::vector<std::vector<std::string>> Pages(const std::string& pdf) {
    std::vector<std::vector<std::string>> pages;
    // With "-" as its output, pdftotext writes to standard output and ends each page with a form
    // feed, so splitting on '\f' gives one part per page; an empty last part is dropped below.
    for (const std::string& page : Split(Output("pdftotext -layout '" + pdf + "' -"), '\f')) {
      std::vector<std::string> lines;
      for (std::string line : Split(page, '\n')) {
        // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased and then skipped.
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
          lines.push_back(line);
      }
      if (!lines.empty())
        pages.push_back(lines);
    }
    return pages;
  }
};

// 60 lines on a device of 50 lines per page: 50 under the page 1 heading,
// 10 under the page 2 heading.
TEST_F(PrintTest, PagesBreakAfterTheLinesPerPage) {
  // The 59 items plus the balance line make the 60 lines asserted next.
  AddNumbered(59);
  Enter();
  Command(select_cmd::by_number);
  ASSERT_EQ(inquiry().line_count, 60);
  const std::string pdf = (dir_ / "pages.pdf").string();
  const plat::Hdc dc = plat::create_printer_dc("PDF", "PDF", pdf);
  ASSERT_NE(dc, 0u);
  InquiryState& s = inquiry();
  // PrintPages is called directly here, so the test sets the printing flag and the printer's line
  // height itself, then puts the screen's height back so the fixture's later drawing is unchanged.
  const int screen_height = s.line_height;
  s.printing = true;
  s.line_height = plat::get_text_metrics(dc).height;
  ASSERT_GT(plat::start_doc(dc, "pages"), 0);
  EXPECT_TRUE(PrintPages(dc, 50));
  ASSERT_GT(plat::end_doc(dc), 0);
  plat::delete_dc(dc);
  s.printing = false;
  s.line_height = screen_height;

  const auto pages = Pages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  // Three heading lines head each page: 3 + 50 on page 1 and 3 + 10 on page 2.
  ASSERT_EQ(pages[0].size(), 3u + 50u);
  ASSERT_EQ(pages[1].size(), 3u + 10u);
  EXPECT_NE(pages[0][0].find("Check Register"), std::string::npos);
  EXPECT_NE(pages[0][0].find("Page:    1"), std::string::npos) << pages[0][0];
  EXPECT_NE(pages[1][0].find("Page:    2"), std::string::npos) << pages[1][0];
  EXPECT_EQ(pages[0][1].substr(0, 5), "Numbr");
  EXPECT_EQ(pages[0][3].substr(0, 4), " 101");
  // Row 52 is the 50th item row (52 - 3 + 1), which holds number 150.
  EXPECT_EQ(pages[0][52].substr(0, 4), " 150");
  EXPECT_EQ(pages[1][3].substr(0, 4), " 151");
  // Row 12 of page 2 is its tenth and last listing line, the balance line.
  EXPECT_EQ(pages[1][12], "Balance =====>      0.00");
}

// The whole command on the default printer: every page's lines are whole
// on the paper, the job is named after the listing, and the screen's
// measures come back.
TEST_F(PrintTest, PrintsTheListingShownOnTheDefaultPrinter) {
  AddNumbered(120);
  const std::string pdf = (dir_ / "out.pdf").string();
  // The profile's device entry sends the default printer's output to the file pdf.
  UseDevice("PDF,PDF," + pdf);
  Enter();
  Command(select_cmd::by_date);
  const int screen_height = inquiry().line_height;
  Command(inq_cmd::print);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(inquiry().line_height, screen_height);
  EXPECT_FALSE(inquiry().printing);
  const auto pages = Pages(pdf);
  // 3300 / 50 - 14 = 52 lines per page: 121 lines on 3 pages.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size(), 3u + 52u);
  // Pages 1 and 2 take 52 lines each, 104 in all, which leaves 121 - 104 = 17 lines for page 3.
  EXPECT_EQ(pages[2].size(), 3u + 121u - 104u);
  EXPECT_EQ(pages[2].back(), "Balance =====>      0.00");
  for (const auto& page : pages) {
    for (const std::string& line : page)
      EXPECT_LE(line.size(), 88u) << line;
  }
  // pdfinfo prints the document's properties, where the job name shows up.
  EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("(by Date)"), std::string::npos);

  // A payee listing's job carries the last register listing's title.
  Command(select_cmd::payee_inquiry);
  Command(inq_cmd::print);
  EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("(by Date)"), std::string::npos);
  EXPECT_NE(Pages(pdf)[0][0].find("Payee Report"), std::string::npos);
}

// Every printed line of a PostScript printer, the headings too, starts
// with five blanks.
TEST_F(PrintTest, PostScriptLinesCarryTheirPrefix) {
  // Three items and the balance line make 4 listing lines, which with 3 heading lines gives the 7
  // counted at the end.
  AddNumbered(3);
  const std::string ps = (dir_ / "out.ps").string();
  UseDevice("PS,pscript," + ps);
  Enter();
  Command(select_cmd::by_number);
  Command(inq_cmd::print);
  std::ifstream in(ps);
  std::string line;
  int texts = 0;
  while (std::getline(in, line)) {
    // Only lines of the form "(...) T" count as printed text; every other line of the PostScript
    // file is skipped.
    if (line.size() > 2 && line.compare(line.size() - 2, 2, " T") == 0 && line[0] == '(') {
      ++texts;
      EXPECT_EQ(line.substr(0, 6), "(     ") << line;
    }
  }
  EXPECT_EQ(texts, 3 + 4);
}

TEST_F(PrintTest, NoPrinterPrintsNothingAndAnUnwritableFileIsTold) {
  AddNumbered(2);
  Enter();
  Command(select_cmd::by_number);
  // No device entry is set yet, so printing does nothing and shows no message.
  Command(inq_cmd::print);
  EXPECT_TRUE(MessageBoxes().empty());

  for (const char* driver : {"PDF", "PSCRIPT"}) {
    // Cleared for each driver, so each pass sees only its own message.
    plat::test::clear_message_box_calls();
    // The "missing" directory is never created, so the file cannot be opened for writing.
    const std::string file = (dir_ / "missing" / "out").string();
    UseDevice(std::string("P,") + driver + "," + file);
    Command(inq_cmd::print);
    EXPECT_EQ(MessageBoxes(),
              (std::vector<std::string>{"Print: Cannot write the printed report to " + file}))
        << driver;
    EXPECT_FALSE(inquiry().printing);
  }
  // The screen listing stays usable.
  EXPECT_EQ(Rows().front().substr(0, 4), " 101");
}

}  // namespace
}  // namespace vantrel
