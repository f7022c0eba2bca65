// End to end with real key and mouse events on the real widgets: a check
// recorded in the Withdrawal window, then corrected, voided, unvoided and
// deleted through the two correction windows opened from the menu, with the
// balance line and the payee's total followed at every step.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "corrections/correction_dialog.h"
#include "corrections/void_dialog.h"
#include "corrections_fixture.h"
#include "platform/help.h"
#include "transactions/withdrawal_dialog.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

namespace cd = correction_dlg;
namespace vd = void_dlg;
namespace wd = withdrawal_dlg;
using testing::InputOf;
using testing::WidgetOf;

class CorrectionsKeysTest : public testing::TransactionsTest {
 protected:
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      Pump();
    }
  }
  // Opens a main menu popup with Alt+letter and picks an item by its letter.
  plat::Hwnd MenuKeys(Qt::Key popup, Qt::Key item, WindowKind kind) {
    QTest::keyClick(WidgetOf(main_), popup, Qt::AltModifier);
    Settle();
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_NE(menu, nullptr) << "no popup opened";
    if (menu)
      QTest::keyClick(menu, item);
    Settle();
    return window_slot(kind).hwnd;
  }
  // Keys go to the control that has the layer's focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(InputOf(plat::get_focus()), key, mods);
    Settle();
  }
  void Keys(const char* text) {
    QTest::keyClicks(InputOf(plat::get_focus()), text);
    Settle();
  }
  // Check 0102 of 25.00 to Acme Power, cleared, straight into the register.
  void StoreClearedCheck(int tax_item) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    CheckRecord rec;
    rec.number = "0102";
    rec.payee = "Acme Power";
    rec.payee_key = FormatPayeeKey("Acme Power", 102);
    rec.item_no = 102;
    rec.date = "03/01/91";
    rec.amount = 25.0;
    rec.category = 'W';
    rec.cleared = 1;
    rec.tax_item = tax_item;
    ASSERT_EQ(StoreRecord(h, rec), ISAM_OK);
    CloseAfterUse(h);
  }
  void Mouse(plat::Hwnd d, int id) {
    QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, id)), Qt::LeftButton);
    Settle();
  }
  // Opens a drop-down with Alt+Down and walks down its list to `index`.
  void ChooseFromList(plat::Hwnd d, int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(plat::get_dlg_item(d, id)));
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(InputOf(plat::get_dlg_item(d, id)), Qt::Key_Down, Qt::AltModifier);
    Settle();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Home);
    for (int i = 0; i < index; ++i)
      QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    Settle();
  }
  // The help window took the focus; the user goes back to the window.
  void BackFromHelp(plat::Hwnd d, int id) {
    plat::set_active_window(d);
    plat::set_focus(plat::get_dlg_item(d, id));
    Settle();
  }
  bool Focused(plat::Hwnd d, int id) { return plat::get_focus() == plat::get_dlg_item(d, id); }
  void ExpectState(const std::string& balance_line, double paid) {
    EXPECT_EQ(plat::test::screen_lines(main_), std::vector<std::string>{balance_line});
    EXPECT_DOUBLE_EQ(PaidToDate("Acme Power"), paid);
  }
};

TEST_F(CorrectionsKeysTest, CheckRecordedCorrectedVoidedUnvoidedAndDeleted) {
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  const plat::Hwnd w = MenuKeys(Qt::Key_T, Qt::Key_W, WindowKind::withdrawals);
  ASSERT_NE(w, 0u);
  Key(Qt::Key_C, Qt::AltModifier);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Keys("Acme Power");
  Key(Qt::Key_Tab);
  Keys("50");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Keys("W");
  Key(Qt::Key_Return);
  ASSERT_EQ(Status(w), "Check accepted");
  ExpectState("Balance:    450.00 Next check:  102 Next OLB:  501 (6002)", 60.0);
  Key(Qt::Key_F4, Qt::AltModifier);
  ASSERT_FALSE(window_slot(WindowKind::withdrawals).open);

  // Correct the amount: number typed, Enter retrieves, Tab to the amount.
  const plat::Hwnd c = MenuKeys(Qt::Key_C, Qt::Key_D, WindowKind::corrections);
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(Focused(c, cd::kNumber));
  Keys("101");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(c, cd::kAction)), "Modify");
  EXPECT_TRUE(Focused(c, cd::kDate));
  Key(Qt::Key_F1);
  EXPECT_EQ(plat::help_state().key, "CORRECTIONS");
  BackFromHelp(c, cd::kDate);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Status(c), "Data correction was cancelled");
  Keys("101");
  Key(Qt::Key_Return);
  Key(Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(Focused(c, cd::kAmount));
  Keys("45");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(c), "Data was corrected");
  ExpectState("Balance:    455.00 Next check:  102 Next OLB:  501 (6002)", 55.0);
  Key(Qt::Key_F4, Qt::AltModifier);
  ASSERT_FALSE(window_slot(WindowKind::corrections).open);
  EXPECT_DOUBLE_EQ(Control().amount, 455.0);

  // Void it, picked from the list; Enter presses the action button.
  const plat::Hwnd v = MenuKeys(Qt::Key_C, Qt::Key_V, WindowKind::voids);
  ASSERT_NE(v, 0u);
  ChooseFromList(v, vd::kNumber, 0);
  EXPECT_EQ(Text(v, vd::kNumber), "0101-(45.00)Acme Power          ");
  EXPECT_TRUE(Focused(v, vd::kAction));
  Key(Qt::Key_F1);
  EXPECT_EQ(plat::help_state().key, "VOIDS");
  BackFromHelp(v, vd::kAction);
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(v), "Check was voided");
  ExpectState("Balance:    500.00 Next check:  102 Next OLB:  501 (6002)", 10.0);

  // Unvoid with Alt+U.
  Keys("101");
  Key(Qt::Key_Return);
  EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(v, vd::kAction)), "Un-Void");
  Key(Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(Checked(v, vd::kUnvoid));
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(v), "Check was un-voided");
  ExpectState("Balance:    455.00 Next check:  102 Next OLB:  501 (6002)", 55.0);

  // Delete with a mouse click on the box and on the button.
  Keys("101");
  Key(Qt::Key_Return);
  Mouse(v, vd::kDelete);
  EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(v, vd::kAction)), "Delete");
  Mouse(v, vd::kAction);
  EXPECT_EQ(Status(v), "Item was deleted");
  ExpectState("Balance:    500.00 Next check:  102 Next OLB:  501 (6002)", 10.0);
  EXPECT_FALSE(Item("0101").has_value());
  Key(Qt::Key_F4, Qt::AltModifier);
  EXPECT_DOUBLE_EQ(Control().amount, 500.0);
  EXPECT_TRUE(MessageBoxes().empty());
}

