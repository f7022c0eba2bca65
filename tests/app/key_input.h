// Real key and mouse events on the real widgets, for the end-to-end tests:
// menus chosen by Alt+letter or by a click, keys typed into the control that
// has the focus, and buttons clicked, each followed by the program's loop.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "core/state.h"
#include "platform/platform.h"
#include "widget_lookup.h"

namespace vantrel::testing {

// `Fixture` keeps the main window in `main_`.
template <class Fixture>
class KeyInputTest : public Fixture {
 protected:
  // Chooses a main menu item as a mouse click on it does.
  void ChooseMenu(const QString& text) {
    QWidget* top = WidgetOf(this->main_);
    ASSERT_NE(top, nullptr);
    for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
      for (QAction* a : bar->findChildren<QAction*>()) {
        if (a->text() == text) {
          a->trigger();
          Settle();
          return;
        }
      }
    }
    FAIL() << "no menu item " << text.toStdString();
  }
  // Opens a main menu popup with Alt+letter and picks an item by its letter.
  void MenuKeys(Qt::Key popup, Qt::Key item) {
    QTest::keyClick(WidgetOf(this->main_), popup, Qt::AltModifier);
    Settle();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no popup opened";
    QTest::keyClick(menu, item);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      plat::test::pump(this->main_, state().main_accel);
    }
  }
  // Keys go to the control that has the layer's focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* input = InputOf(plat::get_focus());
    ASSERT_NE(input, nullptr) << "no control has the focus";
    QTest::keyClick(input, key, mods);
    Settle();
  }
  void Keys(const char* text) {
    QWidget* input = InputOf(plat::get_focus());
    ASSERT_NE(input, nullptr) << "no control has the focus";
    QTest::keyClicks(input, text);
    Settle();
  }
  void Mouse(plat::Hwnd d, int id) {
    QTest::mouseClick(WidgetOf(plat::get_dlg_item(d, id)), Qt::LeftButton);
    Settle();
  }
};

}  // namespace vantrel::testing
