// Placeholder until the inquiry mode is built.
#include "shell/windows.h"

namespace vantrel {

void RunInquiry(plat::Hwnd) {}

}  // namespace vantrel
