// Dialogs from templates: layout in dialog units, controls, notifications,
// control colours and modal dialogs.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;
namespace cs = plat::cs;
using plat::ControlKind;

// These are the control IDs used in the Form template below. kOk and kCancel are 1 and 2, the IDs
// that the modal tests expect on OK and Cancel.
enum Ids {
  kEdit = 800,
  kStatus = 999,
  kCombo = 825,
  kSorted = 826,
  kList = 812,
  kCheck = 110,
  kRadioA = 871,
  kRadioB = 873,
  kOk = 1,
  kCancel = 2
};

// A function-local static builds the template once, so every call returns the same object. kRadioA
// starts a group with kRadioB, and kStatus is a full-width line at the bottom.
const plat::DialogTemplate& form() {
  static const plat::DialogTemplate t = {
      "Form",
      20,
      20,
      200,
      140,
      plat::ds::caption | plat::ds::sys_menu | plat::ds::visible,
      {{-1, ControlKind::static_text, "&Amount:", 4, 6, 40, 8, cs::align_right},
       {kEdit, ControlKind::edit, "", 48, 4, 60, 12, cs::tab_stop | cs::align_right},
       {kCombo, ControlKind::combo_box, "", 48, 20, 80, 60, cs::tab_stop},
       {kSorted, ControlKind::combo_box, "", 48, 36, 80, 60, cs::tab_stop | cs::sorted},
       {kList, ControlKind::list_box, "", 4, 52, 80, 40, cs::tab_stop},
       {kCheck, ControlKind::check_box, "&Delete?", 100, 52, 60, 10, cs::tab_stop},
       {kRadioA, ControlKind::radio_button, "&Debit", 100, 64, 60, 10, cs::tab_stop | cs::group},
       {kRadioB, ControlKind::radio_button, "C&redit", 100, 76, 60, 10, 0},
       {kOk, ControlKind::push_button, "&OK", 40, 100, 40, 14, cs::tab_stop | cs::default_button},
       {kCancel, ControlKind::push_button, "Cancel", 90, 100, 40, 14, cs::tab_stop},
       {kStatus, ControlKind::static_text, "", 0, 124, 200, 10, cs::align_center}}};
  return t;
}

// Each test fixture registers Form and routes every message through the log before any per-test
// handling.
class DialogTest : public LayerTest {
 protected:
  void SetUp() override {
    plat::register_dialog("Form", form());
    // The procedure records each message first and then defers to on_message. Because on_message
    // is read on every call, a test may set it after SetUp but before opening the dialog.
    proc = [this](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
      log.add(h, m, w, l);
      if (on_message)
        return on_message(h, m, w, l);
      // When no handler is set, only init_dialog returns true.
      return m == msg::init_dialog;
    };
  }
  // The dialog is recorded in made, and events are processed so that init_dialog and the initial
  // focus have already happened by the time it returns.
  plat::Hwnd open() {
    plat::Hwnd d = plat::create_dialog("Form", 0, proc);
    made.push_back(d);
    settle();
    return d;
  }
  plat::DlgProc proc;
  std::function<plat::LResult(plat::Hwnd, plat::Msg, plat::WParam, plat::LParam)> on_message;
};

// This returns a*b/c rounded to the nearest integer. For example, round_div(10, 7, 4) = 17.5,
// which rounds to 18.
int round_div(int a, int b, int c) {
  return int(std::lround(double(a) * b / c));
}

