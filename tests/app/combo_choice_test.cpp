// Drop-down lists worked with real keys and the mouse: opening a list and
// closing it again chooses nothing; an entry taken from the list (Down and
// Enter, or a click) is chosen once. Checked on the change of working
// account, whose choice ends the dialog, and on the entry windows' category
// box, whose choice moves the focus to the date.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "core/records.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/account_change_dialog.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "transactions/deposit_dialog.h"
#include "transactions/withdrawal_dialog.h"
#include "transactions_fixture.h"
#include "widget_lookup.h"

namespace vantrel {
namespace {

using testing::InputOf;
using testing::WidgetOf;

// How the user works the list: every way ends by either leaving the list
// without a choice or taking the entry after the one shown.
enum class Way { f4_escape, alt_down_twice, arrow_twice, f4_down_enter, alt_down_enter, click };

struct WayCase {
  const char* name;
  Way way;
  bool chooses;
};

const WayCase kWays[] = {
    {"F4 opens, Escape closes", Way::f4_escape, false},
    {"Alt+Down opens and closes", Way::alt_down_twice, false},
    {"the arrow opens and closes", Way::arrow_twice, false},
    {"F4, Down, Enter", Way::f4_down_enter, true},
    {"Alt+Down, Down, Enter", Way::alt_down_enter, true},
    {"the arrow, then a click on the next entry", Way::click, true},
};

class ComboChoiceTest : public testing::TransactionsTest {
 protected:
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      QApplication::processEvents();
      Pump();
    }
  }
  void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(to, key, mods);
    Settle();
  }
  void ClickArrow(QComboBox* box) {
    // A popup ignores a click that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint arrow(box->width() - 4, box->height() / 2);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) {
      QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(box->mapToGlobal(arrow)));
    } else {
      QTest::mouseClick(box, Qt::LeftButton, {}, arrow);
    }
    Settle();
  }
  // Works the drop-down list of the combo box `combo` the given way.
  void Work(plat::Hwnd combo, Way way) {
    auto* box = qobject_cast<QComboBox*>(WidgetOf(combo));
    ASSERT_NE(box, nullptr);
    QAbstractItemView* list = box->view();
    switch (way) {
      case Way::f4_escape:
        Key(InputOf(combo), Qt::Key_F4);
        ASSERT_TRUE(list->isVisible());
        Key(list, Qt::Key_Escape);
        break;
      case Way::alt_down_twice:
        Key(InputOf(combo), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list->isVisible());
        Key(list, Qt::Key_Down, Qt::AltModifier);
        break;
      case Way::arrow_twice:
        ClickArrow(box);
        ASSERT_TRUE(list->isVisible());
        ClickArrow(box);
        break;
      case Way::f4_down_enter:
      case Way::alt_down_enter:
        if (way == Way::f4_down_enter) {
          Key(InputOf(combo), Qt::Key_F4);
        } else {
          Key(InputOf(combo), Qt::Key_Down, Qt::AltModifier);
        }
        ASSERT_TRUE(list->isVisible());
        Key(list, Qt::Key_Down);
        Key(list, Qt::Key_Return);
        break;
      case Way::click: {
        ClickArrow(box);
        ASSERT_TRUE(list->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const int next = box->currentIndex() + 1;
        const QPoint at = list->visualRect(list->model()->index(next, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        Settle();
        break;
      }
    }
    EXPECT_FALSE(list->isVisible());
  }

  void PutAccount(std::string_view id, std::string_view name, std::string_view checks) {
    AccountRecord a = DefaultAccount();
    a.account_id = id;
    a.name = name;
    a.checks_file = checks;
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, kAccountsName), ISAM_OK);
    ASSERT_EQ(StoreRecord(h, a), ISAM_OK);
    CloseAfterUse(h);
  }
};

TEST_F(ComboChoiceTest, TheChangeDialogStaysOpenUntilAnAccountIsTakenFromTheList) {
  PutAccount("1", "Savings", "Chk1");
  for (const WayCase& c : kWays) {
    SCOPED_TRACE(c.name);
    const std::string start = state().account.working_id;
    bool open_after = false;
    std::string shown;
    plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string& name) {
      if (name != kAccountChangeTemplateName) {
        plat::end_dialog(d, 0);
        return;
      }
      const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
      shown = plat::get_window_text(combo);
      Work(combo, c.way);
      open_after = plat::is_window(d) && plat::is_window_visible(d);
      if (open_after)  // leave the dialog as its only way out does
        plat::end_dialog(d, 0);
    });
    plat::post_message(main_, plat::msg::command, plat::make_long(cmd::change_account, 0), 0);
    Settle();
    plat::test::set_modal_dialog_hook(nullptr);
    EXPECT_EQ(shown.substr(0, 1), start);
    EXPECT_EQ(open_after, !c.chooses);
    // The entry after the working one: from 0 to 1, or from 1 back to 0
    // (the list is sorted, so from the last entry Down stays on it).
    const std::string want = !c.chooses ? start : start == "0" ? "1" : start;
    EXPECT_EQ(state().account.working_id, want);
    if (state().account.working_id == "1") {  // back to the first account for the next way
      plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string&) {
        const plat::Hwnd combo = plat::get_dlg_item(d, account_chg_dlg::kAccount);
        Key(InputOf(combo), Qt::Key_F4);
        Key(qobject_cast<QComboBox*>(WidgetOf(combo))->view(), Qt::Key_Up);
        Key(qobject_cast<QComboBox*>(WidgetOf(combo))->view(), Qt::Key_Return);
      });
      plat::post_message(main_, plat::msg::command, plat::make_long(cmd::change_account, 0), 0);
      Settle();
      plat::test::set_modal_dialog_hook(nullptr);
      ASSERT_EQ(state().account.working_id, "0");
    }
  }
}

TEST_F(ComboChoiceTest, TheCategoryBoxOfTheEntryWindowsTakesOnlyAChosenEntry) {
  SetCategory('D', "Deposit");
  SetCategory('E', "Electric");
  SetCategory('F', "Food");
  struct Window {
    const char* name;
    bool deposits;
    int category;
    int date;
  };
  const Window windows[] = {
      {"Deposits", true, deposit_dlg::kCategory, deposit_dlg::kDate},
      {"Withdrawal", false, withdrawal_dlg::kCategory, withdrawal_dlg::kDate}};
  for (const Window& w : windows) {
    const plat::Hwnd d = w.deposits ? OpenDeposits() : OpenWithdrawals();
    ASSERT_NE(d, 0u) << w.name;
    for (const WayCase& c : kWays) {
      SCOPED_TRACE(std::string(w.name) + ": " + c.name);
      const plat::Hwnd combo = plat::get_dlg_item(d, w.category);
      plat::set_dlg_item_text(d, w.category, "E - Electric");
      plat::set_focus(combo);
      Settle();
      Work(combo, c.way);
      EXPECT_EQ(Text(d, w.category), c.chooses ? "F - Food" : "E - Electric");
      EXPECT_EQ(Focus(), c.chooses ? w.date : w.category);
    }
    Close(d);
  }
}

}  // namespace
}  // namespace vantrel
