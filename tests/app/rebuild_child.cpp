// Runs one maintenance command on the default account of a data directory,
// for the crash tests, which run it under a preloaded library that kills it
// or makes a file call fail. Prints the command's message and exits 0 when
// the command completed, 3 when it stopped with nothing changed, 4 when the
// new data set waits for the next start.
//
//   rebuild_child new_year|reorganise|payees   (in the data directory)
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "maintenance/account_setup.h"
#include "maintenance/payee_rebuild.h"
#include "maintenance/rebuild_checks.h"

int main(int argc, char** argv) {
  using namespace vantrel;
  if (argc != 2)
    return 2;
  const ProgressSink quiet = [](int, std::string_view) {};
  ProgramState& st = state();
  st.current_date = "03/07/91";
  TakeAccount(st.account, DefaultAccount());
  if (LoadControlRecord(quiet, WithAutomatic::no, 0) != Outcome::ready)
    return 2;
  TakeCounters(st.account, st.check_record);
  if (std::strcmp(argv[1], "payees") == 0)
    return RebuildPayeeTotals(quiet).complete ? 0 : 3;
  const RebuildMode mode =
      std::strcmp(argv[1], "new_year") == 0 ? RebuildMode::new_year : RebuildMode::reorganise;
  const RebuildReport report = RebuildChecksData(mode, {quiet}, 1800000000);
  std::fputs(report.message.c_str(), stdout);
  switch (report.result) {
    case RebuildReport::Result::done:
      return 0;
    case RebuildReport::Result::unchanged:
      return 3;
    case RebuildReport::Result::finish_at_start:
      return 4;
  }
  return 2;
}