TEST_F(DialogTest, ControlsLandOnDialogUnitsOfTheFontMetrics) {
  for (int point_size : {9, 14}) {
    SCOPED_TRACE(point_size);
    QFont saved = QApplication::font();
    QFont f = saved;
    f.setPointSize(point_size);
    QApplication::setFont(f);
    QFontMetrics fm(f);
    // The width of the 52 letters divided by 26 is twice the average character width. Adding 1 and
    // halving rounds that to nearest. For example, 364 / 26 = 14, and (14 + 1) / 2 = 7.
    int cx = (fm.horizontalAdvance(
                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                  26 +
              1) /
             2;
    int cy = fm.height();
    plat::register_dialog(
        "Units",
        {"", 0, 0, 100, 80, plat::ds::visible, {{7, ControlKind::edit, "", 10, 20, 40, 12, 0}}});
    plat::Hwnd d = plat::create_dialog("Units", 0, proc);
    settle();
    plat::Rect r = plat::get_window_rect(plat::get_dlg_item(d, 7));
    // Right and bottom are converted from the template's far edges (10 + 40 = 50 and 20 + 12 =
    // 32), so the rounding applies to each edge rather than to the size.
    EXPECT_EQ(r, (plat::Rect{round_div(10, cx, 4), round_div(20, cy, 8), round_div(50, cx, 4),
                             round_div(32, cy, 8)}));
    plat::Rect client = plat::get_client_rect(d);
    EXPECT_EQ(client.width(), round_div(100, cx, 4));
    EXPECT_EQ(client.height(), round_div(80, cy, 8));
    plat::destroy_window(d);
    // The application font is restored so the next point size and later tests start from the
    // original font.
    QApplication::setFont(saved);
  }
}

TEST_F(DialogTest, HiddenAndDisabledStylesHoldWhenTheDialogIsShown) {
  plat::register_dialog("Styles",
                        {"",
                         0,
                         0,
                         100,
                         60,
                         plat::ds::visible,
                         {{1, ControlKind::edit, "", 2, 2, 40, 12, cs::hidden | cs::tab_stop},
                          {2, ControlKind::edit, "", 2, 16, 40, 12, cs::disabled | cs::tab_stop},
                          {3, ControlKind::edit, "", 2, 30, 40, 12, cs::tab_stop}}});
  plat::Hwnd d = plat::create_dialog("Styles", 0, proc);
  made.push_back(d);
  settle();
  EXPECT_FALSE(plat::is_window_visible(plat::get_dlg_item(d, 1)));
  EXPECT_FALSE(plat::is_window_enabled(plat::get_dlg_item(d, 2)));
  EXPECT_TRUE(plat::is_window_visible(plat::get_dlg_item(d, 3)));
  // Control 1 is hidden and control 2 is disabled, so the first tab stop that can take the focus
  // is control 3.
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, 3));  // the first usable tab stop
  // Hidden is only the starting state: showing the control later makes it visible.
  plat::show_window(plat::get_dlg_item(d, 1), plat::Show::show);
  EXPECT_TRUE(plat::is_window_visible(plat::get_dlg_item(d, 1)));
}

TEST_F(DialogTest, InitDialogComesFirstAndFocusGoesToTheFirstTabStop) {
  plat::Hwnd d = open();
  ASSERT_FALSE(log.all().empty());
  EXPECT_EQ(log.all().front().msg, msg::init_dialog);
  // The wparam of init_dialog names kEdit, the first tab stop in the template, because the label
  // before it has no tab_stop style.
  EXPECT_EQ(log.all().front().wparam, plat::get_dlg_item(d, kEdit));
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, kEdit));
  // An ID that no control has gives handle 0.
  EXPECT_EQ(plat::get_dlg_item(d, 4242), 0u);
}

TEST_F(DialogTest, DropDownIsSentBeforeTheListOpensSoTheHandlerFillsIt) {
  // This starts as true, so if the handler never runs, the expectation below fails.
  bool open_during_notify = true;
  on_message = [&](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
    if (m == msg::command && plat::loword(w) == kCombo &&
        plat::hiword(w) == plat::notify::drop_down) {
      auto* combo = qobject_cast<QComboBox*>(widget_of(plat::get_dlg_item(h, kCombo)));
      // This records whether the popup list is already visible while the notification is being
      // handled.
      open_during_notify = combo->view()->isVisible();
      plat::Hwnd c = plat::get_dlg_item(h, kCombo);
      plat::combo_reset(c);
      for (const char* s : {"D - Deposit", "A - Auto", "F - Food"})
        plat::combo_add_string(c, s);
    }
    return m == msg::init_dialog;
  };
  plat::Hwnd d = open();
  plat::Hwnd c = plat::get_dlg_item(d, kCombo);
  plat::combo_add_string(c, "stale entry");
  plat::combo_show_dropdown(c, true);
  settle();
  EXPECT_FALSE(open_during_notify);
  // Three entries prove the handler's reset removed "stale entry" before the list was shown.
  ASSERT_EQ(plat::combo_get_count(c), 3);
  EXPECT_EQ(plat::combo_get_lb_text(c, 0), "D - Deposit");  // unsorted: in the order added
  EXPECT_EQ(plat::get_window_text(c), "");                  // filling does not change the edit part
  plat::combo_show_dropdown(c, false);
}

