// The rebuild under fire: run in a child process that is killed, or whose
// file calls fail, at each call that changes a file in turn. After each, the
// data directory is brought back as the program does at its start, and the
// checks data set must be the whole old one or the whole new one, byte for
// byte, sound to the store's checker, with the right counters.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/control_record.h"
#include "maintenance/account_setup.h"
#include "maintenance/data_set_swap.h"
#include "rebuild_fixture.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::Item;

const std::vector<Item> kRegister = {
    {101, "Acme", 10.00},       {6001, ".Deposit-ATM", 500.00, 1},
    {102, "Acme", 15.50, 1},    {103, "Baker", 7.25, 0, 0, true},
    {104, "Corner Shop", 3.10}, {6002, "Baker", 99.0, 1, 1},
};
const std::vector<std::string> kFiles = {"Checks.IDT", "Checks0.IKY", "Checks1.IKY"};

using DataSet = std::map<std::string, std::string>;

struct ChildRun {
  bool killed = false;
  int exit_code = -1;
  std::string output;
};

class RebuildCrashTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    testing::MakeRegister(kRegister);
    old_ = Read(dir_);
    const fs::path reference = Fresh("reference");
    const ChildRun run = Child(reference, "");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    new_ = Read(reference);
  }

  static DataSet Read(const fs::path& dir) {
    DataSet set;
    for (const std::string& name : kFiles) {
      std::ifstream in(dir / name, std::ios::binary);
      set[name].assign(std::istreambuf_iterator<char>(in), {});
    }
    return set;
  }

  // A data directory holding the old data set, as the fixture made it.
  fs::path Fresh(const std::string& name) {
    const fs::path dir = dir_ / name;
    fs::remove_all(dir);
    fs::create_directory(dir);
    for (const auto& [file, bytes] : old_)
      std::ofstream(dir / file, std::ios::binary) << bytes;
    return dir;
  }

  static ChildRun Child(const fs::path& dir, const std::string& env,
                        const std::string& what = "new_year") {
    const std::string command =
        "cd '" + dir.string() + "' && " + env + " exec " REBUILD_CHILD " " + what + " 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
      run.output += buffer;
    const int status = ::pclose(pipe);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  static bool HasLeftovers(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().filename().string().find('~') != std::string::npos)
        return true;
    }
    return false;
  }

  // What start-up finds after it has finished or undone an interrupted
  // rebuild: "old", "new", or why it is neither.
  std::string Recover(const fs::path& dir) {
    fs::current_path(dir);
    std::string error;
    const bool finished = FinishInterruptedRebuild(error);
    fs::current_path(dir_);
    if (!finished)
      return "recovery failed: " + error;
    if (HasLeftovers(dir))
      return "temporary files left behind";
    const DataSet found = Read(dir);
    if (found != old_ && found != new_)
      return "the files are neither the old data set nor the new one";
    // An undone rebuild takes its backup with it: it shares the old files.
    if (found == old_ && testing::BackupsCount(dir) > 0)
      return "a backup of the undone rebuild is left";
    const std::string verify =
        "cd '" + dir.string() + "' && " QUENDEX_TOOL " verify Checks >/dev/null";
    if (std::system(verify.c_str()) != 0)
      return "the store's checker finds problems";
    return Counters(dir).empty() ? (found == old_ ? "old" : "new") : Counters(dir);
  }

  // Empty when start-up loads the fixture's balance and counters.
  std::string Counters(const fs::path& dir) {
    fs::current_path(dir);
    ResetState();
    TakeAccount(state().account, DefaultAccount());
    const Outcome loaded = LoadControlRecord([](int, std::string_view) {}, WithAutomatic::no, 0);
    ControlRecord(state().check_record).LoadCounters(state().account);
    fs::current_path(dir_);
    const std::string line = FormatBalanceLine(state().account);
    if (loaded != Outcome::ready ||
        line != "Balance:    812.25 Next check:  104 Next OLB:   12 (6017)")
      return "counters after start-up: " + line;
    return {};
  }

  // How many calls the whole command makes that the fault library counts
  // (`only` "rename" counts renames only).
  int Calls(const std::string& only, const std::string& what = "new_year") {
    const fs::path dir = Fresh("count");
    const std::string file = (dir_ / "count.txt").string();
    const ChildRun run =
        Child(dir,
              "LD_PRELOAD=" FAULT_SHIM " VANTREL_FAULT_AT=0 VANTREL_FAULT_ONLY=" + only +
                  " VANTREL_FAULT_COUNT_FILE=" + file,
              what);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::ifstream in(file);
    int calls = 0;
    in >> calls;
    return calls;
  }

  // Runs the command with `fault` at the 1st, 2nd, ... n-th counted call in
  // turn; `check` sees each run, what it left, and what start-up finds.
  struct Seen {
    int n;
    ChildRun run;
    bool old_untouched = false;  // before start-up: the old files as they were
    bool leftovers = false;      // before start-up: temporary files
    std::string found{};         // after start-up: "old", "new" or what is wrong
  };
  template <class Check>
  void Sweep(int calls, const std::string& fault, Check check) {
    for (int n = 1; n <= calls && !::testing::Test::HasFailure(); ++n) {
      const fs::path dir = Fresh("run");
      Seen seen{n, Child(dir, "LD_PRELOAD=" FAULT_SHIM " VANTREL_FAULT_AT=" + std::to_string(n) +
                                  " " + fault)};
      seen.old_untouched = Read(dir) == old_;
      seen.leftovers = HasLeftovers(dir);
      seen.found = Recover(dir);
      check(seen);
    }
  }

  DataSet old_;
  DataSet new_;
};

