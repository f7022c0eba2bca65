/*
 * Builds the ordered list of directories to search for installed files, and returns the first
 * regular file of a given name found there, or an empty string when none matches.
 */
#include "shell/install_paths.h"

#include <filesystem>

namespace vantrel {

std::vector<std::string> ResourceDirs() {
  std::vector<std::string> dirs;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec)
    dirs.push_back((exe.parent_path().parent_path() / "share" / "vantrel").string());
  dirs.push_back(VANTREL_SHARE_DIR);
  dirs.push_back(VANTREL_SOURCE_RESOURCES);
  return dirs;
}

std::string FindResourceFile(const std::string& name) {
  for (const std::string& dir : ResourceDirs()) {
    std::error_code ec;
    const auto path = std::filesystem::path(dir) / name;
    if (std::filesystem::is_regular_file(path, ec))
      return path.string();
  }
  return {};
}

std::string ProgramIconPath() {
  return FindResourceFile("vantrel.png");
}

}  // namespace vantrel