TEST_F(DialogTest, SelectionChangeComesFromTheUserNotFromCode) {
  plat::Hwnd d = open();
  plat::Hwnd c = plat::get_dlg_item(d, kCombo);
  for (const char* s : {"one", "two"})
    plat::combo_add_string(c, s);
  plat::combo_set_cur_sel(c, 0);
  EXPECT_EQ(plat::get_window_text(c), "one");
  log.clear();
  plat::set_focus(c);
  QTest::keyClick(input_of(c), Qt::Key_Down);
  settle();
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{kCombo, plat::notify::sel_change}}));
  EXPECT_EQ(plat::combo_get_cur_sel(c), 1);
  EXPECT_EQ(plat::get_window_text(c), "two");
}

// What the user does to a combo box whose list the dialog fills on drop-down
// and whose edit part already shows one of the entries.
enum class ComboStep { f4, alt_down, down, enter, escape, click_arrow, click_second, tab };

TEST_F(DialogTest, OnlyAChoiceFromTheListSendsSelectionChange) {
  on_message = [&](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
    if (m == msg::command && plat::loword(w) == kCombo &&
        plat::hiword(w) == plat::notify::drop_down) {
      plat::Hwnd c = plat::get_dlg_item(h, kCombo);
      plat::combo_reset(c);
      for (const char* s : {"A - Cash", "B - Bank", "C - Card"})
        plat::combo_add_string(c, s);
    }
    return m == msg::init_dialog;
  };
  using S = ComboStep;
  struct Case {
    const char* name;
    std::vector<ComboStep> steps;
    // This field is true when the steps should produce exactly one selection change and leave "B -
    // Bank" in the field.
    bool chosen;  // one selection change, for "B - Bank"
  };
  const Case cases[] = {
      {"F4 opens and closes", {S::f4, S::f4}, false},
      {"Alt+Down opens, Escape closes", {S::alt_down, S::escape}, false},
      {"F4 opens, Tab leaves", {S::f4, S::escape, S::tab}, false},
      {"Down in the open list, then Escape", {S::f4, S::down, S::escape}, false},
      {"Down in the open list, then F4", {S::f4, S::down, S::f4}, false},
      {"the arrow opens and closes", {S::click_arrow, S::click_arrow}, false},
      {"F4, Down, Enter", {S::f4, S::down, S::enter}, true},
      {"Alt+Down, Down, Enter", {S::alt_down, S::down, S::enter}, true},
      {"the arrow, then a click on an entry", {S::click_arrow, S::click_second}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case opens a fresh dialog, so no popup state carries over from the previous case.
    plat::Hwnd d = open();
    plat::Hwnd c = plat::get_dlg_item(d, kCombo);
    auto* combo = qobject_cast<QComboBox*>(widget_of(c));
    // The field starts showing the first entry, so a case with no choice must leave "A - Cash" in
    // place.
    plat::set_dlg_item_text(d, kCombo, "A - Cash");
    plat::set_focus(c);
    settle();
    log.clear();
    for (ComboStep step : k.steps) {
      QWidget* list = combo->view();
      // This point lies 4 pixels inside the right edge at half height, over the drop-down arrow.
      const QPoint arrow(combo->width() - 4, combo->height() / 2);
      switch (step) {
        case S::f4:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
          break;
        case S::alt_down:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
          break;
        case S::down:
        case S::enter:
        case S::escape:
          // Keys go to the popup list while it is open, and otherwise to the focused widget.
          QTest::keyClick(list->isVisible() ? list : QApplication::focusWidget(),
                          step == S::down    ? Qt::Key_Down
                          : step == S::enter ? Qt::Key_Return
                                             : Qt::Key_Escape);
          break;
        case S::click_arrow:
          // A popup ignores a release that follows its opening too closely.
          QTest::qWait(QApplication::doubleClickInterval() + 50);
          // While the list is open, the popup takes the mouse. The click goes to the popup, at the
          // arrow's position mapped into the popup's coordinates.
          QTest::mouseClick(
              list->isVisible() ? QApplication::activePopupWidget() : combo, Qt::LeftButton, {},
              list->isVisible()
                  ? QApplication::activePopupWidget()->mapFromGlobal(combo->mapToGlobal(arrow))
                  : arrow);
          break;
        case S::click_second: {
          QTest::qWait(QApplication::doubleClickInterval() + 50);
          auto* view = combo->view();
          // The click lands at the centre of row 1, the second entry, which is "B - Bank".
          QPoint at = view->visualRect(view->model()->index(1, 0)).center();
          QTest::mouseMove(view->viewport(), at);
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
          break;
        }
        case S::tab:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          break;
      }
      settle();
    }
    std::vector<std::pair<int, int>> selections;
    for (auto cmd : log.commands())
      if (cmd.second == plat::notify::sel_change)
        selections.push_back(cmd);
    EXPECT_EQ(selections.size(), k.chosen ? 1u : 0u);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(plat::get_dlg_item_text(d, kCombo), k.chosen ? "B - Bank" : "A - Cash");
    plat::destroy_window(d);
    // The dialog was destroyed here by hand, so it is removed from made.
    made.pop_back();
    settle();
  }
}

TEST_F(DialogTest, AFieldTheProgramFocusesHasItsTextSelectedSoTypingReplacesIt) {
  // The dialog refuses what Enter submits and puts the focus back on the
  // field, as a dialog does after a refused date.
  int refuse_to = 0;
  on_message = [&](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
    if (m == msg::command && plat::loword(w) == kOk && refuse_to)
      plat::set_focus(plat::get_dlg_item(h, refuse_to));
    return m == msg::init_dialog;
  };
  struct Case {
    const char* name;
    int field;
    bool from_elsewhere;  // else the field has the focus and the user typed into it
  };
  const Case cases[] = {{"edit, focus moved to it", kEdit, true},
                        {"edit, refused while typing in it", kEdit, false},
                        {"combo, focus moved to it", kCombo, true},
                        {"combo, refused while typing in it", kCombo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Hwnd d = open();
    plat::Hwnd field = plat::get_dlg_item(d, c.field);
    // The limit of 8 is the exact length of the date set next, so new typing can only get in if
    // the existing text is selected and replaced.
    plat::send_message(field, c.field == kEdit ? msg::edit_limit_text : msg::cb_limit_text, 8, 0);
    plat::set_dlg_item_text(d, c.field, "03/07/91");  // a full 8-character date
    plat::set_focus(c.from_elsewhere ? plat::get_dlg_item(d, kList) : field);
    settle();
    if (!c.from_elsewhere) {
      // End, Backspace and "x" keep the text at 8 characters, so the field is being typed in
      // without any text selected.
      QTest::keyClick(input_of(field), Qt::Key_End);
      QTest::keyClick(input_of(field), Qt::Key_Backspace);
      QTest::keyClicks(input_of(field), "x");
      settle();
      ASSERT_EQ(plat::get_dlg_item_text(d, c.field), "03/07/9x");
    }
    refuse_to = c.field;
    // Return sends a command for kOk. The handler then moves the focus back to the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(plat::get_focus(), field);
    // Typing must replace the whole selected text. If the old text were not selected, the limit of
    // 8 would refuse every character.
    QTest::keyClicks(input_of(field), "04/01/91");
    settle();
    EXPECT_EQ(plat::get_dlg_item_text(d, c.field), "04/01/91");
    // Resetting the refusal stops destroying the dialog from moving the focus.
    refuse_to = 0;
    plat::destroy_window(d);
    made.pop_back();
    settle();
  }
}

TEST_F(DialogTest, ButtonsShowWhenTheyHaveTheFocus) {
  plat::Hwnd d = open();
  // Each button is reached with Tab from the tab stop before it.
  const std::pair<int, int> reached[] = {{kList, kCheck}, {kCheck, kRadioA}, {kRadioA, kOk}};
  // Each pass compares the button's image before and after it gains focus, first through Tab and
  // then through set_focus.
  for (auto [before, button] : reached) {
    SCOPED_TRACE(button);
    QWidget* w = widget_of(plat::get_dlg_item(d, button));
    plat::set_focus(plat::get_dlg_item(d, before));
    settle();
    const QImage without = w->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    // This confirms Tab reached the intended button before the images are compared.
    ASSERT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), button);
    EXPECT_NE(w->grab().toImage(), without) << "the focus is not drawn";
    // The program moving the focus shows it as well.
    plat::set_focus(plat::get_dlg_item(d, before));
    settle();
    plat::set_focus(plat::get_dlg_item(d, button));
    settle();
    EXPECT_NE(w->grab().toImage(), without) << "the focus is not drawn";
  }
}

