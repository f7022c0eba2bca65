// The About box: the program's version, author, contact and release date.
#pragma once

#include "platform/types.h"

namespace vantrel {

// The dialog procedure: fills 846, 847, 848 and 805 from the string table;
// OK (1) and Cancel (2, Escape) close it.
plat::LResult ABOUT(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

void RunAboutBox(plat::Hwnd owner);

}  // namespace vantrel
