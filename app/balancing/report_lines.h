// The texts of bank statement balancing: the statement balance as typed, the
// six summary lines and the lines of the printed "Check Balancing Report".
// Window-free; amounts always use "." whatever the desktop's locale.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"

namespace vantrel {

// The sums of one balancing run over the open items.
struct BalanceSums {
  double bank_balance = 0.0;
  double outstanding_plus = 0.0;   // open credits, voided items left out
  double outstanding_minus = 0.0;  // open debits, voided items left out
  double balancing_amount = 0.0;
  double discrepancy = 0.0;

  // Adds an open item to its side; a voided item is listed but not counted.
  void Add(const CheckRecord& item);
  // Balancing amount and discrepancy against the working account's balance.
  void Finish(double checkbook_balance);
};

// The statement balance typed into the balance field: one number with "."
// as its decimal point, blanks around it allowed; 0.0 for an empty field.
// nullopt for any other text ("1609,50", "12.5x", "abc"), which must be
// refused rather than balanced as the number it begins with.
std::optional<double> ReadStatementBalance(std::string_view field);

// An amount with two decimals, right-aligned in `width` characters ("%9.2lf");
// a value that rounds to zero never shows a minus sign.
std::string FormatAmount(double value, int width);

// The six summary lines, "%-20s %9.2lf" each, in the order they are drawn.
std::array<std::string, 6> SummaryLines(const BalanceSums& sums, double checkbook_balance);

// The three heading lines of a report page.
std::array<std::string, 3> ReportHeadingLines(std::string_view date, int page_number);
// One open item of the report: number, date, payee, amount, the marks
// cleared (Y/N), direction (+/-) and category, and the memo.
std::string ReportItemLine(const CheckRecord& item);

}  // namespace vantrel
