/*
 * Thin helpers over the platform dialog layer: CreateFromTemplate registers a template under a
 * name at most once, then creates the dialog from whatever is registered under that name.
 */
#include "core/dialog_utils.h"

#include <utility>

#include "platform/window.h"

namespace vantrel {

void FocusItem(plat::Hwnd dialog, int id) {
  plat::set_focus(plat::get_dlg_item(dialog, id));
}

void RegisterTemplateOnce(std::string_view name, plat::DialogTemplate (*make_template)()) {
  if (plat::find_dialog(name) == nullptr)
    plat::register_dialog(name, make_template());
}

plat::Hwnd CreateFromTemplate(std::string_view name, plat::DialogTemplate (*make_template)(),
                              plat::Hwnd owner, plat::DlgProc proc) {
  RegisterTemplateOnce(name, make_template);
  return plat::create_dialog(name, owner, std::move(proc));
}

}  // namespace vantrel
