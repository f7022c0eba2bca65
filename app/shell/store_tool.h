// Runs the store's command-line tool "quendex", installed beside this
// program, as a child process (an argument list, no shell).
#pragma once

#include <string>
#include <vector>

namespace vantrel {

struct ToolRun {
  int exit_code = -1;  // -1 when the tool could not be run or did not exit
  std::string output;  // what it wrote to standard output and error
};

// The tool's path: "quendex" in the directory of this program's executable.
std::string StoreToolPath();

// Runs the tool with `args` (after its name) and waits for it.
ToolRun RunStoreTool(const std::vector<std::string>& args);

}  // namespace vantrel
