/*
 * Parses the command line into Options, gives the help and version texts, and prepares the run's
 * surroundings: the default data directory, its creation and write check, and a default printer
 * entry. Parsing stops at the first unusable argument with Options::error set. Only after every
 * argument is read does it check that --account and --format come with --export and that an
 * account id is one character. PrepareDataDir also makes the data directory the current directory,
 * which the relative printer file name written by EnsureDefaultPrinter relies on.
 */
#include "shell/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/profile.h"

namespace vantrel {

namespace {

// The options that take a value, "--name VALUE" or "--name=VALUE".
std::string* ValueOption(Options& o, std::string_view name) {
  if (name == "--data-dir")
    return &o.data_dir;
  if (name == "--export")
    return &o.export_file;
  if (name == "--account")
    return &o.account_id;
  if (name == "--format")
    return &o.format;
  return nullptr;
}

// Reads one option at args[i] (moving i past its value); false with
// o.error set when it cannot be used.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  const std::string& a = args[i];
  // --help and --version only set flags and parsing goes on, so a bad argument later on the line
  // still sets error.
  if (a == "--help" || a == "-h") {
    o.help = true;
    return true;
  }
  if (a == "--version") {
    o.version = true;
    return true;
  }
  // For "--format=qif" the name is "--format" and the value "qif"; without '=' the position is
  // npos and the whole argument becomes the name.
  const std::size_t eq = a.find('=');
  const std::string name = a.substr(0, eq);
  // Only arguments starting with "--" can name a value option, so "-x" or a bare word is reported
  // as an unknown argument.
  std::string* value = a.starts_with("--") ? ValueOption(o, name) : nullptr;
  if (!value) {
    o.error = "unknown argument '" + a + "'";
    return false;
  }
  if (eq != std::string::npos)
    *value = a.substr(eq + 1);
  else if (i + 1 < args.size())
    *value = args[++i];
  if (value->empty()) {
    o.error = name + " needs " + (name == "--data-dir" ? "a directory" : "a value");
    return false;
  }
  return true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!ReadOption(args, i, o))
      return o;
  }
  // These checks run only after the whole line is read, so "--account 1 --export f" passes in
  // either order.
  if (o.export_file.empty() && (!o.account_id.empty() || !o.format.empty()))
    o.error = "--account and --format go with --export";
  else if (!o.account_id.empty() && o.account_id.size() != 1)
    o.error = "--account needs a one-character account id";
  return o;
}

std::string UsageText() {
  return "Usage: vantrel [--data-dir DIR]\n"
         "       vantrel [--data-dir DIR] --export FILE [--account ID] [--format csv|qif]\n"
         "\n"
         "Vantrel, a personal checkbook manager.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR  keep the accounts in DIR (created when missing); the\n"
         "                  default is $XDG_DATA_HOME/vantrel (~/.local/share/vantrel)\n"
         "  --export FILE   write the register of the working account to FILE and exit\n"
         "                  without opening a window\n"
         "  --account ID    with --export: the account with this one-character id\n"
         "  --format F      with --export: csv or qif; by default FILE's extension\n"
         "                  (.csv or .qif) decides\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Only one Vantrel runs on a data directory at a time; a second start on the\n"
         "same directory says so and exits with status 1. --export only reads the\n"
         "data sets and works while Vantrel runs.\n"
         "\n"
         "Export formats (text converted from Windows-1252 to UTF-8):\n"
         "  csv  RFC 4180, one header line: number, date (YYYY-MM-DD), payee, memo,\n"
         "       category, category_description, amount (deposits positive,\n"
         "       withdrawals negative), cleared, voided, tax_item (yes or no), kind\n"
         "       (check, deposit or withdrawal); voided items are included\n"
         "  qif  !Type:Bank with D date (MM/DD/YYYY), T amount, N number (checks and\n"
         "       online-banking payments), P payee, M memo, L category, C X when\n"
         "       cleared; voided items are left out\n"
         "Items numbered below 6000 are checks or online-banking payments, which\n"
         "share that range; both are exported as checks. Two-digit years 70-99 are\n"
         "taken as 1970-1999 and 00-69 as 2000-2069; a date that names no calendar\n"
         "day (such as 02/30/27) is written as it was typed.\n"
         "\n"
         "After a crash or a power loss, start Vantrel again: it checks the working\n"
         "account's data sets and offers to repair a damaged one, keeping a copy of\n"
         "the old files (BASE*.bak). See the README.\n"
         "\n"
         "Printing goes to the device entry of the [windows] section of\n"
         "$XDG_CONFIG_HOME/vantrel.ini (~/.config/vantrel.ini), \"name,driver,port\";\n"
         "a fresh install prints into vantrel-print.pdf in the data directory.\n";
}

std::string VersionText() {
  return std::string("vantrel ") + VANTREL_VERSION + "\n";
}

std::string DefaultDataDir() {
  // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls back to HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/')
    return std::string(xdg) + "/vantrel";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/vantrel";
}

std::string PrepareDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A directory that already exists sets no error here.
  fs::create_directories(dir, ec);
  if (ec)
    return "cannot create the data directory " + dir + ": " + ec.message();
  if (!fs::is_directory(dir, ec))
    return "the data directory " + dir + " is not a directory";
  // Writing a file is the only sure test: permissions, read-only mounts and
  // full disks all show up here.
  const std::string probe = dir + "/.vantrel-write-test";
  {
    std::ofstream out(probe);
    // The flush pushes the buffered byte to the file now, so a refused write shows up here rather
    // than when the stream closes.
    if (!(out << "x") || !out.flush()) {
      return "cannot write in the data directory " + dir + ": " + std::strerror(errno);
    }
  }
  // A probe that cannot be removed is not treated as an error; current_path below overwrites ec.
  fs::remove(probe, ec);
  // With this as the current directory, later relative file names, such as the printer file,
  // resolve inside the data directory.
  fs::current_path(dir, ec);
  if (ec)
    return "cannot use the data directory " + dir + ": " + ec.message();
  return {};
}

void EnsureDefaultPrinter() {
  // Any existing device entry, whatever its value, is kept.
  if (!plat::get_profile_string("windows", "device", "").empty())
    return;
  // A file name without a directory is found in the program's working
  // directory, the data directory of each run: every data directory prints
  // into its own file.
  plat::write_profile_string("windows", "device", "PDF,PDF,vantrel-print.pdf");
}

}  // namespace vantrel
