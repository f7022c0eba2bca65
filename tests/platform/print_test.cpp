// Printer DCs: a two-page document to PDF and to PostScript, read back with
// the poppler and Ghostscript tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <string>

#include "platform/drawing.h"
#include "platform/print.h"

namespace {

// Reads the command's whole standard output in 4 KB chunks. Returns an empty string if popen
// fails, and ignores the exit status.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
    out.append(buf.data(), n);
  pclose(p);
  return out;
}

// Prints two pages the way a report does: heading and lines per page.
void print_two_pages(plat::Hdc dc) {
  plat::Size page;
  // Both drivers report a page of 2550 by 3300 before the document starts.
  ASSERT_GT(plat::printer_physical_page_size(dc, page), 0);
  EXPECT_EQ(page, (plat::Size{2550, 3300}));
  // The font's line height places the second line three lines below the heading.
  int line = plat::get_text_metrics(dc).height;
  ASSERT_GT(line, 0);
  ASSERT_GT(plat::start_doc(dc, "(by Number)"), 0);
  for (int p = 1; p <= 2; ++p) {
    plat::text_out(dc, 1, 1, "Date: 12/31/99 Check Register Page: " + std::to_string(p));
    // The accented letter is written as a single byte and is expected back as UTF-8 at the check
    // in the test. Parentheses, a backslash and a percent sign are special in PostScript and PDF
    // strings, so they test escaping.
    plat::text_out(dc, 1, 3 * line, "Caf\xE9 (paid) \\ 100% " + std::to_string(p));
    // Each new_frame ends one page, so the loop yields exactly two pages.
    ASSERT_GT(plat::new_frame(dc), 0);
  }
  ASSERT_GT(plat::end_doc(dc), 0);
  EXPECT_EQ(plat::printer_page_count(dc), 2);
}

struct Driver {
  const char* driver;
  const char* file;
  // Printf-style template with one %s that takes the output path.
  const char* to_text;  // command reading the file back as text
};

TEST(Printing, TwoPageDocumentReadsBack) {
  QTemporaryDir dir;
  const Driver drivers[] = {
      {"PDF", "out.pdf", "pdftotext -layout %s -"},
      {"pscript", "out.ps",
       "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- %s 2>/dev/null"},
  };
  for (const Driver& d : drivers) {
    SCOPED_TRACE(d.driver);
    std::string path = dir.filePath(d.file).toStdString();
    plat::Hdc dc = plat::create_printer_dc(d.driver, "Test printer", path);
    ASSERT_NE(dc, 0u);
    print_two_pages(dc);
    EXPECT_TRUE(plat::delete_dc(dc));
    char cmd[1024];
    // Fills the %s with the path; a path too long for the 1024-byte buffer would be cut short.
    std::snprintf(cmd, sizeof cmd, d.to_text, path.c_str());
    std::string text = run(cmd);
    size_t p1 = text.find("Page: 1");
    size_t p2 = text.find("Page: 2");
    ASSERT_NE(p1, std::string::npos) << text;
    ASSERT_NE(p2, std::string::npos) << text;
    // Page 1 must read back before page 2.
    EXPECT_LT(p1, p2);
    EXPECT_NE(text.find("Caf\xC3\xA9 (paid) \\ 100% 2"), std::string::npos) << text;
    if (std::string(d.driver) == "PDF") {
      // Only PDF gets a page count check, through pdfinfo's "Pages:" line.
      EXPECT_NE(run("pdfinfo " + path).find("Pages:           2"), std::string::npos);
    }
  }
}

// Only one document may be open per DC. Deleting the DC with a page still open ends that page and
// the document, leaving a one-page PDF.
TEST(Printing, DocumentEndsItsOpenPageAndDeleteEndsAnOpenDocument) {
  QTemporaryDir dir;
  std::string path = dir.filePath("open.pdf").toStdString();
  plat::Hdc dc = plat::create_printer_dc("PDF", "", path);
  ASSERT_GT(plat::start_doc(dc, "x"), 0);
  EXPECT_LT(plat::start_doc(dc, "again"), 0);  // one document at a time
  plat::text_out(dc, 1, 1, "only page");
  ASSERT_TRUE(plat::delete_dc(dc));
  EXPECT_NE(run("pdfinfo " + path).find("Pages:           1"), std::string::npos);
}

TEST(Printing, UnusableDevicesAreRefused) {
  struct Case {
    const char* driver;
    const char* device;
    const char* port;
  };
  // File drivers with an empty port have nowhere to write, and a queue that does not exist is
  // refused at creation.
  const Case cases[] = {
      {"PDF", "x", ""}, {"PSCRIPT", "x", ""}, {"QUEUE", "no-such-queue-anywhere", "LPT1:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    EXPECT_EQ(plat::create_printer_dc(c.driver, c.device, c.port), 0u);
  }
  // An unwritable path still yields a DC; the failure shows first at start_doc, and every later
  // call on it fails too.
  plat::Hdc dc = plat::create_printer_dc("PDF", "x", "/nonexistent-dir/out.pdf");
  ASSERT_NE(dc, 0u);
  EXPECT_LT(plat::start_doc(dc, "x"), 0);  // the file cannot be created
  EXPECT_FALSE(plat::text_out(dc, 1, 1, "lost"));
  EXPECT_LT(plat::end_doc(dc), 0);
  plat::delete_dc(dc);
  plat::Size s;
  // A null DC reports a negative result.
  EXPECT_LT(plat::printer_physical_page_size(0, s), 0);
}

// A file that opens but cannot take the document (a full disk) fails the
// end of the document, for each file driver.
TEST(Printing, OutputThatCannotBeWrittenFailsTheEndOfTheDocument) {
  for (const char* driver : {"PDF", "PSCRIPT"}) {
    SCOPED_TRACE(driver);
    // /dev/full opens but fails every write, so the error surfaces only when end_doc writes the
    // document.
    plat::Hdc dc = plat::create_printer_dc(driver, "x", "/dev/full");
    ASSERT_NE(dc, 0u);
    ASSERT_GT(plat::start_doc(dc, "x"), 0);
    plat::text_out(dc, 1, 1, "no room");
    plat::new_frame(dc);
    EXPECT_LT(plat::end_doc(dc), 0);
    plat::delete_dc(dc);
  }
}

}  // namespace
