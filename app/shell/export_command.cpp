/*
 * Turns the parsed options into an export request and hands it to RunExport, whose status becomes
 * the exit status. A format it cannot settle ends the run with status 2 before any data is read.
 */
#include "shell/export_command.h"

#include <cstdio>
#include <optional>

#include "export/register_export.h"

namespace vantrel {

int ExportFromCommandLine(const Options& options, const std::string& data_dir) {
  // An explicit --format wins, and the extension decides only when it is empty, so "out.txt
  // --format csv" is asked for as CSV.
  const std::optional<ExportFormat> format = options.format.empty()
                                                 ? FormatByExtension(options.export_file)
                                                 : FormatByName(options.format);
  if (!format) {
    const std::string problem =
        options.format.empty() ? "cannot tell the format from the name " + options.export_file +
                                     "; name it .csv or .qif, or give --format csv or --format qif"
                               : "unknown export format '" + options.format + "'; use csv or qif";
    std::fprintf(stderr, "vantrel: %s\nTry 'vantrel --help'.\n", problem.c_str());
    return 2;
  }
  ExportRequest request;
  request.data_dir = data_dir;
  if (!options.account_id.empty())
    request.account_id = options.account_id;
  request.file = options.export_file;
  request.format = *format;
  return RunExport(request);
}

}  // namespace vantrel
