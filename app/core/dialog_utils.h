// Small dialog utilities: giving a control the focus, and creating a
// modeless dialog from a template registered once.
#pragma once

#include <string_view>

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

// Gives a control of the dialog the keyboard focus.
void FocusItem(plat::Hwnd dialog, int id);

// Registers `make_template()` as `name` unless a template of that name is
// registered already, so a window opened again keeps its first template.
void RegisterTemplateOnce(std::string_view name, plat::DialogTemplate (*make_template)());

// Creates a modeless dialog owned by `owner` from the template registered as
// `name`, registering `make_template()` first when no template of that name
// is registered yet. Returns 0 when nothing was created.
plat::Hwnd CreateFromTemplate(std::string_view name, plat::DialogTemplate (*make_template)(),
                              plat::Hwnd owner, plat::DlgProc proc);

}  // namespace vantrel
