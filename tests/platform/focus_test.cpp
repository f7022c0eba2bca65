// Where the keyboard goes as windows are activated and closed: never to a
// window that a modal dialog blocks, never to a dialog's empty area, and
// back to the window and control that had it when a window closes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;
namespace cs = plat::cs;
using plat::ControlKind;

enum Ids { kName = 10, kKind = 11, kOk = 1, kCancel = 2 };

// A small dialog: two fields and the two buttons, with an empty band at
// the bottom to click on.
plat::DialogTemplate form(std::uint32_t style) {
  return {"Entry",
          0,
          0,
          160,
          90,
          style,
          {{-1, ControlKind::static_text, "&Name:", 4, 6, 30, 8, 0},
           {kName, ControlKind::edit, "", 40, 4, 80, 12, cs::tab_stop},
           {kKind, ControlKind::combo_box, "", 40, 20, 80, 60, cs::tab_stop},
           {kOk, ControlKind::push_button, "OK", 20, 40, 40, 14, cs::tab_stop},
           {kCancel, ControlKind::push_button, "Cancel", 70, 40, 40, 14, cs::tab_stop}}};
}

// Runs events until `done` holds (activation on the offscreen platform is
// reported through the event loop) or a second has passed.
bool wait_for(const std::function<bool()>& done) {
  for (int i = 0; i < 100 && !done(); ++i) {
    settle();
    QTest::qWait(10);
  }
  return done();
}

QWidget* active() {
  return QApplication::activeWindow();
}

class FocusTest : public LayerTest {
 protected:
  void SetUp() override {
    plat::register_dialog("Entry",
                          form(plat::ds::caption | plat::ds::sys_menu | plat::ds::visible));
    plat::register_dialog("Bare", form(plat::ds::visible));
    // Cancel (Escape, Alt+F4, the close box) ends a modal dialog and
    // destroys a modeless one.
    proc = [](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
      if (m == msg::command && plat::loword(w) == kCancel) {
        plat::end_dialog(h, kCancel);
        return 1;
      }
      return m == msg::init_dialog;
    };
    main = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
    made.push_back(main);
    plat::set_focus(main);
    ASSERT_TRUE(wait_for([&] { return active() == widget_of(main); }));
  }
  plat::Hwnd modeless(const char* name = "Entry") {
    plat::DlgProc p = [](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
      if (m == msg::command && plat::loword(w) == kCancel) {
        plat::destroy_window(h);
        return 1;
      }
      return m == msg::init_dialog;
    };
    plat::Hwnd d = plat::create_dialog(name, main, p);
    made.push_back(d);
    EXPECT_TRUE(wait_for([&] { return active() == widget_of(d); }));
    return d;
  }
  // True once `window` is active with the keyboard in `control` (the
  // window itself for a frame).
  static bool has_keyboard(plat::Hwnd window, plat::Hwnd control) {
    return wait_for([&] {
      QWidget* f = QApplication::focusWidget();
      return active() == widget_of(window) && f && f->window() == widget_of(window) &&
             plat::get_focus() == control;
    });
  }
  plat::DlgProc proc;
  plat::Hwnd main = 0;
};

// While a modal dialog is up, activating its owner (a click, the window
// manager) puts the keyboard back into the dialog, on the control that last
// had it; with none focused it goes to the first tab stop.
TEST_F(FocusTest, ActivatingTheOwnerOfAModalDialogHandsTheKeyboardToTheDialog) {
  struct Case {
    const char* name;
    const char* dialog;
    int focused;  // 0: the program put the focus on the dialog itself
    int expected;
  };
  const Case cases[] = {
      {"combo keeps the keyboard", "Bare", kKind, kKind},
      {"button keeps the keyboard", "Entry", kOk, kOk},
      {"dialog itself falls to the first tab stop", "Bare", 0, kName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool back = false;
    plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string&) {
      plat::set_focus(c.focused ? plat::get_dlg_item(d, c.focused) : d);
      widget_of(main)->activateWindow();
      back = has_keyboard(d, plat::get_dlg_item(d, c.expected));
      plat::end_dialog(d, kOk);
    });
    EXPECT_EQ(plat::dialog_box(c.dialog, main, proc), kOk);
    EXPECT_TRUE(back);
    // Once the dialog is gone the owner takes the keyboard again.
    EXPECT_TRUE(wait_for([&] { return active() == widget_of(main); }));
  }
}

