// vantrel --export: writes the register of one account to a CSV or QIF file
// and ends. It only reads the data sets (through the store), takes no lock
// and leaves no partial output file behind, so it can run while the program
// works on the same data directory.
#pragma once

#include <string>
#include <string_view>

#include "export/export_formats.h"

namespace vantrel {

struct ExportRequest {
  std::string data_dir;          // the data directory, absolute
  std::string account_id = "0";  // the account whose register is written
  std::string file;              // the output file
  ExportFormat format = ExportFormat::csv;
};

// Reads the register and categories of account `account_id` of the data
// directory. Returns an error text naming the account or data set, or an
// empty string on success.
std::string ReadRegister(const std::string& data_dir, std::string_view account_id,
                         RegisterExport& out);

// Replaces `path` with `bytes`: written to a temporary file beside it and
// renamed over it, so a failure leaves the old file (or none). Returns an
// error text naming the file, or an empty string on success.
std::string ReplaceFile(const std::string& path, std::string_view bytes);

// The whole export: reads, formats and writes; reports a failure on
// standard error. Returns the exit status (0 on success, 1 on failure).
int RunExport(const ExportRequest& request);

}  // namespace vantrel