// Tab walks every field that takes input, in the order of the window, and
// skips the ones the item leaves disabled.
TEST_F(CorrectionsKeysTest, TabWalksTheFieldsInOrder) {
  StoreClearedCheck(0);

  const plat::Hwnd c = MenuKeys(Qt::Key_C, Qt::Key_D, WindowKind::corrections);
  ASSERT_NE(c, 0u);
  Keys("102");
  Key(Qt::Key_Return);
  for (int id : {cd::kAmount, cd::kMemo, cd::kCategory, cd::kUnclear, cd::kTaxItem, cd::kAction,
                 cd::kCancel, cd::kNumber, cd::kDate}) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(c, id)) << id;
  }
  Key(Qt::Key_F4, Qt::AltModifier);

  const plat::Hwnd v = MenuKeys(Qt::Key_C, Qt::Key_V, WindowKind::voids);
  ASSERT_NE(v, 0u);
  Keys("102");
  Key(Qt::Key_Return);
  ASSERT_TRUE(Focused(v, vd::kAction));
  for (int id : {vd::kCancel, vd::kNumber, vd::kDelete, vd::kAction}) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(v, id)) << id;
  }
}

// Real keys and clicks on the marks and limited fields: the dialog reverses
// each mark once per key or click, the number stops at four characters and
// the category at one, while the date takes all that is typed (its first
// eight characters are read). Esc cancels in both windows.
TEST_F(CorrectionsKeysTest, MarksAndFieldLimitsByKeysAndMouse) {
  StoreClearedCheck(1);

  const plat::Hwnd c = MenuKeys(Qt::Key_C, Qt::Key_D, WindowKind::corrections);
  ASSERT_NE(c, 0u);
  Keys("01025");
  EXPECT_EQ(Text(c, cd::kNumber), "0102");
  Key(Qt::Key_Return);
  ASSERT_EQ(plat::get_window_text(plat::get_dlg_item(c, cd::kAction)), "Modify");
  Key(Qt::Key_C, Qt::AltModifier);
  Keys("SW");
  EXPECT_EQ(Text(c, cd::kCategory), "S");
  Key(Qt::Key_D, Qt::AltModifier);
  Keys("12/31/1991");
  EXPECT_EQ(Text(c, cd::kDate), "12/31/1991");
  Key(Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(Checked(c, cd::kUnclear));
  Key(Qt::Key_Space);
  EXPECT_FALSE(Checked(c, cd::kUnclear));
  Key(Qt::Key_Space);
  EXPECT_TRUE(Checked(c, cd::kUnclear));
  Mouse(c, cd::kTaxItem);
  EXPECT_FALSE(Checked(c, cd::kTaxItem));
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(c), "Data was corrected");
  const CheckRecord after = Item("0102").value();
  EXPECT_EQ(after.date.str(), "12/31/19");
  EXPECT_EQ(after.category, 'S');
  EXPECT_EQ(after.cleared, 0);
  EXPECT_EQ(after.tax_item, 0);
  Key(Qt::Key_F4, Qt::AltModifier);

  const plat::Hwnd v = MenuKeys(Qt::Key_C, Qt::Key_V, WindowKind::voids);
  ASSERT_NE(v, 0u);
  Keys("01025");
  EXPECT_EQ(Text(v, vd::kNumber), "0102");
  Key(Qt::Key_Return);
  ASSERT_EQ(plat::get_window_text(plat::get_dlg_item(v, vd::kAction)), "Void");
  Key(Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(Checked(v, vd::kDelete));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Status(v), "Check void was cancelled");
  EXPECT_TRUE(Focused(v, vd::kNumber));
  EXPECT_TRUE(Item("0102").has_value());
}

}  // namespace
}  // namespace vantrel
