// The program on a fresh data directory with register items written
// straight into the checks data set, the clearing and bank balance windows
// opened from the menu, a profile of the test's own naming the printer (or
// none), and the printed PDF read back as text.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "balancing/balance_dialog.h"
#include "balancing/clear_dialog.h"
#include "balancing/report_lines.h"
#include "platform/profile.h"
#include "transactions_fixture.h"

namespace vantrel::testing {

// One register item as the entry windows store it.
struct RegisterItem {
  int number;
  const char* payee;
  double amount;
  bool credit;
  bool cleared = false;
  bool voided = false;
  bool tax = false;
  const char* date = "03/07/91";
  const char* memo = "";
};

// The record the entry windows would store for an item.
inline CheckRecord RecordOf(const RegisterItem& i) {
  CheckRecord r;
  r.number = FormatItemNumber(i.number);
  r.payee_key = FormatPayeeKey(i.payee, i.number);
  r.payee = i.payee;
  r.item_no = static_cast<std::int16_t>(i.number);
  r.date = i.date;
  r.tax_item = i.tax ? 1 : 0;
  r.amount = i.amount;
  r.memo = i.memo;
  r.category = i.credit ? 'D' : 'W';
  r.cleared = i.cleared ? 1 : 0;
  r.credit = i.credit ? 1 : 0;
  r.voided = i.voided ? 1 : 0;
  return r;
}

class BalancingTest : public TransactionsTest {
 protected:
  void SetUp() override {
    TransactionsTest::SetUp();
    plat::set_profile_file((dir_ / "profile.ini").string());
  }
  void TearDown() override {
    TransactionsTest::TearDown();
    plat::set_profile_file("vantrel.ini");
  }

  void AddItems(const std::vector<RegisterItem>& items) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    for (const RegisterItem& i : items)
      ASSERT_EQ(StoreRecord(h, RecordOf(i)), ISAM_OK) << i.number;
    CloseAfterUse(h);
  }
  // Rewrites an item on file through a handle of the test's own.
  template <class F>
  void ChangeOnFile(int number, F change) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    CheckRecord r;
    ASSERT_EQ(ReadRecord(h, 1, FormatItemNumber(number), r), ISAM_OK);
    change(h, r);
    CloseAfterUse(h);
  }

  plat::Hwnd OpenClearing() { return Open(cmd::clearing, WindowKind::clearing); }
  plat::Hwnd OpenBalance() { return Open(cmd::bank_balance, WindowKind::bank_balance); }

  void NoPrinter() { plat::write_profile_string("windows", "device", ""); }
  // Names a PDF printer writing into the data directory; returns the file.
  std::string PdfPrinter() {
    const std::string file = (dir_ / "report.pdf").string();
    plat::write_profile_string("windows", "device", "PDF,PDF," + file);
    return file;
  }

  // The text of a PDF with its layout kept; pages end with a form feed.
  static std::string PdfText(const std::string& file) {
    std::string out;
    FILE* p = popen(("pdftotext -layout '" + file + "' - 2>/dev/null").c_str(), "r");
    if (!p)
      return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
      out.append(buf.data(), n);
    pclose(p);
    return out;
  }
  // The pages of a PDF, each as its lines without blank ones, with each run
  // of blanks as one (the text tool's columns shift by a blank here and
  // there). Lines drawn at the same height come out one under the other.
  static std::vector<std::vector<std::string>> PdfPages(const std::string& file) {
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto end_line = [&] {
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
      if (!line.empty())
        pages.back().push_back(Squeezed(line));
      line.clear();
    };
    for (char c : PdfText(file)) {
      if (c == '\n') {
        end_line();
      } else if (c == '\f') {
        end_line();
        pages.emplace_back();
      } else {
        line += c;
      }
    }
    end_line();
    if (pages.back().empty())
      pages.pop_back();
    return pages;
  }

  static std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c != ' ' || out.empty() || out.back() != ' ')
        out += c;
    }
    return out;
  }
  // The report's heading as the text tool gives it back: the underscores
  // drawn over the column heading come out before it.
  static std::vector<std::string> PrintedHeading(int page) {
    const auto h = ReportHeadingLines("03/07/91", page);
    return {Squeezed(h[0]), h[2], Squeezed(h[1])};
  }

  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }
};

}  // namespace vantrel::testing
