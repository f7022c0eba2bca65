// What start-up does after the last program on the data directory ended
// uncleanly (killed, crashed, or the power failed): each data set of the
// working account is verified with the store tool, and for one that is not
// sound the user is offered a repair (the tool keeps a copy of the old
// files) or to quit. A clean start runs none of this.
#pragma once

#include <string>
#include <vector>

#include "shell/store_tool.h"

namespace vantrel {

// The data sets checked, by base name: "Accnt" and the data sets of
// account "0" whose data files exist. The data directory is the current
// directory.
std::vector<std::string> DataSetsToCheck();

// Verifies one data set: exit code 0 when sound.
ToolRun VerifyDataSet(const std::string& base);
// Repairs one data set, keeping its old files beside it as BASE*.bak: exit code 0
// when the data set is sound afterwards. The output names what changed and
// any item the interrupted change left in doubt.
ToolRun RepairDataSet(const std::string& base);

// Checks every data set after an unclean end, offering each damaged one's
// repair in a message box. Returns false when the user chose to quit or a
// repair failed; the program then ends without starting.
bool CheckDataAfterUncleanEnd();

}  // namespace vantrel
