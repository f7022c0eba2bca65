// Screenshots of both entry windows with each kind selected, under /tmp for
// a person to look at, and a check that no caption is cut off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include "transactions/deposit_dialog.h"
#include "transactions/entry_rules.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

class TransactionsScreenshotTest : public testing::TransactionsTest {
 protected:
  // Every radio button and check box of the window shows its whole caption.
  void ExpectCaptionsFit(plat::Hwnd d) {
    for (QWidget* w : QApplication::allWidgets()) {
      const QVariant v = w->property("plat_hwnd");
      if (!v.isValid() || plat::get_parent(plat::Hwnd(v.toULongLong())) != d)
        continue;
      if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
      }
    }
  }
  // The number, date and amount fields show the widest text they take whole:
  // four digits of an item number, an eight-character date and a full amount.
  void ExpectFieldsFit(plat::Hwnd d) {
    const std::pair<int, const char*> fields[] = {
        {800, "6008"}, {800, "9999"}, {805, "12/31/99"}, {820, "99999.99"}};
    for (const auto& [id, text] : fields) {
      auto* edit = qobject_cast<QLineEdit*>(testing::WidgetOf(plat::get_dlg_item(d, id)));
      ASSERT_NE(edit, nullptr) << id;
      edit->setText(text);
      const QMargins m = edit->textMargins();
      const int frame =
          edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
      // The edit keeps a margin of two pixels on each side inside its frame.
      const int need =
          edit->fontMetrics().horizontalAdvance(edit->text()) + m.left() + m.right() + frame + 4;
      EXPECT_LE(need, edit->width()) << "field " << id << " showing " << text;
    }
  }
  void Shoot(plat::Hwnd d, const std::string& name, int kind) {
    Click(d, kind);
    Type(d, 999, "Check Accepted");
    EXPECT_TRUE(plat::test::save_screenshot(
        d, "/tmp/vantrel-" + name + "-" + std::to_string(kind) + ".png"));
  }
};

TEST_F(TransactionsScreenshotTest, DepositsWithEachKind) {
  const plat::Hwnd d = OpenDeposits();
  ExpectCaptionsFit(d);
  ExpectFieldsFit(d);
  for (const auto& kind : trans::deposit_kinds())
    Shoot(d, "deposit", kind.id);
}

TEST_F(TransactionsScreenshotTest, WithdrawalWithEachKind) {
  const plat::Hwnd w = OpenWithdrawals();
  ExpectCaptionsFit(w);
  ExpectFieldsFit(w);
  for (const auto& kind : trans::withdrawal_kinds())
    Shoot(w, "withdrawal", kind.id);
}

}  // namespace
}  // namespace vantrel
