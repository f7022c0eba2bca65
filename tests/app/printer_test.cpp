// The default printer from the profile's device entry.
#include "core/printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app_fixture.h"
#include "platform/print.h"
#include "platform/profile.h"

namespace vantrel {
namespace {

// An entry is split at commas into device, driver and port, with missing parts left empty and
// anything after the third dropped. A port of "none", in any case, becomes "LPT1:", while
// "nonesuch" is kept.
TEST(DeviceEntry, SplitsAtCommasAndMapsNone) {
  struct Case {
    const char* entry;
    const char* device;
    const char* driver;
    const char* port;
  } cases[] = {
      {"PDF,PDF,/tmp/out.pdf", "PDF", "PDF", "/tmp/out.pdf"},
      {"Laser,HPPCL,LPT2:", "Laser", "HPPCL", "LPT2:"},
      {"Laser,HPPCL,none", "Laser", "HPPCL", "LPT1:"},
      {"Laser,HPPCL,NoNe", "Laser", "HPPCL", "LPT1:"},
      {"Laser,HPPCL,nonesuch", "Laser", "HPPCL", "nonesuch"},
      {"office,QUEUE,", "office", "QUEUE", ""},
      {"office", "office", "", ""},
      {",QUEUE", "", "QUEUE", ""},
      {"a,b,c,d", "a", "b", "c"},
  };
  for (const Case& c : cases) {
    const PrinterDevice p = ParseDeviceEntry(c.entry);
    EXPECT_EQ(p.device, c.device) << c.entry;
    EXPECT_EQ(p.driver, c.driver) << c.entry;
    EXPECT_EQ(p.port, c.port) << c.entry;
  }
}

// Only a driver of exactly "PSCRIPT", in any case, is PostScript, and only it or "PDF" writes a
// file, so "PSCRIPT2" is neither.
TEST(DeviceEntry, DriverKinds) {
  struct Case {
    const char* driver;
    bool postscript, file;
  } cases[] = {
      {"PSCRIPT", true, true}, {"pscript", true, true}, {"PDF", false, true},
      {"pdf", false, true},    {"QUEUE", false, false}, {"PSCRIPT2", false, false},
  };
  for (const Case& c : cases) {
    const PrinterDevice p{"x", c.driver, "/tmp/f"};
    EXPECT_EQ(p.postscript(), c.postscript) << c.driver;
    EXPECT_EQ(p.writes_file(), c.file) << c.driver;
  }
}

// Points the profile at a file in the test directory, so each test starts without a device entry.
class DefaultPrinterTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    plat::set_profile_file((dir_ / "profile.ini").string());
  }
};

TEST_F(DefaultPrinterTest, NoEntryMeansNoPrinter) {
  const Printer p = OpenDefaultPrinter();
  // With no device entry there is neither a named printer nor a device context.
  EXPECT_FALSE(p.named);
  EXPECT_EQ(p.dc, 0u);
}

TEST_F(DefaultPrinterTest, PdfEntryPrintsIntoItsFile) {
  const std::string file = (dir_ / "out.pdf").string();
  // The lower-case driver name still selects PDF output into the file given as the port.
  plat::write_profile_string("windows", "device", "PDF,pdf," + file);
  Printer p = OpenDefaultPrinter();
  ASSERT_TRUE(p.named);
  ASSERT_NE(p.dc, 0u);
  ASSERT_GT(plat::start_doc(p.dc, "Report"), 0);
  EXPECT_GT(plat::end_doc(p.dc), 0);
  ClosePrinter(p);
  // ClosePrinter clears the device context, and the finished document leaves a non-empty file.
  EXPECT_EQ(p.dc, 0u);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

// A file that cannot be created is told, naming it, instead of failing silently.
TEST_F(DefaultPrinterTest, UnwritableFilesAreNamedInTheFailure) {
  // The file sits in a directory that does not exist, so it cannot be created.
  for (const char* driver : {"PDF", "PSCRIPT"}) {
    const std::string file = (dir_ / "no-such-dir" / "out").string();
    plat::write_profile_string("windows", "device", std::string("P,") + driver + "," + file);
    Printer p = OpenDefaultPrinter();
    ASSERT_TRUE(p.named) << driver;
    // A missing device context and a failed start_doc both count as not started.
    const bool started = p.dc && plat::start_doc(p.dc, "Report") > 0;
    EXPECT_FALSE(started) << driver;
    ClosePrinter(p);
    EXPECT_EQ(PrintFailureText(p.device), "Cannot write the printed report to " + file);
  }
  // An empty port gives its own message naming the printer, and a driver that writes no file gets
  // a plain "cannot print" text.
  EXPECT_EQ(PrintFailureText(ParseDeviceEntry("P,PDF,")),
            "No output file is given for the printer \"P\"");
  EXPECT_EQ(PrintFailureText(ParseDeviceEntry("office,QUEUE,")),
            "Cannot print on the printer \"office\"");
}

}  // namespace
}  // namespace vantrel
