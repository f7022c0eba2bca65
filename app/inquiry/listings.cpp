/*
 * Builds the register and payee listings in a ListingFile, one formatted line per Write with its
 * colour. WriteRegisterListing passes each item to a RegisterWriter. Items come either in store
 * order through the shared check buffer or by the item numbers of sorted keys. The writer formats
 * each item line and closes each group with a blue total line and a blank line. It ends with the
 * blue balance line. ItemsOnHand keeps copies of items by number so sorted listings can skip
 * reading them back, and report_title keeps the last register order's title for printing.
 */
#include "inquiry/listings.h"

#include <cstdlib>
#include <optional>

#include "core/control_record.h"
#include "core/state.h"
#include "inquiry/text_format.h"

namespace vantrel {
namespace {

// Indexed by listing order; each title is padded to 14 characters.
constexpr const char* kTitles[] = {"(by Number)   ", "(by Payee)    ", "(by Date)     ",
                                   "(by Category) ", "(by DB/CR)    ", "(by Tax Item) "};

char Printable(char c) {
  // A zero would end the line's text early and lose the memo after it.
  return c == '\0' ? ' ' : c;
}

// The month a date text starts with: its first two characters as a decimal
// number, leading blanks skipped ("1/5/91" gives 1).
int MonthOf(const std::string& date) {
  return std::atoi(date.substr(0, 2).c_str());
}

// Writes the item line of r into line.
void PutItemLine(LineText& line, const CheckRecord& r, bool gap) {
  // "%4d%s%-8s %-25s %7.2lf %c%c%c%c %-30s", field by field: a register
  // listing writes one such line per item.
  line.Int(r.item_no, 4);
  // '*' marks a break in the item numbering, found by RegisterWriter in number order.
  line.Char(gap ? '*' : ' ');
  line.Left(r.date.view(), 8);
  line.Char(' ');
  line.Left(r.payee.view(), 25);
  line.Char(' ');
  line.Fixed2(r.amount, 7);
  line.Char(' ');
  // Status column: '*' for a voided item, else 'Y' or 'N' for cleared.
  line.Char(r.voided ? '*' : (r.cleared ? 'Y' : 'N'));
  line.Char(r.credit ? '+' : '-');
  line.Char(Printable(r.category));
  line.Char(r.tax_item == 1 ? 'Y' : 'N');
  line.Char(' ');
  line.Left(r.memo.view(), 30);
}

// One register listing: the item lines, the group breaks with their totals
// and averages, and the balance line at the end.
class RegisterWriter {
 public:
  RegisterWriter(ListingFile& file, int listing_order) : file_(file), order_(listing_order) {}

  void Item(CheckRecord& r) {
    // In payee order the payee shows only on the first item of each group, since the group is the
    // payee; every other order shows it on each line.
    bool show_payee = order_ != order::payee;
    bool gap = false;
    if (order_ == order::number) {
      // A gap is a number that is not one past the previous. For example, 101 then 104 marks 104;
      // the first item and numbers of 6000 and above are never marked.
      gap = last_number_ != 0 && r.item_no - last_number_ != 1 && r.item_no < 6000;
      last_number_ = r.item_no;
    }
    const std::optional<std::string> value = GroupValue(r);
    if (value) {
      if (!group_) {
        group_ = value;
        show_payee = true;
      } else if (*group_ != *value) {
        WriteGroupTotal();
        file_.Write(" ", kBlack);
        count_ = 0, months_ = 0, last_month_ = 0, total_ = 0.0;
        group_ = value;
        show_payee = true;
      }
    }
    const int month = MonthOf(r.date.str());
    // months_ counts changes of month between consecutive items, not distinct months: January,
    // February, January counts 3.
    if (month != last_month_) {
      ++months_;
      last_month_ = month;
    }
    if (!show_payee)
      r.payee = FixedText<26>();
    LineText line;
    PutItemLine(line, r, gap);
    // Uncleared items are drawn red.
    file_.Write(line.view(), r.cleared == 0 ? kRed : kBlack);
    // A voided item adds to the count used for the average but nothing to the total.
    if (r.voided == 0)
      total_ += r.amount;
    ++count_;
  }

  void Finish(double balance) {
    // Only grouped orders end with a group total; the balance line ends every register listing,
    // even one with no items.
    if (order_ != order::number && order_ != order::date)
      WriteGroupTotal();
    file_.Write(BalanceLine(balance), kBlue);
  }

 private:
  // What an item's group is known by; nothing for the orders without groups.
  std::optional<std::string> GroupValue(const CheckRecord& r) const {
    switch (order_) {
      case order::payee:
        return r.payee.str();
      case order::category:
        return std::string(1, r.category);
      case order::credit:
        return r.credit != 0 ? "1" : "0";
      case order::tax_item:
        return r.tax_item == 1 ? "1" : "0";
      default:
        return std::nullopt;
    }
  }

