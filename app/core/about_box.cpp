/*
 * Runs the About box: it is filled from the string table when it opens and closed by OK or Cancel.
 */
#include "core/about_box.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "resources/resources.h"

namespace vantrel {

plat::LResult ABOUT(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam) {
  switch (m) {
    case plat::msg::init_dialog: {
      static constexpr std::pair<int, int> kTexts[] = {
          {str::version, about_dlg::kVersion},
          {str::author, about_dlg::kAuthor},
          {str::contact, about_dlg::kContact},
          {str::release_date, about_dlg::kReleaseDate}};
      for (const auto& [string_id, control] : kTexts) {
        // Each string is cut to its first 20 characters before it is shown.
        plat::set_dlg_item_text(dialog, control, LoadResourceString(string_id).substr(0, 20));
      }
      return 1;
    }
    case plat::msg::command:
      // OK and Cancel both end the dialog with the same result, 1.
      if (plat::loword(w) == plat::id::ok || plat::loword(w) == plat::id::cancel) {
        plat::end_dialog(dialog, 1);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

void RunAboutBox(plat::Hwnd owner) {
  RegisterProgramResources();
  plat::dialog_box(kAboutBoxName, owner, ABOUT);
}

}  // namespace vantrel
