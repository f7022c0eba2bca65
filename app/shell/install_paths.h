// Where the program finds its installed files (help file, icon): beside the
// executable's share directory, in the share directory it was built for, or
// in the source tree for a build that is not installed.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The directories searched, in order.
std::vector<std::string> ResourceDirs();
// The first existing file of that name in ResourceDirs(); empty when none.
std::string FindResourceFile(const std::string& name);
std::string ProgramIconPath();

}  // namespace vantrel
