// A dialog with every kind of control, grabbed as a PNG for a person to look
// at (written to $PLATFORM_SCREENSHOT_DIR, default /tmp).
#include <QImage>

#include "fixtures.h"

namespace {

using namespace plat_test;
using plat::ControlKind;
namespace cs = plat::cs;

// The dialog procedure returns true only for init_dialog and false for every other message, so the
// dialog keeps its default handling.
TEST(Demo, EveryControlKindScreenshot) {
  plat::register_dialog(
      "Demo",
      {"Every Control",
       40,
       40,
       230,
       150,
       plat::ds::caption | plat::ds::sys_menu | plat::ds::visible,
       {{-1, ControlKind::static_text, "&Payee:", 4, 8, 40, 8, cs::align_right},
        {810, ControlKind::combo_box, "", 48, 6, 110, 60, cs::tab_stop | cs::sorted},
        {-1, ControlKind::static_text, "Amount:", 4, 24, 40, 8, cs::align_right},
        {820, ControlKind::edit, "12.50", 48, 22, 50, 12, cs::tab_stop | cs::align_right},
        {-1, ControlKind::static_text, "Left text wraps to two lines", 110, 22, 60, 16, 0},
        {898, ControlKind::group_box, "Type", 4, 40, 80, 40, 0},
        {871, ControlKind::radio_button, "&Debit", 10, 52, 60, 10, cs::tab_stop},
        {873, ControlKind::radio_button, "C&redit", 10, 64, 60, 10, 0},
        {110, ControlKind::check_box, "De&lete?", 92, 44, 60, 10, cs::tab_stop},
        {812, ControlKind::list_box, "", 92, 58, 80, 40, cs::tab_stop},
        {-1, ControlKind::static_text, "Centred", 4, 86, 80, 8, cs::align_center},
        {1, ControlKind::push_button, "&OK", 180, 6, 44, 14, cs::tab_stop | cs::default_button},
        {2, ControlKind::push_button, "Cancel", 180, 24, 44, 14, cs::tab_stop},
        {105, ControlKind::push_button, "Retrieve", 180, 42, 44, 14, cs::tab_stop | cs::disabled},
        {999, ControlKind::static_text, "Deposit accepted", 0, 136, 230, 10, cs::align_center}}});
  // The single item has no popup flag and an empty submenu, so it sits directly on the menu bar
  // and sends command 410.
  plat::register_menu("DemoHelp", {{"\bTransaction &Help", 410, plat::mf::none, {}}});
  plat::Hwnd d = plat::create_dialog(
      "Demo", 0, [](plat::Hwnd, plat::Msg m, plat::WParam, plat::LParam) -> plat::LResult {
        return m == plat::msg::init_dialog;
      });
  ASSERT_NE(d, 0u);
  // The rectangle is read before the menu is set, so it still holds the template's frame size.
  plat::Rect r = plat::get_window_rect(d);
  plat::set_menu(d, plat::load_menu("DemoHelp"));
  // The window grows by exactly one menu bar height, so adding the menu does not shrink the client
  // area. The check on the client height below depends on this.
  plat::move_window(d, r.left, r.top, r.width(),
                    r.height() + plat::get_system_metric(plat::Metric::menu_height));
  // This marks Debit the way program code would, which the screenshot then shows.
  plat::check_dlg_button(d, 871, true);
  for (const char* s : {"Smith", "Jones", "Acme Utilities"})
    plat::combo_add_string(plat::get_dlg_item(d, 810), s);
  for (const char* s : {"101 Rent", "102 Food"})
    plat::list_add_string(plat::get_dlg_item(d, 812), s);
  // Setting the text of combo 810 puts "Acme Utilities" in its edit part, matching the entry added
  // above.
  plat::set_dlg_item_text(d, 810, "Acme Utilities");
  // Pending events are processed so the controls are fully drawn before the grab.
  settle();
  const char* env = std::getenv("PLATFORM_SCREENSHOT_DIR");
  std::string path = std::string(env ? env : "/tmp") + "/platform-demo-dialog.png";
  // The test stops here if the PNG could not be written, because the next step reads that file
  // back.
  ASSERT_TRUE(plat::test::save_screenshot(d, path));
  QImage img(QString::fromStdString(path));
  // The saved file must have the same size as a fresh grab of the dialog, so nothing was cropped
  // or scaled when it was saved.
  EXPECT_EQ(img.size(), plat::test::grab(d).size());
  // The menu bar did not eat into the controls' space.
  EXPECT_EQ(plat::get_client_rect(d).height(),
            plat::dialog_units_to_pixels({0, 0, 230, 150}).bottom);
  plat::destroy_window(d);
}

}  // namespace

namespace {

TEST(Demo, FrameWithMenuScrollBarAndCentredLineScreenshot) {
  static plat_test::MessageLog log;
  plat::register_menu(
      "DemoMain", {{"&Maintenance", 0, plat::mf::popup, {{"E&xit", 299, plat::mf::none, {}}}},
                   {"&Transactions", 0, plat::mf::popup, {{"&Deposits", 230, plat::mf::none, {}}}},
                   {"\bF1=Help", 400, plat::mf::none, {}}});
  plat::Hwnd h = plat_test::make_frame(log, plat::ws::overlapped_window | plat::ws::vscroll);
  plat::set_menu(h, plat::load_menu("DemoMain"));
  plat::show_window(h, plat::Show::normal);
  plat_test::settle();
  plat::Hdc dc = plat::get_dc(h);
  plat::Rect r = plat::get_client_rect(h);
  plat::fill_rect(dc, r, plat::get_sys_color_brush(plat::SysColor::window));
  std::string line = "Balance:      0.00 Next check:  100 Next OLB:    0 (6001)";
  plat::Size ext = plat::get_text_extent(dc, line);
  // The line is centred horizontally and its bottom sits on the client bottom. For example, a
  // 400-pixel client with a 300-pixel text extent gives x = (400 - 300) / 2 = 50.
  plat::text_out(dc, (r.width() - ext.cx) / 2, r.bottom - ext.cy, line);
  plat::release_dc(h, dc);
  const char* env = std::getenv("PLATFORM_SCREENSHOT_DIR");
  ASSERT_TRUE(
      plat::test::save_screenshot(h, std::string(env ? env : "/tmp") + "/platform-demo-frame.png"));
  // Exactly one text line may be read from the window, so the frame's own drawing adds no other
  // text.
  EXPECT_EQ(plat::test::screen_lines(h), std::vector<std::string>{line});
  plat::destroy_window(h);
}

}  // namespace
