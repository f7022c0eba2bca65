// Placeholder until the change of working account is built: nothing changes.
#include "core/windows.h"

namespace vantrel {

bool RunAccountChange(plat::Hwnd) {
  return false;
}

}  // namespace vantrel
