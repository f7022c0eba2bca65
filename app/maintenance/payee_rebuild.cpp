/*
 * Recomputes payee totals in three passes over two stores. ReadPayees fills a map with each
 * payee's name at zero, AddItems adds the item amounts from the checks store into it, and
 * WriteTotals rewrites only the payees whose value differs. Progress and error lines go through
 * Lines, which moves down one step per line. Both stores are closed whichever pass stops.
 */
#include "maintenance/payee_rebuild.h"

#include <cstring>
#include <map>
#include <string>

#include "core/register.h"
#include "core/state.h"
#include "platform/window.h"

namespace vantrel {
namespace {

constexpr int kFirstLine = 10;
constexpr int kLineStep = 20;

// Lines written one below the other.
class Lines {
 public:
  // Lines start at y 10 and move down 20 per line, so the third line lands at y 50.
  explicit Lines(const ProgressSink& sink) : sink_(sink) {}
  void Write(std::string_view text) {
    sink_(y_, text);
    y_ += kLineStep;
  }

 private:
  const ProgressSink& sink_;
  int y_ = kFirstLine;
};

// Each payee on file, by its key, starting from 0.
using Totals = std::map<std::string, double>;

bool ReadPayees(StoreHandle& payees, Totals& totals, Lines& lines) {
  PayeeRecord payee;
  PositionAtStart(payees, 1);
  Status s;
  while ((s = ReadNextRecord(payees, 1, payee)) == ISAM_OK)
    totals.emplace(payee.name.str(), 0.0);
  if (s != ISAM_END_OF_FILE) {
    lines.Write(StatusText(s));
    return false;
  }
  return true;
}

// Adds every valid item to its payee, in the order of the item numbers.
bool AddItems(StoreHandle& checks, Totals& totals, Lines& lines, PayeeRebuildReport& report) {
  CheckRecord item;
  PositionAtStart(checks, 1);
  Status s;
  while ((s = ReadNextRecord(checks, 1, item)) == ISAM_OK) {
    // Voided items and pseudo-payees are skipped before the lookup, so they never count as
    // missing.
    if (item.voided || IsPseudoPayee(item.payee.view()))
      continue;
    const auto payee = totals.find(item.payee.str());
    if (payee == totals.end()) {
      lines.Write(StatusText(ISAM_NOT_FOUND));
      ++report.missing;
      continue;
    }
    payee->second += item.amount;
  }
  if (s != ISAM_END_OF_FILE) {
    lines.Write(StatusText(s));
    return false;
  }
  return true;
}

// Rewrites each payee whose total changed, walking them in key order.
bool WriteTotals(StoreHandle& payees, const Totals& totals, Lines& lines) {
  PayeeRecord payee;
  bool all = true;
  PositionAtStart(payees, 1);
  Status s;
  while ((s = ReadNextRecord(payees, 1, payee)) == ISAM_OK) {
    const auto total = totals.find(payee.name.str());
    const double value = total == totals.end() ? 0.0 : total->second;
    // Compares the bits rather than the values: 0.0 and -0.0 count as different and are rewritten,
    // while a NaN matches itself and is left.
    if (std::memcmp(&value, &payee.paid_to_date, sizeof value) == 0)
      continue;
    payee.paid_to_date = value;
    const Status m = ModifyRecord(payees, payee);
    // A failed rewrite is reported but does not stop the walk; the report then ends up incomplete.
    if (m != ISAM_OK) {
      lines.Write(StatusText(m));
      all = false;
    }
  }
  if (s != ISAM_END_OF_FILE) {
    lines.Write(StatusText(s));
    return false;
  }
  return all;
}

}  // namespace

PayeeRebuildReport RebuildPayeeTotals(const ProgressSink& progress) {
  PayeeRebuildReport report;
  Lines lines(progress);
  StoreHandle payees{};
  StoreHandle checks{};
  lines.Write("Zeroing balances...");
  Totals totals;
  Status s = OpenDataSet(payees, PayeesBaseName());
  if (s == ISAM_OK && ReadPayees(payees, totals, lines)) {
    lines.Write("Rebuilding balances...");
    s = OpenDataSet(checks, ChecksBaseName());
    if (s == ISAM_OK && AddItems(checks, totals, lines, report))
      report.complete = WriteTotals(payees, totals, lines);
  }
  // Only an open failure reaches here; a pass that fails has already written its own line and
  // leaves s at ISAM_OK.
  if (s != ISAM_OK)
    lines.Write(StatusText(s));
  CloseAfterUse(checks);
  CloseAfterUse(payees);
  report.payees = static_cast<int>(totals.size());
  if (report.complete)
    lines.Write("Payee balances sucessfully recalculated...");
  return report;
}

void RebuildPayeeBalances(const ProgressSink& progress) {
  plat::set_cursor(plat::Cursor::wait);
  // The report is discarded here; its lines have already been written through the sink.
  RebuildPayeeTotals(progress);
  plat::set_cursor(plat::Cursor::arrow);
}

}  // namespace vantrel
