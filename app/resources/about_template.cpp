// "AboutBox": the program's name, and the version, author, contact and
// release date from the string table.
#include "resources/resources.h"

namespace vantrel {

// The id-bearing static texts are empty here and receive the version, author, contact and release
// date string table entries.
plat::DialogTemplate AboutBoxTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  plat::DialogTemplate t;
  t.caption = "About Checkbook";
  t.x = 40;
  t.y = 30;
  t.cx = 180;
  t.cy = 112;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::visible;
  // The two title rows span the full 180-unit width and are centered. The label and value rows sit
  // 12 units apart from y 40 to y 76, with labels at x 24 and values at x 78.
  t.controls = {
      {-1, ControlKind::static_text, "Vantrel", 0, 8, 180, 10, cs::align_center},
      {-1, ControlKind::static_text, "Personal Checkbook Manager", 0, 20, 180, 10,
       cs::align_center},
      {-1, ControlKind::static_text, "Version:", 24, 40, 50, 10, 0},
      {about_dlg::kVersion, ControlKind::static_text, "", 78, 40, 90, 10, 0},
      {-1, ControlKind::static_text, "Author:", 24, 52, 50, 10, 0},
      {about_dlg::kAuthor, ControlKind::static_text, "", 78, 52, 90, 10, 0},
      {-1, ControlKind::static_text, "Contact:", 24, 64, 50, 10, 0},
      {about_dlg::kContact, ControlKind::static_text, "", 78, 64, 90, 10, 0},
      {-1, ControlKind::static_text, "Released:", 24, 76, 50, 10, 0},
      {about_dlg::kReleaseDate, ControlKind::static_text, "", 78, 76, 90, 10, 0},
      {1, ControlKind::push_button, "OK", 70, 92, 40, 14, cs::default_button | cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
