// quendex: looks into a store's files. dump lists them, verify checks every
// invariant, stat counts records and key blocks.
#include <cstring>
#include <iostream>
#include <string>

#include "report.h"
#include "store_image.h"

namespace {

constexpr const char* kUsage =
    "Usage: quendex COMMAND BASE\n"
    "Looks into the keyed record store BASE (files BASE.IDT and BASE0.IKY ...).\n"
    "\n"
    "Commands:\n"
    "  dump    the header, every record slot (deleted ones marked) and every key\n"
    "          in key order with its record number\n"
    "  verify  checks every rule of the files and that every record can be read\n"
    "          through each of its keys; exits 0 when the store is sound, 1 if not\n"
    "  stat    records, deleted slots, and the blocks and fill of each key\n"
    "\n"
    "Options:\n"
    "  -h, --help  shows this text\n"
    "\n"
    "Exit status: 0 on success, 1 when verify finds problems, 2 on bad usage or\n"
    "a missing or unreadable store.\n";

int Usage(const char* problem) {
  std::cerr << "quendex: " << problem << "\n"
            << "Try 'quendex --help'.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
  }
  if (argc != 3)
    return Usage(argc < 3 ? "a command and a store base name are needed" : "too many arguments");
  const std::string command = argv[1];
  if (command != "dump" && command != "verify" && command != "stat") {
    return Usage(("unknown command '" + command + "'").c_str());
  }
  quendex::StoreImage image;
  std::string error;
  if (!quendex::LoadStore(argv[2], &image, &error)) {
    std::cerr << "quendex: " << error << "\n";
    return 2;
  }
  if (command == "dump") {
    quendex::PrintDump(image, std::cout);
  } else if (command == "stat") {
    quendex::PrintStat(image, std::cout);
  } else {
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
