/*
 * Shows the pending automatic transactions dialog. ShowPendingIfActive sets the "Automatic
 * Triggers" check mark from the check record's tax_item, and only when that is 1 runs the dialog
 * modally and repaints the main window. AUTOPROC ends the dialog only on STOP or Cancel.
 */
#include "masters/pending_dialog.h"

#include "core/state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/resources.h"

namespace vantrel {

plat::LResult AUTOPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam) {
  switch (m) {
    case plat::msg::init_dialog:
      return 1;
    case plat::msg::command:
      if (plat::loword(w) == pending_dlg::kStop)
        plat::end_dialog(dialog, 0);
      if (plat::loword(w) == pending_dlg::kCancel)
        plat::end_dialog(dialog, 1);
      return 0;
    default:
      return 0;
  }
}

plat::LResult RunPendingDialog(plat::Hwnd owner) {
  // The template is found by name, so registration must come first; after the first call it
  // returns at once.
  RegisterProgramResources();
  return plat::dialog_box(kPendingDialogName, owner, AUTOPROC);
}

void ShowPendingIfActive(plat::Hwnd main) {
  const bool active = state().check_record.tax_item == 1;
  plat::check_menu_item(plat::get_menu(main), cmd::automatic_triggers, active);
  if (!active)
    return;
  RunPendingDialog(main);
  // The whole main window is invalidated once the dialog has closed.
  plat::invalidate_rect(main, nullptr, true);
}

}  // namespace vantrel
