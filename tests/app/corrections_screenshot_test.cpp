// Screenshots of the Data Corrections and Void Checks windows in each mode,
// under /tmp for a person to look at, and a check that no caption, field or
// status text is cut off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "corrections/correction_dialog.h"
#include "corrections/void_dialog.h"
#include "corrections_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

// The longest texts the windows show: a payee of 25 characters, an amount
// of nine characters (what the amount field reads), a category description
// of 15 characters and the status naming the payee when its total could not
// be updated.
constexpr const char kLongPayee[] = "Northern Gas and Electric";
constexpr double kLongAmount = 123456.78;
constexpr const char kLongCategory[] = "Household Goods";
constexpr const char kLongStatus[] = "Payee total not updated: Northern Gas and Electric";

class CorrectionsScreenshotTest : public testing::CorrectionsTest {
 protected:
  void SetUp() override {
    CorrectionsTest::SetUp();
    SetCategory('H', kLongCategory);
    PutItem({104, kLongPayee, kLongAmount, 0, 1, 0, 1, 'H', "Memo of twenty-five chars"});
  }
  // The width the control's text needs and the width it has.
  static std::pair<int, int> Room(QWidget* w, plat::Hwnd h) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* b = qobject_cast<QPushButton*>(w))
      return {fm.horizontalAdvance(b->text().remove('&')) + 8, w->width()};
    if (qobject_cast<QAbstractButton*>(w))
      return {w->sizeHint().width(), w->width()};
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
      edit = c->lineEdit();
    if (edit) {
      const QMargins m = edit->textMargins();
      // The frame and the edit's own margin of two pixels on each side.
      const int frame =
          edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
      return {fm.horizontalAdvance(edit->text()) + m.left() + m.right() + frame + 4, edit->width()};
    }
    const QString text = QString::fromStdString(plat::get_window_text(h)).remove('&');
    return {fm.horizontalAdvance(text), w->width()};
  }
  // Every control of the window shows its whole text.
  void ExpectTextsFit(plat::Hwnd d) {
    for (int id : {999, 800, 805, 810, 815, 820, 825, 807, 2, 105, 115, 117, 846}) {
      const plat::Hwnd h = plat::get_dlg_item(d, id);
      QWidget* w = testing::WidgetOf(h);
      if (!w)
        continue;
      const auto [need, has] = Room(w, h);
      EXPECT_LE(need, has) << "control " << id << " of " << plat::get_window_text(d) << ": "
                           << plat::get_dlg_item_text(d, id) << " needs " << need << " px";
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
