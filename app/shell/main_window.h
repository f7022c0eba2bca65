// The main window: class "Vantrel", the balance line, the menu commands and
// the rules they keep (one window per kind; account-wide commands only with
// every window closed).
#pragma once

#include <string_view>

#include "platform/types.h"

namespace vantrel {

inline constexpr const char kMainClassName[] = "Vantrel";
inline constexpr const char kFirstTitle[] = "Checkbook Windows Application";
inline constexpr const char kShutDownText[] = "You must shut down all transactions first";
inline constexpr const char kConfirmText[] = "Are you REALLY SURE you want to do this?";
inline constexpr const char kTriggersOnText[] =
    "Automatic trigger processing is now active for this account !!!";

// Registers the main window class; false when the layer refuses it.
bool RegisterMainClass();
// Creates the main window at (30, 30) with the default size and a vertical
// scroll bar; 0 on failure.
plat::Hwnd CreateMainWindow();

// The main window procedure.
plat::LResult MAINWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l);

// Makes the main window quit its loop right after it first paints the
// balance line (used to time start-up).
void QuitAfterFirstBalancePaint(bool enable);

}  // namespace vantrel
