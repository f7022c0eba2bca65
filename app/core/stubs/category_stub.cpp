// Placeholder until the window is built: the command opens nothing.
#include "core/windows.h"

namespace vantrel {

plat::Hwnd CreateCategoryWindow(plat::Hwnd) {
  return 0;
}

}  // namespace vantrel
