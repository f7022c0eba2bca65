// Creation and text access of controls, shared by the dialog code.
#pragma once

#include <QString>

#include "core.h"

namespace plat::detail {

Hwnd create_control(Window* dialog, const ControlTemplate& t);
QString control_qtext(Window* c);
void control_set_qtext(Window* c, const QString& text);

}  // namespace plat::detail
