/*
 * Formats the balancing texts and computes the sums. Items are added to BalanceSums one by one,
 * and Finish derives the balancing amount and discrepancy. SummaryLines and the report line
 * builders use FormatAmount, so every amount has two decimals and a "." point.
 */
#include "balancing/report_lines.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantrel {
namespace {

constexpr const char* kSummaryLabels[6] = {
    "Bank Balance =====>", " + Outstanding + =>", " - Outstanding - =>",
    " = Balancing Amt =>", "Checkbook Bal. ===>", "Discrepancy ======>",
};

// Pads on the left only; a text longer than width is kept whole, never cut.
std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

void BalanceSums::Add(const CheckRecord& item) {
  // A voided item adds nothing to either side; any nonzero credit counts as a credit.
  if (item.voided != 0)
    return;
  if (item.credit != 0)
    outstanding_plus += item.amount;
  else
    outstanding_minus += item.amount;
}

void BalanceSums::Finish(double checkbook_balance) {
  // Bank 1000.00, credits 200.00 and debits 350.00 give 850.00; against a checkbook balance of
  // 900.00 the discrepancy is -50.00.
  balancing_amount = (outstanding_plus - outstanding_minus) + bank_balance;
  discrepancy = balancing_amount - checkbook_balance;
}

std::optional<double> ReadStatementBalance(std::string_view field) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t at = 0;
  std::size_t end = field.size();
  while (at < end && blank(field[at]))
    ++at;
  while (end > at && blank(field[end - 1]))
    --end;
  // A field that is empty or only spaces and tabs reads as 0.0.
  if (at == end)
    return 0.0;
  // from_chars takes no plus sign; a typed one means the same as none.
  if (field[at] == '+' && at + 1 < end && field[at + 1] != '-')
    ++at;
  double value = 0.0;
  const char* last = field.data() + end;
  const auto [stop, error] = std::from_chars(field.data() + at, last, value);
  // The number must use every character up to the trimmed end: "12.5x" stops at the x. An
  // overflowing "1e400" reports an error, and "inf" or "nan" fail isfinite, so all three are
  // refused.
  if (error != std::errc() || stop != last || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatAmount(double value, int width) {
  char buf[64];
  const auto [end, error] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  // A value whose fixed form does not fit in 64 characters shows as 0.00.
  std::string text = error == std::errc() ? std::string(buf, end) : std::string("0.00");
  // A value like -0.004 rounds to "-0.00", which is shown as 0.00.
  if (text == "-0.00")
    text = "0.00";
  return Padded(std::move(text), width);
}

std::array<std::string, 6> SummaryLines(const BalanceSums& sums, double checkbook_balance) {
  // These values are in the same order as kSummaryLabels.
  const double values[6] = {sums.bank_balance,     sums.outstanding_plus, sums.outstanding_minus,
                            sums.balancing_amount, checkbook_balance,     sums.discrepancy};
  std::array<std::string, 6> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char buf[96];
    // Each label is padded to 20 characters, so the amounts line up in one column.
    std::snprintf(buf, sizeof buf, "%-20s %s", kSummaryLabels[i],
                  FormatAmount(values[i], 9).c_str());
    lines[i] = buf;
  }
  return lines;
}

std::array<std::string, 3> ReportHeadingLines(std::string_view date, int page_number) {
  const std::string day(date);
  char first[128];
  std::snprintf(first, sizeof first, "%-5s %-22s %-38s %-5s %5d", "Date:", day.c_str(),
                "Check Balancing Report", "Page:", page_number);
  char second[96];
  std::snprintf(second, sizeof second, " %-6s%-6s %-26s %8s %-3s %-4s", "No", "Date", "Payee",
                "Amount", "CCC", "Memo");
  // The third line is 79 underscores; it is the one drawn over the column titles.
  return {first, second, std::string(79, '_')};
}

std::string ReportItemLine(const CheckRecord& item) {
  char buf[160];
  // A category of 0 shows as a blank; the amount takes 8 characters.
  std::snprintf(
      buf, sizeof buf, "%4d %-8s %-26s %s %c%c%c %-30s", item.item_no, item.date.str().c_str(),
      item.payee.str().c_str(), FormatAmount(item.amount, 8).c_str(), item.cleared ? 'Y' : 'N',
      item.credit ? '+' : '-', item.category ? item.category : ' ', item.memo.str().c_str());
  return buf;
}

}  // namespace vantrel