TEST_F(DialogTest, ADialogWithoutCaptionDrawsItsOwnFrame) {
  plat::register_dialog("Bare", {"",
                                 10,
                                 10,
                                 100,
                                 60,
                                 plat::ds::modal_frame | plat::ds::visible,
                                 {{7, ControlKind::edit, "", 10, 20, 40, 12, cs::tab_stop}}});
  plat::Hwnd d = plat::create_dialog("Bare", 0, proc);
  made.push_back(d);
  settle();
  QWidget* top = widget_of(d);
  // The desktop adds nothing around it, so the window's own edge must show.
  EXPECT_TRUE(top->windowFlags() & Qt::FramelessWindowHint);
  const QImage img = top->grab().toImage();
  const QColor window = top->palette().color(QPalette::Window);
  // The five points are the top-left corner and the midpoints of the top, right, bottom and left
  // edges. Each must differ from the window background colour.
  const QPoint edges[] = {{0, 0},
                          {img.width() / 2, 0},
                          {img.width() - 1, img.height() / 2},
                          {img.width() / 2, img.height() - 1},
                          {0, img.height() / 2}};
  for (QPoint p : edges)
    EXPECT_NE(img.pixelColor(p), window) << p.x() << "," << p.y() << " shows no frame";
  // The client area keeps the template's size inside the frame.
  const plat::Rect client = plat::get_client_rect(d);
  // The client area must equal the template's 100 by 60 dialog units in pixels, with the frame
  // drawn outside it.
  EXPECT_EQ(client.width(), plat::dialog_units_to_pixels({0, 0, 100, 60}).right);
  EXPECT_EQ(client.height(), plat::dialog_units_to_pixels({0, 0, 100, 60}).bottom);
}