// A click on a dialog's empty area leaves the keyboard with the control
// that last had it, not with the dialog's background, where keys reach no
// control.
TEST_F(FocusTest, ClickOnADialogsEmptyAreaKeepsTheKeyboardInItsControl) {
  const plat::Hwnd d = modeless();
  const plat::Hwnd name = plat::get_dlg_item(d, kName);
  plat::set_focus(name);
  widget_of(main)->activateWindow();
  ASSERT_TRUE(wait_for([&] { return active() == widget_of(main); }));
  QWidget* dialog = widget_of(d);
  dialog->activateWindow();
  ASSERT_TRUE(has_keyboard(d, name));
  // The empty band below the buttons: the press goes to whatever lies there.
  const QPoint empty(dialog->width() / 2, dialog->height() - 6);
  QWidget* under = dialog->childAt(empty);
  ASSERT_NE(under, nullptr);
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(dialog, empty));
  EXPECT_TRUE(has_keyboard(d, name));
  // And what is typed reaches the control.
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  settle();
  EXPECT_EQ(plat::get_window_text(name), "ab");
}

// Whatever closes a window that has the keyboard, the keyboard goes back to
// the window and control that had it when the window opened, or to the
// owner, or to the main window when those are gone.
TEST_F(FocusTest, ClosingAWindowGivesTheKeyboardBack) {
  enum class Close { message_box, modal_escape, modal_close_box, alt_f4, destroy };
  struct Case {
    const char* name;
    bool from_dialog;  // opened from a modeless dialog's combo, else from the main window
    Close how;
    bool opener_gone;  // the window it was opened from closes first
  };
  const Case cases[] = {
      {"message box from the main window", false, Close::message_box, false},
      {"message box from a modeless dialog", true, Close::message_box, false},
      {"modal dialog left with Escape", false, Close::modal_escape, false},
      {"modal dialog over a modeless one left with Escape", true, Close::modal_escape, false},
      {"modal dialog closed by its close box", true, Close::modal_close_box, false},
      {"modeless dialog closed with Alt+F4", true, Close::alt_f4, false},
      {"modeless dialog destroyed by the program", true, Close::destroy, false},
      {"modeless dialog whose opener is gone", true, Close::alt_f4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Hwnd opener = main;
    plat::Hwnd control = main;
    if (c.from_dialog) {
      opener = modeless();
      control = plat::get_dlg_item(opener, kKind);
      plat::set_focus(control);
      ASSERT_TRUE(has_keyboard(opener, control));
    }
    switch (c.how) {
      case Close::message_box:
        QTimer::singleShot(
            0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
        plat::message_box(opener, "Saved.", "Entry", plat::mb::ok);
        break;
      case Close::modal_escape:
      case Close::modal_close_box:
        plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string&) {
          ASSERT_TRUE(has_keyboard(d, plat::get_dlg_item(d, kName)));
          if (c.how == Close::modal_escape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          } else {
            widget_of(d)->close();
          }
        });
        EXPECT_EQ(plat::dialog_box("Entry", opener, proc), kCancel);
        plat::test::set_modal_dialog_hook(nullptr);
        break;
      case Close::alt_f4:
      case Close::destroy: {
        const plat::Hwnd second = modeless();
        if (c.opener_gone) {
          plat::destroy_window(opener);
          opener = control = main;
        }
        if (c.how == Close::alt_f4) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
          settle();
        } else {
          plat::destroy_window(second);
        }
        EXPECT_FALSE(plat::is_window(second));
        break;
      }
    }
    EXPECT_TRUE(has_keyboard(opener, control));
    if (opener != main)
      plat::destroy_window(opener);
    plat::set_focus(main);
    ASSERT_TRUE(wait_for([&] { return active() == widget_of(main); }));
  }
}

}  // namespace
