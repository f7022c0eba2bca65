#include "export/export_formats.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/text.h"

namespace vantrel {
namespace {

// Item numbers below this are checks or online-banking payments: both take
// numbers from the same range, so the register cannot tell them apart.
constexpr int kFirstCounterNumber = 6000;

bool IsCheck(const CheckRecord& item) {
  return item.credit == 0 && item.item_no < kFirstCounterNumber;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string Utf8(std::string_view cp1252) {
  // Plain ASCII, the common case, is the same in both.
  for (char c : cp1252) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return plat::utf8_from_cp1252(cp1252);
  }
  return std::string(cp1252);
}

// The signed amount with two decimals and a point, whatever the locale:
// deposits positive, withdrawals negative.
std::string SignedAmount(const CheckRecord& item) {
  const double value = item.credit != 0 || item.amount == 0.0 ? item.amount : -item.amount;
  char buf[64];
  const auto done = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  return std::string(buf, done.ptr);
}

std::string IsoDate(const ItemDay& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string QifDate(const ItemDay& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
  return buf;
}

// The item's day in the given form; a date that names no day is given as
// it was typed.
std::string ExportDate(const CheckRecord& item, std::string (*form)(const ItemDay&)) {
  const std::optional<ItemDay> day = ReadItemDate(item.date.view());
  return day ? form(*day) : Utf8(item.date.view());
}

std::string_view Description(const RegisterExport& reg, char code) {
  const auto found = reg.categories.find(code);
  return found == reg.categories.end() ? std::string_view() : std::string_view(found->second);
}

// One CSV field: quoted (with inner quotes doubled) when it holds a comma, a
// quote or a line break.
void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
}

const char* YesNo(std::int16_t flag) {
  return flag != 0 ? "yes" : "no";
}

// A QIF line holds one value; a line break inside a text would start a
// field of its own, so control characters become blanks.
std::string QifText(std::string_view cp1252) {
  std::string text = Utf8(cp1252);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  }
  return text;
}

void AppendQifLine(std::string& out, char code, std::string_view value) {
  out += code;
  out += value;
  out += '\n';
}

}  // namespace

std::optional<ExportFormat> FormatByName(std::string_view name) {
  if (EqualsIgnoringCase(name, "csv"))
    return ExportFormat::csv;
  if (EqualsIgnoringCase(name, "qif"))
    return ExportFormat::qif;
  return std::nullopt;
}

std::optional<ExportFormat> FormatByExtension(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  const std::size_t slash = file.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  return FormatByName(file.substr(dot + 1));
}

int FullYear(int two_digit_year) {
  return two_digit_year >= 70 ? 1900 + two_digit_year : 2000 + two_digit_year;
}

std::optional<ItemDay> ReadItemDate(std::string_view date) {
  // Read the way the entry rule reads a typed date.
  const std::string text(date);
  int month = 0, day = 0, year = 0;
  if (std::sscanf(text.c_str(), "%2d/%2d/%2d", &month, &day, &year) != 3 || year < 0 || month < 1 ||
      day < 1)
    return std::nullopt;
  const ItemDay result{FullYear(year), month, day};
  const std::chrono::year_month_day ymd{std::chrono::year(result.year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok())
    return std::nullopt;
  return result;
}

std::string_view ItemKind(const CheckRecord& item) {
  if (item.credit != 0)
    return "deposit";
  return IsCheck(item) ? "check" : "withdrawal";
}

std::string FormatCsv(const RegisterExport& reg) {
  std::string out =
      "number,date,payee,memo,category,category_description,amount,cleared,voided,tax_item,"
      "kind\r\n";
  out.reserve(out.size() + reg.items.size() * 120);
  for (const CheckRecord& item : reg.items) {
    out += std::to_string(item.item_no);
    out += ',';
    out += ExportDate(item, IsoDate);
    out += ',';
    AppendCsvField(out, Utf8(item.payee.view()));
    out += ',';
    AppendCsvField(out, Utf8(item.memo.view()));
    out += ',';
    AppendCsvField(out, Utf8(std::string_view(&item.category, item.category != 0 ? 1 : 0)));
    out += ',';
    AppendCsvField(out, Utf8(Description(reg, item.category)));
    out += ',';
    out += SignedAmount(item);
    out += ',';
    out += YesNo(item.cleared);
    out += ',';
    out += YesNo(item.voided);
    out += ',';
    out += YesNo(item.tax_item);
    out += ',';
    out += ItemKind(item);
    out += "\r\n";
  }
  return out;
}

std::string FormatQif(const RegisterExport& reg) {
  std::string out = "!Type:Bank\n";
  out.reserve(out.size() + reg.items.size() * 100);
  for (const CheckRecord& item : reg.items) {
    if (item.voided != 0)
      continue;
    AppendQifLine(out, 'D', ExportDate(item, QifDate));
    AppendQifLine(out, 'T', SignedAmount(item));
    if (IsCheck(item))
      AppendQifLine(out, 'N', std::to_string(item.item_no));
    if (!item.payee.empty())
      AppendQifLine(out, 'P', QifText(item.payee.view()));
    if (!item.memo.empty())
      AppendQifLine(out, 'M', QifText(item.memo.view()));
    const std::string_view description = Description(reg, item.category);
    if (!description.empty())
      AppendQifLine(out, 'L', QifText(description));
    if (item.cleared != 0)
      AppendQifLine(out, 'C', "X");
    out += "^\n";
  }
  return out;
}

}  // namespace vantrel