TEST_F(DialogTest, EditChangeComesFromTypingButNotFromSetText) {
  plat::Hwnd d = open();
  for (int id : {kEdit, kCombo}) {
    SCOPED_TRACE(id);
    plat::Hwnd h = plat::get_dlg_item(d, id);
    log.clear();
    plat::set_dlg_item_text(d, id, "set by code");
    settle();
    // Text set by code must produce no commands at all.
    EXPECT_TRUE(log.commands().empty());
    plat::set_dlg_item_text(d, id, "");
    plat::set_focus(h);
    QTest::keyClicks(input_of(h), "ab");
    settle();
    EXPECT_EQ(plat::get_dlg_item_text(d, id), "ab");
    // Typing "ab" gives one edit_change for each character.
    EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{id, plat::notify::edit_change},
                                                                {id, plat::notify::edit_change}}));
  }
}

TEST_F(DialogTest, SortedBoxesKeepTextOrderAndFindIgnoresCase) {
  plat::Hwnd d = open();
  plat::Hwnd s = plat::get_dlg_item(d, kSorted);
  for (const char* t : {"mike", "Alpha", "zulu", "bravo"})
    plat::combo_add_string(s, t);
  std::vector<std::string> got;
  for (int i = 0; i < plat::combo_get_count(s); ++i)
    got.push_back(plat::combo_get_lb_text(s, i));
  // The order ignores case: "Alpha" comes before "bravo" even though 'A' and 'b' differ in case.
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "bravo", "mike", "zulu"}));
  // A start of -1 searches from the first entry, and the prefix match ignores case, so "BR" finds
  // "bravo" at index 1.
  EXPECT_EQ(plat::combo_find_string(s, -1, "BR"), 1);
  // The search begins after index 1 and wraps round past the end, so the only "b" match is index 1
  // itself.
  EXPECT_EQ(plat::combo_find_string(s, 1, "b"), 1);  // wraps round to the only match
  EXPECT_EQ(plat::combo_find_string(s, -1, "x"), -1);
  // An index past the end reads as an empty string.
  EXPECT_EQ(plat::combo_get_lb_text(s, 99), "");
  plat::combo_reset(s);
  EXPECT_EQ(plat::combo_get_count(s), 0);
}

