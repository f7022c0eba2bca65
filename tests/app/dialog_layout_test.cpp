// The crowded dialogs laid out at the usual font size and at a large one (as
// a 144 dpi screen gives): every control lies inside the dialog, no two
// controls overlap, and a group box's frame runs above the controls it
// encloses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "masters/account_dialog.h"
#include "platform/platform.h"
#include "transactions/withdrawal_dialog.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::WidgetOf;

QRect Inside(plat::Hwnd control) {
  const plat::Rect r = plat::get_window_rect(control);
  return QRect(r.left, r.top, r.width(), r.height());
}

// Where the group box's frame begins: the top of the vertical line its left
// edge draws, a run of drawn pixels longer than any letter of the title.
int FrameTop(QWidget* group) {
  const QImage img = group->grab().toImage();
  const QRgb background = group->palette().color(QPalette::Window).rgb();
  const int run = group->fontMetrics().height() + 2;
  const auto drawn = [&](int y) {
    return img.pixel(0, y) != background || (img.width() > 1 && img.pixel(1, y) != background);
  };
  for (int y = 0; y + run <= img.height(); ++y) {
    int n = 0;
    while (n < run && drawn(y + n))
      ++n;
    if (n == run)
      return y;
  }
  return img.height();
}

TEST(DialogLayoutTest, CrowdedDialogsKeepTheirControlsApartAndInside) {
  plat::register_dialog("LayoutAccounts", AccountTemplate());
  plat::register_dialog("LayoutWithdrawal", WithdrawalTemplate());
  const QFont saved = QApplication::font();
  for (double scale : {1.0, 1.5}) {
    QFont f = saved;
    f.setPointSizeF(saved.pointSizeF() * scale);
    QApplication::setFont(f);
    for (const char* name : {"LayoutAccounts", "LayoutWithdrawal"}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
      const plat::DialogTemplate& t = *plat::find_dialog(name);
      const plat::Hwnd d = plat::create_dialog(
          name, 0, [](plat::Hwnd, plat::Msg m, plat::WParam, plat::LParam) -> plat::LResult {
            return m == plat::msg::init_dialog;
          });
      ASSERT_NE(d, 0u);
      const plat::Rect c = plat::get_client_rect(d);
      const QRect client(0, 0, c.width(), c.height());
      std::vector<plat::Hwnd> controls;
      std::vector<plat::Hwnd> groups;
      const std::vector<plat::Hwnd> all = plat::test::dialog_controls(d);
      ASSERT_EQ(all.size(), t.controls.size());
      for (size_t i = 0; i < t.controls.size(); ++i) {
        const plat::Hwnd h = all[i];
        (t.controls[i].kind == plat::ControlKind::group_box ? groups : controls).push_back(h);
        EXPECT_TRUE(client.contains(Inside(h)))
            << t.controls[i].text << " " << t.controls[i].id << " reaches outside the dialog";
      }
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Inside(controls[i]).intersects(Inside(controls[j])))
              << plat::get_window_text(controls[i]) << " (" << plat::get_dlg_ctrl_id(controls[i])
              << ") overlaps " << plat::get_window_text(controls[j]) << " ("
              << plat::get_dlg_ctrl_id(controls[j]) << ")";
      for (plat::Hwnd g : groups) {
        const QRect box = Inside(g);
        const int frame_top = box.top() + FrameTop(WidgetOf(g));
        for (plat::Hwnd h : controls) {
          if (!box.intersects(Inside(h)))
            continue;
          EXPECT_TRUE(box.contains(Inside(h)))
              << plat::get_window_text(h) << " straddles the frame";
          EXPECT_LT(frame_top, Inside(h).top())
              << plat::get_window_text(h) << " lies across the frame's top";
        }
      }
      plat::destroy_window(d);
      plat::test::pump();
    }
  }
  QApplication::setFont(saved);
}

}  // namespace
}  // namespace vantrel
