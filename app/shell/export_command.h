// vantrel --export FILE [--account ID] [--format csv|qif]: turns the command
// line into an export request (export/register_export.h) and runs it.
#pragma once

#include <string>

#include "shell/options.h"

namespace vantrel {

// The export that the command line asks for, on the data directory
// `data_dir` (absolute): its account (account "0", the working account at
// start-up, when none is given) and its format (--format, else the file's
// extension). Reports a command line it cannot use on standard error.
// Returns the exit status: 0 on success, 1 on failure, 2 for a bad format.
int ExportFromCommandLine(const Options& options, const std::string& data_dir);

}  // namespace vantrel
