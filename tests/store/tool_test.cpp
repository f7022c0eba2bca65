// The quendex tool, run as users run it.
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

#include "support.h"

namespace quendex_test {
namespace {

// Result of one tool run, with both output streams captured together so a test can look for a
// message wherever the tool printed it.
struct ToolRun {
  int exit_code;
  std::string output;  // standard output and standard error
};

// Runs the tool through the shell, which splits the arguments at spaces as they stand. exit_code
// stays -1 when popen fails or the tool ends without exiting normally, for example by a signal.
ToolRun RunTool(const std::string& arguments) {
  const std::string command = std::string(QUENDEX_TOOL_PATH) + " " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  size_t got;
  // Reads until fread returns 0, at the end of output or on a read error.
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Tests the tool against stores that the library builds in the scratch directory.
class ToolTest : public StoreTest {
 protected:
  // Leaves slot 0 with "20"/"Baker", slot 1 with "10"/"Adams" and slot 2 deleted, so both key
  // files list two keys while the data file holds three slots.
  void MakeStore() {
    CreateAndOpen(TwoKeyDefinition());
    ASSERT_EQ(Store("20", "Baker"), ISAM_OK);
    ASSERT_EQ(Store("10", "Adams"), ISAM_OK);
    ASSERT_EQ(Store("30", "Carter"), ISAM_OK);
    Bytes record = MakeRecord("30", "Carter");
    ASSERT_EQ(DELETEISAM(&handle_, record.data()), ISAM_OK);
  }
};

TEST_F(ToolTest, UsageAndBadArguments) {
  // Exit code 0 is for help, and 2 is for any call the tool cannot parse.
  const struct {
    const char* arguments;
    int exit_code;
    const char* says;
  } cases[] = {
      {"--help", 0, "Usage: quendex COMMAND BASE"},
      {"verify -h", 0, "Usage: quendex COMMAND BASE"},
      {"", 2, "a command and a store base name are needed"},
      {"dump", 2, "Try 'quendex --help'"},
      {"frobnicate x", 2, "unknown command 'frobnicate'"},
      {"dump a b", 2, "too many arguments"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments;
    EXPECT_TRUE(Contains(run.output, c.says)) << c.arguments << ": " << run.output;
  }
}

TEST_F(ToolTest, MissingOrForeignFilesGetAMessage) {
  // A base with no files gives exit code 2 for each command, since the data file is opened first.
  for (const char* command : {"dump", "verify", "stat"}) {
    ToolRun run = RunTool(std::string(command) + " " + Base("Nothing"));
    EXPECT_EQ(run.exit_code, 2) << command;
    EXPECT_TRUE(Contains(run.output, "cannot open data file")) << run.output;
  }
  // A five-byte data file exists but cannot hold a header, so it gets its own message rather than
  // the one for a missing file.
  WriteFile(Base("Foreign") + ".IDT", Bytes{'h', 'e', 'l', 'l', 'o'});
  const ToolRun run = RunTool("stat " + Base("Foreign"));
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(Contains(run.output, "too short to hold a store header")) << run.output;
}

TEST_F(ToolTest, DumpListsSlotsAndKeysInKeyOrder) {
  MakeStore();
  const ToolRun run = RunTool("dump " + base_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(Contains(run.output, "record size 40, keys 2")) << run.output;
  // The deleted slot 2 is still listed, so slot numbers stay as stored.
  EXPECT_TRUE(Contains(run.output, "  2 deleted  ***DELETED***")) << run.output;
  // Keys print in key order with their slot: "10" is slot 1 and "20" is slot 0.
  EXPECT_TRUE(Contains(run.output, "key 1 in key order\n  \"10\" -> 1\n  \"20\" -> 0\n"))
      << run.output;
  EXPECT_TRUE(Contains(run.output, "key 2 in key order\n  \"Adams\" -> 1\n  \"Baker\" -> 0\n"))
      << run.output;
}

TEST_F(ToolTest, StatCountsRecordsAndBlocks) {
  MakeStore();
  const ToolRun run = RunTool("stat " + base_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(Contains(run.output, "records 2, deleted slots 1")) << run.output;
  EXPECT_TRUE(Contains(run.output, "key 1: 2 keys in 1 blocks (0 without a range)")) << run.output;
}

TEST_F(ToolTest, VerifyPassesASoundStoreAndNamesEachFault) {
  MakeStore();
  ToolRun run = RunTool("verify " + base_);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "store is sound"));

  // A record whose key field no longer matches its key entry.
  Bytes data = ReadFile(base_ + ".IDT");
  // Record 0 starts at offset 34 and key 2 sits 12 bytes into it, so this byte is the first letter
  // of "Baker". Verify then reports the fault from both sides: the entry and the field.
  data[34 + 12] = 'Z';  // record 0's key 2 "Baker" becomes "Zaker"
  WriteFile(base_ + ".IDT", data);
  run = RunTool("verify " + base_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.output, "key 2: key \"Baker\" names record 0, whose key field differs"))
      << run.output;
  EXPECT_TRUE(Contains(run.output, "record 0 key 2 \"Zaker\" has no key entry")) << run.output;

  // A key file cut in the middle of a block: every command still answers.
  Bytes keys = ReadFile(base_ + "0.IKY");
  // After the key file is cut to 1000 bytes, verify still reports exit code 1 rather than failing,
  // and dump and stat still exit with 0.
  keys.resize(1000);
  WriteFile(base_ + "0.IKY", keys);
  run = RunTool("verify " + base_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.output, "block 0 is malformed")) << run.output;
  EXPECT_EQ(RunTool("dump " + base_).exit_code, 0);
  EXPECT_EQ(RunTool("stat " + base_).exit_code, 0);
}

TEST_F(ToolTest, RepairBacksUpNamesTheSlotInDoubtAndEndsSound) {
  MakeStore();
  // A store cut short after its record was written, before its keys.
  Bytes data = ReadFile(base_ + ".IDT");
  const Bytes orphan = MakeRecord("40", "Dover");
  // Putting the 40-byte record before the last six bytes places it right after slot 2, as slot 3,
  // with no key entries.
  data.insert(data.end() - 6, orphan.begin(), orphan.end());
  WriteFile(base_ + ".IDT", data);
  ASSERT_EQ(RunTool("verify " + base_).exit_code, 1);

  ToolRun run = RunTool("repair " + base_);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "backup: " + base_ + ".IDT.bak")) << run.output;
  // Only key 2 gets a backup and a rebuild here; its three keys are "Adams", "Baker" and "Dover".
  EXPECT_TRUE(Contains(run.output, "backup: " + base_ + "1.IKY.bak")) << run.output;
  EXPECT_TRUE(Contains(run.output, "changed: key 2: built afresh from the data file, 3 keys"))
      << run.output;
  EXPECT_TRUE(Contains(run.output, "in doubt: slot 3, keys \"40\" \"Dover\": kept whole"))
      << run.output;
  EXPECT_TRUE(Contains(run.output, "repaired, store is sound")) << run.output;
  // The backup holds the data file as it was before repair, including the orphan slot.
  EXPECT_EQ(ReadFile(base_ + ".IDT.bak"), data);
  EXPECT_EQ(RunTool("verify " + base_).exit_code, 0);

  // A second repair on the now sound store must report that nothing changed and still exit with 0.
  run = RunTool("repair " + base_);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "store is sound, nothing changed")) << run.output;
}

TEST_F(ToolTest, RepairOfWhatIsNoStoreChangesNothing) {
  const ToolRun run = RunTool("repair " + Base("Nothing"));
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(Contains(run.output, "cannot open data file")) << run.output;
  // No backup file is made when the store cannot be opened.
  EXPECT_FALSE(std::filesystem::exists(Base("Nothing") + ".IDT.bak"));
  const ToolRun help = RunTool("--help");
  EXPECT_TRUE(Contains(help.output, "Never run repair on a store that a program has open"))
      << help.output;
}

}  // namespace
}  // namespace quendex_test