TEST_F(RebuildCrashTest, KilledAtAnyCallLeavesOldOrNewWhole) {
  const int calls = Calls("");
  ASSERT_GT(calls, 20);
  std::map<std::string, int> found;
  Sweep(calls, "VANTREL_FAULT=kill", [&found](const Seen& s) {
    ASSERT_TRUE(s.run.killed) << "not killed at call " << s.n << ": " << s.run.output;
    ASSERT_TRUE(s.found == "old" || s.found == "new")
        << "killed at call " << s.n << ": " << s.found;
    ++found[s.found];
  });
  // Both sides of the commit point were hit.
  EXPECT_GT(found["old"], 1);
  EXPECT_GT(found["new"], 1);
}

// A disk that fills up at any point of the command: it stops with a message
// and the old data set, or (once committed) completes.
TEST_F(RebuildCrashTest, FullDiskAtAnyPointLosesNothing) {
  const int calls = Calls("");
  bool item_named = false;
  Sweep(calls, "VANTREL_FAULT=ENOSPC VANTREL_FAULT_STAYS=1", [&](const Seen& s) {
    ASSERT_FALSE(s.run.killed);
    if (s.run.exit_code == 3) {
      EXPECT_TRUE(s.old_untouched) << "full disk from call " << s.n;
      EXPECT_FALSE(s.leftovers) << "full disk from call " << s.n;
      EXPECT_NE(s.run.output.find("Nothing was changed"), std::string::npos) << s.run.output;
      EXPECT_EQ(s.found, "old") << "full disk from call " << s.n;
      item_named =
          item_named || (s.run.output.find("Item 0") == 0 &&
                         s.run.output.find("No space left on device") != std::string::npos);
    } else {
      ASSERT_EQ(s.run.exit_code, 0) << "full disk from call " << s.n << ": " << s.run.output;
      EXPECT_EQ(s.found, "new") << "full disk from call " << s.n;
    }
  });
  // The store failing midway through the copy names the item it could not store.
  EXPECT_TRUE(item_named);
}

