/*
 * Verifies the working account's data sets with the store tool after an unclean end.
 * DataSetsToCheck lists "Accnt" and, when its record "0" can be read, each existing data set of
 * that account. CheckDataAfterUncleanEnd verifies these in order and offers a repair for each one
 * that fails. Declining or a failed repair returns false, while a tool that cannot run gives one
 * warning and lets start-up go on. SplitLines trims tool output for message boxes and pulls the
 * repair's "in doubt:" lines out so they are shown first.
 */
#include "shell/crash_check.h"

#include <sstream>

#include "core/store_io.h"
#include "core/working_account.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

namespace vantrel {
namespace {

constexpr const char kCaption[] = "Vantrel";
// Lines of the tool's output a message box shows at most.
constexpr int kShownLines = 12;
// How the store tool's repair names a record that the interrupted call
// touched, with its slot number and keys.
constexpr const char kInDoubt[] = "in doubt:";

// The tool's output lines, those that start with `prefix` apart from the others.
struct OutputLines {
  // Every line with the prefix goes to matching; others keeps at most kShownLines lines plus one
  // "..." marker.
  std::string matching, others;
  // Counts every non-matching line, including dropped ones, so the marker is added exactly once.
  int other_count = 0;
};

OutputLines SplitLines(const std::string& text, const std::string& prefix) {
  OutputLines out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // An empty prefix matches nothing, so every line goes to others; FirstLines relies on this.
    if (!prefix.empty() && line.starts_with(prefix)) {
      out.matching += line + "\n";
    } else if (++out.other_count <= kShownLines) {
      out.others += line + "\n";
    } else if (out.other_count == kShownLines + 1) {
      out.others += "...\n";
    }
  }
  return out;
}

std::string FirstLines(const std::string& text) {
  return SplitLines(text, "").others;
}

bool OfferRepair(const std::string& base, const ToolRun& verify) {
  const std::string text =
      "Vantrel did not end properly the last time it ran on this data directory, and the data "
      "set " +
      base + " is damaged:\n\n" + FirstLines(verify.output) +
      "\nRepair it now? Its files are first copied beside it to " + base +
      "*.bak.\n\nYes repairs the data set; No quits Vantrel.";
  // Returns true only for Yes. The box has owner 0, so it is tied to no window.
  return plat::message_box(0, text, kCaption, plat::mb::yes_no | plat::mb::icon_exclamation) ==
         plat::id::yes;
}

bool Repair(const std::string& base) {
  const ToolRun repair = RepairDataSet(base);
  // Any nonzero exit code counts as failure, including a negative one.
  if (repair.exit_code != 0) {
    plat::message_box(0,
                      "The data set " + base + " could not be repaired:\n\n" +
                          FirstLines(repair.output) +
                          "\nVantrel ends. The README says what else can be done after a crash.",
                      kCaption, plat::mb::ok | plat::mb::icon_stop);
    return false;
  }
  // The item the interrupted change was writing comes first: it is the one
  // the user has to look at.
  const OutputLines lines = SplitLines(repair.output, kInDoubt);
  // The in-doubt items, if any, come before the rest of the repair output.
  const std::string doubt =
      lines.matching.empty()
          ? "No item was left in doubt.\n"
          : "Left in doubt by the change that was cut short (look at these items in the "
            "register and enter them again if they are missing or wrong):\n" +
                lines.matching;
  plat::message_box(0,
                    "The data set " + base + " is repaired; its old files are kept beside it as " +
                        base + "*.bak.\n\n" + doubt + "\nWhat the repair did:\n" + lines.others,
                    kCaption, plat::mb::ok | plat::mb::icon_information);
  return true;
}

}  // namespace

std::vector<std::string> DataSetsToCheck() {
  std::vector<std::string> bases;
  // Without "Accnt" the account names cannot be read, so the list is empty and nothing is
  // verified.
  if (!DataSetExists(kAccountsName))
    return bases;
  bases.push_back(kAccountsName);
  StoreHandle accounts{};
  AccountRecord account;
  // The set is closed whether or not the open or the read succeeded. A failed read leaves "Accnt"
  // as the only entry.
  const bool read = OpenDataSet(accounts, kAccountsName) == ISAM_OK &&
                    ReadRecord(accounts, 1, "0", account) == ISAM_OK;
  CloseAfterUse(accounts);
  if (!read)
    return bases;
  WorkingAccount wa;
  TakeAccount(wa, account);
  for (const std::string& name :
       {wa.checks_name, wa.categories_name, wa.payees_name, wa.automatic_name}) {
    // Each name becomes a base name through the working account, and only data sets whose files
    // exist are added.
    const std::string base = BaseName(wa, name);
    if (DataSetExists(base))
      bases.push_back(base);
  }
  return bases;
}

ToolRun VerifyDataSet(const std::string& base) {
  return RunStoreTool({"verify", base});
}

ToolRun RepairDataSet(const std::string& base) {
  return RunStoreTool({"repair", base});
}

bool CheckDataAfterUncleanEnd() {
  for (const std::string& base : DataSetsToCheck()) {
    const ToolRun verify = VerifyDataSet(base);
    if (verify.exit_code == 0)
      continue;
    // A negative exit code means the tool could not be run; returning true here also skips the
    // remaining data sets.
    if (verify.exit_code < 0) {
      // Without the tool nothing can be checked; the program still runs.
      plat::message_box(0,
                        "Vantrel did not end properly the last time, but its data sets cannot be "
                        "checked:\n\n" +
                            verify.output,
                        kCaption, plat::mb::ok | plat::mb::icon_exclamation);
      return true;
    }
    // The repair runs only after Yes; No, or a failed repair, returns false before any later data
    // set is verified.
    if (!OfferRepair(base, verify) || !Repair(base))
      return false;
  }
  return true;
}

}  // namespace vantrel