TEST_F(DialogTest, AddingManyEntriesAtOnceGivesTheListAddingEachGives) {
  plat::Hwnd d = open();
  const auto entries = [](plat::Hwnd c) {
    std::vector<std::string> got;
    for (int i = 0; i < plat::combo_get_count(c); ++i)
      got.push_back(plat::combo_get_lb_text(c, i));
    return got;
  };
  // The duplicates that differ only in case test that bulk adding places equal-ignoring-case
  // entries in the same order as single adds.
  const std::vector<std::string> texts = {"mike", "Alpha", "zulu", "bravo", "ALPHA", "alpha"};
  for (int id : {kSorted, kCombo}) {
    for (bool filled : {false, true}) {
      SCOPED_TRACE(std::to_string(id) + (filled ? " filled" : " empty"));
      plat::Hwnd c = plat::get_dlg_item(d, id);
      plat::combo_reset(c);
      if (filled)
        plat::combo_add_string(c, "charlie");
      for (const std::string& t : texts)
        plat::combo_add_string(c, t);
      const std::vector<std::string> one_by_one = entries(c);
      plat::combo_reset(c);
      // The edit text is set before the bulk add so the test can check that the add leaves it
      // alone.
      plat::set_dlg_item_text(d, id, "typed");
      if (filled)
        plat::combo_add_string(c, "charlie");
      // The return value is the number of strings added, which is 6 here, not counting "charlie".
      EXPECT_EQ(plat::combo_add_strings(c, texts), 6);
      EXPECT_EQ(entries(c), one_by_one);
      EXPECT_EQ(plat::get_dlg_item_text(d, id), "typed");
    }
  }
}

TEST_F(DialogTest, ListBoxReportsUserSelectionOnly) {
  plat::Hwnd d = open();
  plat::Hwnd l = plat::get_dlg_item(d, kList);
  for (const char* t : {"first", "second"})
    plat::list_add_string(l, t);
  log.clear();
  plat::list_set_cur_sel(l, 0);
  // Selecting from code sends no notification.
  EXPECT_TRUE(log.commands().empty());
  plat::set_focus(l);
  QTest::keyClick(widget_of(l), Qt::Key_Down);
  settle();
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{kList, plat::notify::sel_change}}));
  EXPECT_EQ(plat::list_get_cur_sel(l), 1);
  EXPECT_EQ(plat::list_get_text(l, 1), "second");
}

