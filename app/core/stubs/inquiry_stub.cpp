// Placeholder until the inquiry mode is built.
#include "core/windows.h"

namespace vantrel {

void RunInquiry(plat::Hwnd) {}

}  // namespace vantrel
