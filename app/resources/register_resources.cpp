/*
 * Registers the menus, the accelerators and the two frame dialogs by name. A static flag, set
 * before the first registration, makes later calls return at once.
 */
#include "resources/resources.h"

namespace vantrel {

void RegisterProgramResources() {
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  plat::register_menu(kMainMenuName, MainMenuTemplate());
  plat::register_menu(kSubHelpMenuName, SubHelpMenuTemplate());
  plat::register_accelerators(kMainAccName, MainAccelerators());
  plat::register_dialog(kAboutBoxName, AboutBoxTemplate());
  plat::register_dialog(kPendingDialogName, PendingTemplate());
}

}  // namespace vantrel
