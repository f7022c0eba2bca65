// Screenshots of the Data Corrections and Void Checks windows in each mode,
// under /tmp for a person to look at, and a check that no caption, field or
// status text is cut off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "corrections/correction_dialog.h"
#include "corrections/void_dialog.h"
#include "corrections_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

// The longest texts the windows show: a payee of 25 characters and the
// status naming it when its total could not be updated.
constexpr const char kLongPayee[] = "Northern Gas and Electric";
constexpr const char kLongStatus[] = "Payee total not updated: Northern Gas and Electric";

class CorrectionsScreenshotTest : public testing::CorrectionsTest {
 protected:
  void SetUp() override {
    CorrectionsTest::SetUp();
    PutItem({104, kLongPayee, 12345.67, 0, 1, 0, 1, 'W', "Memo of twenty-five chars"});
  }
  // Every button and static text of the window shows its whole text.
  void ExpectTextsFit(plat::Hwnd d) {
    for (int id : {999, 810, 2, 105, 115, 807, 117, 846}) {
      QWidget* w = testing::WidgetOf(plat::get_dlg_item(d, id));
      if (!w)
        continue;
      // A push button's size hint has a minimum width of its own; its text is
      // what must fit.
      int hint = w->sizeHint().width();
      if (auto* b = qobject_cast<QPushButton*>(w))
        hint = b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 8;
      EXPECT_LE(hint, w->width()) << "control " << id << " of " << plat::get_window_text(d);
    }
  }
  void Shoot(plat::Hwnd d, const std::string& name) {
    Pump();
    EXPECT_TRUE(plat::test::save_screenshot(d, "/tmp/vantrel-" + name + ".png"));
  }
};

TEST_F(CorrectionsScreenshotTest, DataCorrectionsInEachMode) {
  const plat::Hwnd c = OpenCorrections();
  Type(c, correction_dlg::kStatus, kLongStatus);
  ExpectTextsFit(c);
  Shoot(c, "corrections-retrieve");
  Retrieve(c, "104");
  Type(c, correction_dlg::kStatus, kLongStatus);
  ExpectTextsFit(c);
  Shoot(c, "corrections-modify");
}

TEST_F(CorrectionsScreenshotTest, VoidChecksInEachMode) {
  const plat::Hwnd v = OpenVoids();
  Type(v, void_dlg::kStatus, kLongStatus);
  ExpectTextsFit(v);
  Shoot(v, "voids-retrieve");
  Retrieve(v, "104");
  ExpectTextsFit(v);
  Shoot(v, "voids-void");
  Click(v, void_dlg::kDelete);
  Shoot(v, "voids-delete");
  Click(v, void_dlg::kCancel);
  Retrieve(v, "103");
  Click(v, void_dlg::kUnvoid);
  Type(v, void_dlg::kStatus, kLongStatus);
  ExpectTextsFit(v);
  Shoot(v, "voids-unvoid");
}

}  // namespace
}  // namespace vantrel