TEST_F(DialogTest, CheckAndRadioMarksChangeOnlyWhenTheProgramSetsThem) {
  plat::Hwnd d = open();
  for (int id : {kCheck, kRadioA}) {
    SCOPED_TRACE(id);
    log.clear();
    auto* b = qobject_cast<QAbstractButton*>(widget_of(plat::get_dlg_item(d, id)));
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
    // A click sends clicked, but the mark stays unset. Only the program sets marks.
    EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{id, plat::notify::clicked}}));
    EXPECT_FALSE(plat::is_dlg_button_checked(d, id));
  }
  // In the range kRadioA to kRadioB, only kRadioB is checked and the others are cleared.
  plat::check_radio_button(d, kRadioA, kRadioB, kRadioB);
  EXPECT_FALSE(plat::is_dlg_button_checked(d, kRadioA));
  EXPECT_TRUE(plat::is_dlg_button_checked(d, kRadioB));
  plat::check_dlg_button(d, kCheck, true);
  EXPECT_TRUE(plat::is_dlg_button_checked(d, kCheck));
}

TEST_F(DialogTest, TextLimitStopsTypingButShowsTextFromCodeWhole) {
  plat::Hwnd d = open();
  plat::Hwnd e = plat::get_dlg_item(d, kEdit);
  plat::edit_limit_text(e, 8);
  plat::set_focus(e);
  QTest::keyClicks(input_of(e), "abcdefghij");
  settle();
  EXPECT_EQ(plat::get_dlg_item_text(d, kEdit), "abcdefgh");
  // A maximum length of 3 returns only the first three characters.
  EXPECT_EQ(plat::get_dlg_item_text(d, kEdit, 3), "abc");
  // A one-character category field still shows a chosen entry whole.
  plat::Hwnd c = plat::get_dlg_item(d, kCombo);
  plat::combo_limit_text(c, 1);
  plat::combo_add_string(c, "D - Deposit");
  plat::combo_set_cur_sel(c, 0);
  // The text limit of 1 does not cut text that code selects, so the whole 11-character entry
  // shows.
  EXPECT_EQ(plat::get_window_text(c), "D - Deposit");
  plat::set_focus(c);
  QTest::keyClick(input_of(c), Qt::Key_End);
  QTest::keyClick(input_of(c), Qt::Key_Backspace);  // shortening is allowed
  QTest::keyClick(input_of(c), Qt::Key_X);          // growing past the limit is not
  settle();
  // After Backspace the text is 10 characters. X is refused because that is already above the
  // limit of 1.
  EXPECT_EQ(plat::get_window_text(c), "D - Deposi");
}

TEST_F(DialogTest, TypedCharactersWithoutWindows1252FormAreRefused) {
  plat::Hwnd d = open();
  plat::Hwnd e = plat::get_dlg_item(d, kEdit);
  plat::set_focus(e);
  // a, Zhe, e-acute, euro: typed as the desktop delivers them, one key each.
  for (const char* ch : {"a", "\xD0\x96", "\xC3\xA9", "\xE2\x82\xAC"}) {
    // The event carries only text, with key code 0, so the edit receives it as typed characters.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(ch));
    QApplication::sendEvent(input_of(e), &press);
  }
  settle();
  EXPECT_EQ(plat::get_dlg_item_text(d, kEdit), "a\xE9\x80");
}

