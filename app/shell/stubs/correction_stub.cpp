// Placeholder until the window is built: the command opens nothing.
#include "shell/windows.h"

namespace vantrel {

plat::Hwnd CreateCorrectionWindow(plat::Hwnd) {
  return 0;
}

}  // namespace vantrel