// A rename that fails once, or for good, at each rename of the command.
TEST_F(RebuildCrashTest, FailedRenameLosesNothing) {
  const int renames = Calls("rename");
  ASSERT_GE(renames, 6);
  for (const char* stays : {"0", "1"}) {
    Sweep(renames,
          std::string("VANTREL_FAULT=EIO VANTREL_FAULT_ONLY=rename VANTREL_FAULT_STAYS=") + stays,
          [stays](const Seen& s) {
            const std::string where =
                std::string("rename ") + std::to_string(s.n) + " failing, stays " + stays;
            switch (s.run.exit_code) {
              case 3:
                EXPECT_TRUE(s.old_untouched) << where;
                EXPECT_FALSE(s.leftovers) << where;
                EXPECT_NE(s.run.output.find("Renaming \""), std::string::npos) << s.run.output;
                EXPECT_EQ(s.found, "old") << where;
                break;
              case 4:  // committed: the next start puts the rest in place
                EXPECT_NE(s.run.output.find("Renaming \""), std::string::npos) << s.run.output;
                EXPECT_EQ(s.found, "new") << where;
                break;
              default:
                EXPECT_EQ(s.run.exit_code, 0) << where << ": " << s.run.output;
                EXPECT_EQ(s.found, "new") << where;
            }
          });
  }
}

// The payee rebuild killed at each write: every payee holds its old total or
// its new one, and running the command again completes it.
TEST_F(RebuildCrashTest, PayeeRebuildKilledLeavesEachTotalOldOrNew) {
  ProgramState& st = state();
  ASSERT_EQ(CreateDataSet(PayeesBaseName(), PayeesLayout()), ISAM_OK);
  ASSERT_EQ(OpenDataSet(st.payees_handle, PayeesBaseName()), ISAM_OK);
  const std::map<std::string, std::pair<double, double>> totals = {
      {"Acme", {7.0, 25.5}}, {"Baker", {1.0, 0.0}}, {"Idle", {33.0, 0.0}}};
  for (const auto& [name, old_and_new] : totals) {
    PayeeRecord p;
    p.name = name;
    p.paid_to_date = old_and_new.first;
    ASSERT_EQ(StoreRecord(st.payees_handle, p), ISAM_OK);
  }
  CloseAfterUse(st.payees_handle);
  for (const char* file : {"Payees.IDT", "Payees0.IKY"})
    old_[file] = FileBytes(file);

  // Which total each payee of `dir` holds: "old", "new" or the amount.
  auto held = [&](const fs::path& dir) {
    std::map<std::string, std::string> found;
    fs::current_path(dir);
    StoreHandle h{};
    EXPECT_EQ(OpenDataSet(h, "Payees"), ISAM_OK);
    for (const auto& [name, old_and_new] : totals) {
      PayeeRecord p;
      EXPECT_EQ(ReadRecord(h, 1, name, p), ISAM_OK);
      found[name] = p.paid_to_date == old_and_new.first    ? "old"
                    : p.paid_to_date == old_and_new.second ? "new"
                                                           : std::to_string(p.paid_to_date);
    }
    CloseAfterUse(h);
    fs::current_path(dir_);
    return found;
  };
  const int calls = Calls("", "payees");
  ASSERT_GE(calls, 2);
  for (int n = 1; n <= calls; ++n) {
    const fs::path dir = Fresh("run");
    const ChildRun run = Child(
        dir, "LD_PRELOAD=" FAULT_SHIM " VANTREL_FAULT=kill VANTREL_FAULT_AT=" + std::to_string(n),
        "payees");
    ASSERT_TRUE(run.killed) << "not killed at call " << n;
    for (const auto& [name, which] : held(dir))
      ASSERT_TRUE(which == "old" || which == "new")
          << name << " killed at call " << n << ": " << which;
    ASSERT_EQ(Child(dir, "", "payees").exit_code, 0);
    for (const auto& [name, which] : held(dir))
      EXPECT_EQ(which, "new") << name << " after the rerun, killed at call " << n;
  }
}

}  // namespace
}  // namespace vantrel
