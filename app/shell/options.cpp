#include "shell/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/profile.h"

namespace vantrel {

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        o.error = "--data-dir needs a directory";
        return o;
      }
      o.data_dir = args[++i];
    } else if (a.starts_with("--data-dir=")) {
      o.data_dir = a.substr(11);
      if (o.data_dir.empty()) {
        o.error = "--data-dir needs a directory";
        return o;
      }
    } else {
      o.error = "unknown argument '" + a + "'";
      return o;
    }
  }
  return o;
}

std::string UsageText() {
  return "Usage: vantrel [--data-dir DIR]\n"
         "\n"
         "Vantrel, a personal checkbook manager.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR  keep the accounts in DIR (created when missing); the\n"
         "                  default is $XDG_DATA_HOME/vantrel (~/.local/share/vantrel)\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Printing goes to the device entry of the [windows] section of\n"
         "$XDG_CONFIG_HOME/vantrel.ini (~/.config/vantrel.ini), \"name,driver,port\";\n"
         "a fresh install prints into vantrel-print.pdf in the data directory.\n";
}

std::string VersionText() {
  return std::string("vantrel ") + VANTREL_VERSION + "\n";
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/')
    return std::string(xdg) + "/vantrel";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/vantrel";
}

std::string PrepareDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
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
    if (!(out << "x") || !out.flush()) {
      return "cannot write in the data directory " + dir + ": " + std::strerror(errno);
    }
  }
  fs::remove(probe, ec);
  fs::current_path(dir, ec);
  if (ec)
    return "cannot use the data directory " + dir + ": " + ec.message();
  return {};
}

void EnsureDefaultPrinter(const std::string& data_dir) {
  if (!plat::get_profile_string("windows", "device", "").empty())
    return;
  std::error_code ec;
  auto file = std::filesystem::path(data_dir) / "vantrel-print.pdf";
  const auto absolute = std::filesystem::absolute(file, ec);
  if (!ec)
    file = absolute;
  plat::write_profile_string("windows", "device", "PDF,PDF," + file.lexically_normal().string());
}

}  // namespace vantrel