  void WriteGroupTotal() {
    // Zero counts give 0 instead of dividing by zero. For example, total 300 over 4 items and 3
    // months gives average 75 and monthly 100.
    const double average = count_ != 0 ? total_ / count_ : 0.0;
    const double monthly = months_ != 0 ? total_ / months_ : 0.0;
    file_.Write(GroupTotalLine(total_, average, monthly), kBlue);
  }

  ListingFile& file_;
  int order_;
  std::optional<std::string> group_;
  double total_ = 0.0;
  int count_ = 0;
  int months_ = 0;
  int last_month_ = 0;
  int last_number_ = 0;
};

}  // namespace

const char* ListingTitle(int listing_order) {
  return listing_order >= 0 && listing_order < 6 ? kTitles[listing_order] : "";
}

std::string& report_title() {
  static std::string title;
  return title;
}

std::string ItemLine(const CheckRecord& r, bool gap) {
  LineText line;
  PutItemLine(line, r, gap);
  return line.str();
}

std::string GroupTotalLine(double total, double average, double monthly_average) {
  return CFormat("%-14s%10.2lf %12s%10.2lf %15s%10.2lf", "Group Tot  ==>", total, "Average ==>",
                 average, "Monthly Avg ==>", monthly_average);
}

std::string BalanceLine(double balance) {
  return CFormat("%-14s%10.2lf", "Balance =====>", balance);
}

std::string PayeeLine(const PayeeRecord& p) {
  return CFormat("%-25s %10.2lf %-30s", p.name.str().c_str(), p.paid_to_date,
                 p.description.str().c_str());
}

std::string PayeeRuleLine() {
  // The ten '=' fall under the amount column of PayeeLine, after the 25-character name field and a
  // blank.
  return CFormat("%-25s %-10s", "", "==========");
}

std::string PayeeTotalLine(double total) {
  return CFormat("%-25s %10.2lf", "Total Debt:", total);
}

void ItemsOnHand::Add(const CheckRecord& r) {
  // The index uses the number's low 16 bits; a later item with the same index replaces the earlier
  // one there, so Find returns the later record.
  index_[static_cast<std::uint16_t>(r.item_no)] = static_cast<int>(records_.size());
  records_.push_back(r);
}

const CheckRecord* ItemsOnHand::Find(int item_no) const {
  const int i = index_[static_cast<std::uint16_t>(item_no)];
  // The pointer points into records_ and stays valid only until a later Add grows it.
  return i < 0 ? nullptr : &records_[std::size_t(i)];
}

bool WriteRegisterListing(ListingFile& file, int listing_order, Status first_status,
                          SortKeyBlock* keys, const ItemsOnHand* on_hand) {
  ProgramState& st = state();
  if (!file.Create())
    return false;
  // The title is set before any item is written, so a print of this listing carries its order's
  // title.
  report_title() = ListingTitle(listing_order);
  RegisterWriter writer(file, listing_order);
  CheckRecord& r = st.check_record;
  if (keys) {
    for (int n = 0; n < keys->count(); ++n) {
      // The item number is the key's last four digits. A copy on hand replaces the whole buffer;
      // otherwise the item is read by its formatted number on key 1.
      r.item_no = static_cast<std::int16_t>(SortKeyItemNumber(keys->key(n)));
      const CheckRecord* known = on_hand ? on_hand->Find(r.item_no) : nullptr;
      if (known) {
        r = *known;
      } else {
        r.number = FormatItemNumber(r.item_no);
        // Only an item the selection has just read comes here, so the read
        // finds it; the listing writes the buffer as it stands either way.
        (void)ReadRecord(st.checks_handle, 1, r.number.str(), r);
      }
      writer.Item(r);
    }
  } else if (first_status == ISAM_OK) {
    // The caller has already read the first item into the shared buffer. Payee order reads on by
    // key 2 and number order by key 1, and control records are passed over.
    const int key = listing_order == order::payee ? 2 : 1;
    Status s = ISAM_OK;
    while (s == ISAM_OK) {
      if (!IsControlRecord(r))
        writer.Item(r);
      s = ReadNextRecord(st.checks_handle, key, r);
    }
  }
  writer.Finish(st.account.balance);
  // Gives false if any line written above was lost, although each Write result here is ignored.
  return file.FinishWriting();
}

bool WritePayeeListing(ListingFile& file) {
  ProgramState& st = state();
  if (!file.Create())
    return false;
  // The paid_to_date of every payee listed is summed for the blue total line after the rule.
  double total = 0.0;
  PayeeRecord& p = st.payee_record;
  Status s = ReadFirstRecord(st.payees_handle, 1, "", p);
  if (s == ISAM_OK)
    s = ReadNextRecord(st.payees_handle, 1, p);
  while (s == ISAM_OK) {
    total += p.paid_to_date;
    file.Write(PayeeLine(p), kBlack);
    s = ReadNextRecord(st.payees_handle, 1, p);
  }
  file.Write(PayeeRuleLine(), kBlue);
  file.Write(PayeeTotalLine(total), kBlue);
  return file.FinishWriting();
}

}  // namespace vantrel
