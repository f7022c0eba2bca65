// Finds the Qt widget behind a window handle, for the end-to-end tests that
// send real key and mouse events.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "platform/types.h"

namespace vantrel::testing {

inline QWidget* WidgetOf(plat::Hwnd h) {
  for (QWidget* w : QApplication::allWidgets()) {
    const QVariant v = w->property("plat_hwnd");
    if (v.isValid() && plat::Hwnd(v.toULongLong()) == h)
      return w;
  }
  return nullptr;
}

// Where typed keys go: the edit part of a combo box, else the widget itself.
inline QWidget* InputOf(plat::Hwnd h) {
  QWidget* w = WidgetOf(h);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
    return c->lineEdit();
  return w;
}

}  // namespace vantrel::testing
