// The command line, the data directory and the default printer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "core/printer.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "shell/options.h"

namespace vantrel {
namespace {

// Each case gives the arguments after the program name, the expected help and version flags and
// data directory, and whether any error text is expected.
TEST(Options, CommandLines) {
  // The rows show that --data-dir takes its value either as the next argument or after "=". An
  // empty or missing value is refused both ways, as are an unknown option and a bare argument.
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    const char* data_dir;
    bool error;
  } cases[] = {
      {{}, false, false, "", false},
      {{"--help"}, true, false, "", false},
      {{"-h"}, true, false, "", false},
      {{"--version"}, false, true, "", false},
      {{"--data-dir", "/tmp/x"}, false, false, "/tmp/x", false},
      {{"--data-dir=/tmp/y"}, false, false, "/tmp/y", false},
      {{"--data-dir"}, false, false, "", true},
      {{"--data-dir="}, false, false, "", true},
      {{"--data-dir", ""}, false, false, "", true},
      {{"--colour"}, false, false, "", true},
      {{"stray"}, false, false, "", true},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    const std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.help, c.help) << name;
    EXPECT_EQ(o.version, c.version) << name;
    EXPECT_EQ(!o.error.empty(), c.error) << name;
    // The data directory is compared only for accepted lines, since a refused line promises
    // nothing about it.
    if (!c.error) {
      EXPECT_EQ(o.data_dir, c.data_dir) << name;
    }
  }
  EXPECT_NE(UsageText().find("--data-dir DIR"), std::string::npos);
  // The version text is the program name, VANTREL_VERSION and a newline, with nothing else.
  EXPECT_EQ(VersionText(), std::string("vantrel ") + VANTREL_VERSION + "\n");
}

// Here `error` is a fragment the error text must contain, or "" when the line is accepted. Options
// may come in any order, the account id must be a single character, and --account or --format
// without --export is refused.
TEST(Options, ExportCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* file;
    const char* account;
    const char* format;
    const char* error;  // part of the error text, or "" when accepted
  } cases[] = {
      {{"--export", "r.csv"}, "r.csv", "", "", ""},
      {{"--export=r.qif", "--account", "1"}, "r.qif", "1", "", ""},
      {{"--account=2", "--format", "qif", "--export", "x"}, "x", "2", "qif", ""},
      {{"--export"}, "", "", "", "--export needs a value"},
      {{"--export="}, "", "", "", "--export needs a value"},
      {{"--export", "r.csv", "--account", "12"}, "", "", "", "one-character account id"},
      {{"--account", "1"}, "", "", "", "go with --export"},
      {{"--format", "csv"}, "", "", "", "go with --export"},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    const std::string name = ::testing::PrintToString(c.args);
    // A non-empty fragment marks a refused line: only the error text is checked and the fields are
    // skipped.
    if (*c.error) {
      EXPECT_NE(o.error.find(c.error), std::string::npos) << name << ": " << o.error;
      continue;
    }
    EXPECT_EQ(o.error, "") << name;
    EXPECT_EQ(o.export_file, c.file) << name;
    EXPECT_EQ(o.account_id, c.account) << name;
    EXPECT_EQ(o.format, c.format) << name;
  }
  // The century rule of two-digit years is stated where users look.
  EXPECT_NE(UsageText().find("00-69 as 2000-2069"), std::string::npos);
}

// The earlier value of XDG_DATA_HOME is read first and written back at the end, so later tests see
// it again.
TEST(Options, DefaultDataDirFollowsXdg) {
  const std::string saved = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DefaultDataDir(), "/srv/data/vantrel");
  // A relative value is not a valid XDG directory and is ignored.
  setenv("XDG_DATA_HOME", "relative", 1);
  // A relative value falls back to the home-based ".local/share/vantrel" directory, so only that
  // part of the path is checked.
  EXPECT_NE(DefaultDataDir().find("/.local/share/vantrel"), std::string::npos);
  setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

class DataDirPrepareTest : public testing::DataDirTest {};

// PrepareDataDir creates both missing levels, makes the new directory current and returns "" on
// success. The empty-directory check shows that no file is left behind by its check that the
// directory can be written.
TEST_F(DataDirPrepareTest, CreatesAndEntersTheDirectory) {
  const std::string dir = (dir_ / "a" / "b").string();
  EXPECT_EQ(PrepareDataDir(dir), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // the write probe is gone
}

// Each refusal must name the directory, and the current directory must stay dir_, so a failed call
// never leaves the process somewhere else.
TEST_F(DataDirPrepareTest, UnusableDirectoriesAreRefusedWithTheirName) {
  std::ofstream(dir_ / "plain-file") << "x";
  const std::string cases[] = {
      (dir_ / "plain-file").string(),          // a file, not a directory
      (dir_ / "plain-file" / "sub").string(),  // below a file
      "/proc/vantrel-cannot-be-here",          // cannot be created
  };
  for (const std::string& dir : cases) {
    const std::string error = PrepareDataDir(dir);
    EXPECT_NE(error.find(dir), std::string::npos) << dir << ": " << error;
    EXPECT_EQ(std::filesystem::current_path(), dir_) << dir;
  }
}

// The profile is pointed at a file in the test directory, so the entry EnsureDefaultPrinter writes
// goes nowhere else.
TEST_F(DataDirPrepareTest, FreshProfilePrintsIntoTheDataDirectoryOfEachRun) {
  plat::set_profile_file((dir_ / "profile.ini").string());
  EnsureDefaultPrinter();
  // The default entry has a bare file name, which is why each run's print lands in whichever
  // directory PrepareDataDir made current.
  EXPECT_EQ(plat::get_profile_string("windows", "device", ""), "PDF,PDF,vantrel-print.pdf");
  // A first run on data directory a, a later one on b with the same
  // profile: each prints into its own directory.
  for (const char* run : {"a", "b"}) {
    ASSERT_EQ(PrepareDataDir((dir_ / run).string()), "") << run;
    EnsureDefaultPrinter();
    Printer p = OpenDefaultPrinter();
    ASSERT_NE(p.dc, 0u) << run;
    ASSERT_GT(plat::start_doc(p.dc, "Report"), 0) << run;
    EXPECT_GT(plat::end_doc(p.dc), 0) << run;
    ClosePrinter(p);
    EXPECT_TRUE(std::filesystem::exists(dir_ / run / "vantrel-print.pdf")) << run;
    // A failure names the file in the directory of the run.
    EXPECT_EQ(PrintFailureText(p.device),
              "Cannot write the printed report to " + (dir_ / run / "vantrel-print.pdf").string());
  }
  // The entry is written once and left as it is across both runs.
  EXPECT_EQ(plat::get_profile_string("windows", "device", ""), "PDF,PDF,vantrel-print.pdf");
  // A printer the user named is kept.
  plat::write_profile_string("windows", "device", "office,QUEUE,");
  EnsureDefaultPrinter();
  EXPECT_EQ(plat::get_profile_string("windows", "device", ""), "office,QUEUE,");
  // The profile file is pointed back at "vantrel.ini" so tests that follow do not read this one.
  plat::set_profile_file("vantrel.ini");
}

}  // namespace
}  // namespace vantrel