TEST_F(DialogTest, ItemIntegersReadStrictly) {
  plat::Hwnd d = open();
  struct Case {
    const char* text;
    bool is_signed;
    bool ok;
    long value;
  };
  const Case cases[] = {{"42", true, true, 42},  {" 7 ", true, true, 7}, {"-3", true, true, -3},
                        {"-3", false, false, 0}, {"4x", true, false, 0}, {"", true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    plat::set_dlg_item_text(d, kEdit, c.text);
    // ok starts as the opposite of the expected value, so the check proves the call writes it.
    bool ok = !c.ok;
    EXPECT_EQ(plat::get_dlg_item_int(d, kEdit, &ok, c.is_signed), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  // Writing 6001 as unsigned produces plain digits with no sign.
  plat::set_dlg_item_int(d, kEdit, 6001, false);
  EXPECT_EQ(plat::get_dlg_item_text(d, kEdit), "6001");
}

TEST_F(DialogTest, ControlColourAnswerPaintsTheStatusLineRed) {
  plat::Hbrush brush = plat::create_solid_brush(plat::get_sys_color(plat::SysColor::window));
  on_message = [&](plat::Hwnd, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
    // For ctl_color, lparam is the control being painted and wparam is its device context. Only
    // the status line is recoloured.
    if (m == msg::ctl_color && plat::get_dlg_ctrl_id(plat::Hwnd(l)) == kStatus) {
      plat::set_text_color(plat::Hdc(w), plat::rgb(255, 0, 0));
      // The returned brush fills the control's background, and the text colour set above draws the
      // text.
      return plat::LResult(brush);
    }
    return m == msg::init_dialog;
  };
  plat::Hwnd d = open();
  plat::set_dlg_item_text(d, kStatus, "Amount must be entered");
  plat::set_dlg_item_text(d, kEdit, "");
  settle();
  QImage img = widget_of(plat::get_dlg_item(d, kStatus))->grab().toImage();
  auto reddish = [&](const QImage& im) {
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        QColor c = im.pixelColor(x, y);
        // A pixel counts as red if it is strong in red and weak in both green and blue.
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
          return true;
      }
    return false;
  };
  EXPECT_TRUE(reddish(img));
  plat::destroy_window(d);
  // The brush is deleted only after the dialog is destroyed, because the handler hands it out
  // whenever the status line paints.
  plat::delete_object(brush);
}

TEST_F(DialogTest, ModalDialogReturnsTheEndValueAndFreesItsOwner) {
  plat::Hwnd owner = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
  made.push_back(owner);
  plat::register_dialog("Side", {"Side",
                                 0,
                                 0,
                                 60,
                                 30,
                                 plat::ds::visible,
                                 {{5, ControlKind::edit, "", 2, 2, 40, 12, cs::tab_stop}}});
  plat::Hwnd side = plat::create_dialog("Side", owner, proc);
  made.push_back(side);
  bool owner_disabled = false;
  // The hook runs while dialog_box is inside its modal loop. It checks the owner's state and then
  // ends the dialog with 170.
  plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string& name) {
    EXPECT_EQ(name, "Form");
    owner_disabled = !plat::is_window_enabled(owner);
    // The modal dialog and the owner's other dialogs stay usable.
    EXPECT_TRUE(plat::is_window_enabled(d));
    EXPECT_TRUE(widget_of(plat::get_dlg_item(d, kEdit))->isEnabled());
    EXPECT_TRUE(widget_of(plat::get_dlg_item(side, 5))->isEnabled());
    plat::end_dialog(d, 170);
  });
  // The value passed to end_dialog becomes the return value of dialog_box.
  EXPECT_EQ(plat::dialog_box("Form", owner, proc), 170);
  EXPECT_TRUE(owner_disabled);
  // When dialog_box returns, the owner has been enabled again.
  EXPECT_TRUE(plat::is_window_enabled(owner));
  // A template name that was never registered makes dialog_box return -1.
  EXPECT_EQ(plat::dialog_box("NoSuchDialog", owner, proc), -1);
}

TEST_F(DialogTest, EscapeInAModalDialogSendsCancel) {
  on_message = [&](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
    if (m == msg::command && plat::loword(w) == kCancel)
      plat::end_dialog(h, 1);
    return m == msg::init_dialog;
  };
  plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string&) {
    // Escape pressed in the edit field is expected to arrive as a Cancel click. The handler then
    // ends the dialog with 1.
    QTest::keyClick(input_of(plat::get_dlg_item(d, kEdit)), Qt::Key_Escape);
  });
  EXPECT_EQ(plat::dialog_box("Form", 0, proc), 1);
  // The log must hold exactly one command, Cancel with clicked, and no other notifications.
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{kCancel, plat::notify::clicked}}));
}

}  // namespace
