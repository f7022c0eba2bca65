// "Category Update": looks a category up by its code and adds, updates or
// deletes it. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace category_dlg {
enum Id : int {
  kAction = 1,
  kCancel = 2,
  kCategory = 825,
  kDelete = 846,
  kDescription = 890,
  kStatus = 999,
};
}  // namespace category_dlg

inline constexpr const char kCategoryTemplateName[] = "CategoryUpdDlg";

plat::DialogTemplate CategoryTemplate();

// The dialog procedure of the category master window.
plat::LResult CATEGORYWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "CategoryUpdDlg" for command 220, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreateCategoryWindow(plat::Hwnd owner);

}  // namespace vantrel
