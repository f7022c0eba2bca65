// Vantrel: reads the command line, prepares the data directory and runs the
// program's frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/rebuild_checks.h"
#include "platform/help.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "shell/crash_check.h"
#include "shell/data_dir_lock.h"
#include "shell/export_command.h"
#include "shell/install_paths.h"
#include "shell/main_window.h"
#include "shell/options.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  using namespace vantrel;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Options options = ParseOptions(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "vantrel: %s\nTry 'vantrel --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  // Made absolute before it becomes the current directory, so the paths kept
  // in the profile stay right.
  std::error_code ec;
  const std::string given = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
  const auto absolute = std::filesystem::absolute(given, ec);
  const std::string dir = ec ? given : absolute.lexically_normal().string();
  // The export only reads the data directory: it neither prepares nor locks it.
  if (!options.export_file.empty())
    return ExportFromCommandLine(options, dir);
  const std::string error = PrepareDataDir(dir);
  if (!error.empty()) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return 1;
  }
  plat::set_profile_file("vantrel.ini");
  plat::set_help_search_path(ResourceDirs());
  // Timing runs ask the program to end once the balance line is first shown.
  const char* quit = std::getenv("VANTREL_QUIT_AFTER_FIRST_PAINT");
  const RunMode mode = (quit && *quit == '1') ? RunMode::quit_after_balance_line : RunMode::normal;
  plat::initialize(argc, argv);
  // One program per data directory: a second one writes nothing and ends.
  DataDirLock lock = LockDataDir(dir);
  if (!lock.taken())
    return 1;
  // A rebuild of a data set that a crash interrupted is finished or undone
  // first, so that what follows sees whole data sets.
  if (!RecoverInterruptedRebuild(0))
    return 1;
  if (lock.unclean_end() && !CheckDataAfterUncleanEnd())
    return 1;
  EnsureDefaultPrinter();
  const int code = RunProgram(plat::Show::normal, mode);
  lock.EndCleanly();
  return code;
}
