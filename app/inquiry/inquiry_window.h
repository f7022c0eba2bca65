// The inquiry mode of the main window: its own procedure, menu, accelerator
// table and message loop, until the user leaves it.
#pragma once

#include <string>

#include "platform/types.h"

namespace vantrel {

// The private message the mode initialises itself with from inside its loop.
inline constexpr plat::Msg kInquiryInit = plat::Msg(0x0400 + 1);

inline constexpr const char kListingFileName[] = "Temp";
inline constexpr const char kListingCaption[] = "Inquiries";

// Runs the mode on the main window (command 245); returns when it ends.
void EnterInquiryMode(plat::Hwnd main);

// The window procedure that stands in for the main window's during the mode.
plat::LResult INQWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l);

// Runs the inquiry mode of the main window (command 245) until the user leaves it.
void RunInquiry(plat::Hwnd main_window);

// The listing file of the mode: "Temp" in the data directory (the program's
// working directory when the mode started).
std::string ListingFilePath();

}  // namespace vantrel
