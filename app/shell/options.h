// The command line: --help, --version, --data-dir DIR and the export of a
// register (--export FILE [--account ID] [--format csv|qif]).
#pragma once

#include <string>
#include <vector>

namespace vantrel {

struct Options {
  bool help = false;
  bool version = false;
  std::string data_dir;     // empty: the default data directory
  std::string export_file;  // empty: run the program; else write the register here
  std::string account_id;   // --account: empty for the working account
  std::string format;       // --format as given; empty: from the file's extension
  std::string error;        // set when the command line cannot be used
};

// Reads the arguments after the program name.
Options ParseOptions(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

// $XDG_DATA_HOME/vantrel, or ~/.local/share/vantrel when it is not set.
std::string DefaultDataDir();

// Creates the data directory when missing, checks that files can be written
// in it and makes it the current directory. Returns an error text naming the
// directory and the cause, or an empty string on success.
std::string PrepareDataDir(const std::string& dir);

// The printer of a fresh install: the PDF file "vantrel-print.pdf" named
// relative to the data directory, so that each data directory a later run
// works in gets its own. Writes the profile's device entry only when there
// is none yet.
void EnsureDefaultPrinter();

}  // namespace vantrel
