// The register as other programs read it: CSV (RFC 4180, UTF-8, one header
// line) and QIF ("!Type:Bank"). Pure text formatting, no files and no store.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace vantrel {

enum class ExportFormat { csv, qif };

// "csv" or "qif" (any case); nullopt for anything else.
std::optional<ExportFormat> FormatByName(std::string_view name);
// The format a file name's extension names (".csv", ".qif", any case).
std::optional<ExportFormat> FormatByExtension(std::string_view file);

// A calendar day.
struct ItemDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The full year of a two-digit year: 70-99 are 1970-1999, 00-69 are
// 2000-2069.
int FullYear(int two_digit_year);
// The day a register date names ("MM/DD/YY" as typed, one or two digits
// each); nullopt when it names no day of the calendar (such as 02/30/91,
// which the entry rule lets through).
std::optional<ItemDay> ReadItemDate(std::string_view date);

// What an item is, as the export names it.
std::string_view ItemKind(const CheckRecord& item);

// The register of one account as it is exported: its items in number
// order (the ControlRecord left out) and the description of each category.
struct RegisterExport {
  std::vector<CheckRecord> items;
  std::map<char, std::string> categories;  // code -> description (Windows-1252)
};

// The whole CSV file: header line and one line per item, voided ones too.
std::string FormatCsv(const RegisterExport& reg);
// The whole QIF file: the type line and one entry per item not voided.
std::string FormatQif(const RegisterExport& reg);

}  // namespace vantrel
