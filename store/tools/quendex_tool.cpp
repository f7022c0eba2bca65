// quendex: looks into a store's files. dump lists them, verify checks every
// invariant, stat counts records and key blocks, repair mends a store a crash
// left unsound.
#include <cstring>
#include <iostream>
#include <string>

#include "repair.h"
#include "report.h"
#include "store_image.h"

namespace {

constexpr const char* kUsage =
    "Usage: quendex COMMAND BASE\n"
    "Looks into the keyed record store BASE (files BASE.IDT and BASE0.IKY ...)\n"
    "and mends it after a crash.\n"
    "\n"
    "Commands:\n"
    "  dump    the header, every record slot (deleted ones marked) and every key\n"
    "          in key order with its record number\n"
    "  verify  checks every rule of the files and that every record can be read\n"
    "          through each of its keys; exits 0 when the store is sound, 1 if not\n"
    "  stat    records, deleted slots, and the blocks and fill of each key\n"
    "  repair  mends a store that a crash or a power loss left unsound. It\n"
    "          first copies each file to FILE.bak beside it (FILE.1.bak, ...\n"
    "          when that exists), then cuts the data file back to whole\n"
    "          records and the end marker and builds every key file afresh\n"
    "          from the records. It prints what it changed and each record\n"
    "          the interrupted call left in doubt (\"in doubt: slot N, keys\n"
    "          ...\"), kept whole or marked deleted: check those items. It\n"
    "          exits 0 when the store is sound afterwards, and leaves a sound\n"
    "          store as it is.\n"
    "          Never run repair on a store that a program has open: close the\n"
    "          program first.\n"
    "\n"
    "Options:\n"
    "  -h, --help  shows this text\n"
    "\n"
    "Exit status: 0 on success, 1 when verify finds problems or repair cannot\n"
    "make the store sound, 2 on bad usage or a missing or unreadable store.\n";

// Prints the problem and a pointer to the help text on standard error and returns 2, the bad-usage
// status, so main can return the result directly.
int Usage(const char* problem) {
  std::cerr << "quendex: " << problem << "\n"
            << "Try 'quendex --help'.\n";
  return 2;
}

// Prints the backups, the changes and the records left in doubt even when the repair fails, so the
// user sees what was already touched. Returns 0 for a sound store, 1 when problems remain or a
// failed repair had already changed files, and 2 when it failed before changing anything.
int Repair(const std::string& base) {
  quendex::RepairReport report;
  std::string error;
  const bool done = quendex::RepairStore(base, &report, &error);
  for (const std::string& backup : report.backups)
    std::cout << "backup: " << backup << "\n";
  for (const std::string& change : report.changes)
    std::cout << "changed: " << change << "\n";
  for (const quendex::SlotInDoubt& slot : report.in_doubt)
    std::cout << quendex::DescribeInDoubt(slot) << "\n";
  if (!done) {
    std::cerr << "quendex: " << error << "\n";
    // Once files were altered a failure counts as an unsound store (1), not as an unreadable one
    // (2).
    return report.changed ? 1 : 2;
  }
  // Remaining problems are listed only after RepairStore returned true.
  for (const std::string& problem : report.problems)
    std::cout << "problem: " << problem << "\n";
  if (!report.problems.empty()) {
    std::cerr << "quendex: " << base << ": repair left " << report.problems.size()
              << " problem(s); the old files are kept in the backup\n";
    return 1;
  }
  std::cout << base
            << (report.changed ? ": repaired, store is sound\n"
                               : ": store is sound, nothing changed\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is looked for among all the arguments before their count is checked, so "quendex dump
  // BASE --help" still prints the usage and exits 0.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
  }
  // Exactly a command and a base name are accepted: with argc 2 the message asks for both, and
  // with 4 or more it reports too many.
  if (argc != 3)
    return Usage(argc < 3 ? "a command and a store base name are needed" : "too many arguments");
  const std::string command = argv[1];
  if (command != "dump" && command != "verify" && command != "stat" && command != "repair") {
    // The temporary string lives until the end of the full expression, so the c_str pointer stays
    // valid while Usage prints it.
    return Usage(("unknown command '" + command + "'").c_str());
  }
  // Repair takes only the base name and works on the files itself, so it is dispatched before
  // LoadStore.
  if (command == "repair")
    return Repair(argv[2]);
  quendex::StoreImage image;
  std::string error;
  // A store that cannot be loaded exits with 2, the same status as bad usage.
  if (!quendex::LoadStore(argv[2], &image, &error)) {
    std::cerr << "quendex: " << error << "\n";
    return 2;
  }
  if (command == "dump") {
    quendex::PrintDump(image, std::cout);
  } else if (command == "stat") {
    quendex::PrintStat(image, std::cout);
  } else {
    // Each problem is printed with its count and the exit is 1; with no problems the store is
    // reported sound and main returns 0.
    const auto problems = quendex::VerifyStore(image);
    for (const std::string& problem : problems)
      std::cout << "problem: " << problem << "\n";
    if (!problems.empty()) {
      std::cout << argv[2] << ": " << problems.size() << " problem(s) found\n";
      return 1;
    }
    std::cout << argv[2] << ": store is sound\n";
  }
  return 0;
}
