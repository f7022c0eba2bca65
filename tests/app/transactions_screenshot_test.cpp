// Screenshots of both entry windows with each kind selected, under /tmp for
// a person to look at, and a check that no caption is cut off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "transactions/deposit_dialog.h"
#include "transactions/entry_rules.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"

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
  for (const auto& kind : trans::deposit_kinds())
    Shoot(d, "deposit", kind.id);
}

TEST_F(TransactionsScreenshotTest, WithdrawalWithEachKind) {
  const plat::Hwnd w = OpenWithdrawals();
  ExpectCaptionsFit(w);
  for (const auto& kind : trans::withdrawal_kinds())
    Shoot(w, "withdrawal", kind.id);
}

}  // namespace
}  // namespace vantrel
