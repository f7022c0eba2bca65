// Where the keyboard goes as windows are activated and closed. A window that
// a modal dialog blocks hands its activation on to that dialog; a dialog
// activated without a control to type into gives the keyboard to the
// control that last had it, or its first tab stop; and a window that closes
// while it has the keyboard gives it back to the window, and the control,
// that had it before, or to the main window when that one is gone. The
// desktop (or, with no window manager, nothing at all) would otherwise
// decide, and keys would go to a window that ignores them.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "core.h"
#include "widgets.h"

namespace plat::detail {
namespace {

// The program's own windows: frames, dialogs, message boxes, help. Menus,
// open lists and tooltips come and go without taking the keyboard.
bool is_program_window(const QWidget* w) {
  if (!w || !w->isWindow())
    return false;
  const Qt::WindowType t = w->windowType();
  return t == Qt::Window || t == Qt::Dialog;
}

// The layer's window behind a top-level widget, when it is one.
Window* layer_window(QWidget* w) {
  auto* top = qobject_cast<TopWidget*>(w);
  return top ? find(top->handle()) : nullptr;
}

// A widget that can take what is typed in `win`. The client area of a
// dialog and the dialog itself cannot: keys sent there reach no control.
bool can_type_into(const QWidget* f, QWidget* win) {
  if (!f || f->window() != win || !f->isVisible() || !f->isEnabled())
    return false;
  Window* w = layer_window(win);
  if (w && w->kind == WinKind::dialog)
    return f != win && f != w->client;
  return true;
}

// The modal window that keeps `w` from taking input, if any: an
// application-modal one blocks every other window, a window-modal one its
// owner and the owner's owners.
QWidget* blocking_modal(QWidget* w) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == w || !modal->isVisible())
    return nullptr;
  if (modal->windowModality() == Qt::ApplicationModal)
    return modal;
  for (QWidget* p = modal->parentWidget(); p; p = p->window()->parentWidget())
    if (p->window() == w)
      return modal;
  return nullptr;
}

class KeyboardKeeper : public QObject {
 public:
  KeyboardKeeper() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && is_program_window(now->window()))
        remember_focus(now->window(), now);
    });
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    const QEvent::Type type = e->type();
    if ((type != QEvent::WindowActivate && type != QEvent::Hide && type != QEvent::Show) ||
        !obj->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(obj);
    if (!is_program_window(w))
      return false;
    if (type == QEvent::WindowActivate) {
      activated(w);
    } else if (type == QEvent::Show) {
      // A window shown after another closed takes the keyboard itself.
      ++shown_;
    } else if (QApplication::activeWindow() == w || !QApplication::activeWindow() || w->isModal()) {
      // A window closing while it has the keyboard; a modal one had it
      // whether or not the desktop has reported its activation yet.
      closed(w);
    }
    return false;
  }

 private:
  void activated(QWidget* w) {
    std::erase_if(history_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    history_.emplace_back(w);
    // Once the activation has run its course, a blocked window passes the
    // keyboard on to its modal dialog; a window left without a control to
    // type into gets one.
    QPointer<QWidget> which = w;
    QTimer::singleShot(0, this, [this, which] {
      if (!which || !which->isVisible() || QApplication::activeWindow() != which)
        return;
      if (QWidget* modal = blocking_modal(which)) {
        give_keyboard(modal);
      } else if (!can_type_into(QApplication::focusWidget(), which)) {
        focus_into(which);
      }
    });
  }

  void closed(QWidget* w) {
    std::erase_if(history_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    // The owner of a modal dialog is enabled again, and a dialog destroyed,
    // only after the dialog is hidden: the choice is made once that is done.
    const int shown = shown_;
    QTimer::singleShot(0, this, [this, shown] {
      if (shown_ != shown)
        return;
      QWidget* active = QApplication::activeWindow();
      QWidget* target = previous_window();
      if (!target)
        return;
      if (QWidget* modal = blocking_modal(target))
        target = modal;
      if (active != target || !can_type_into(QApplication::focusWidget(), target))
        give_keyboard(target);
    });
  }

  // The window that had the keyboard most recently and can still take it;
  // else the first main window shown.
  QWidget* previous_window() {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
      QWidget* w = *it;
      if (w && w->isVisible() && !w->isMinimized())
        return w;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      Window* lw = layer_window(w);
      if (lw && lw->kind == WinKind::frame && w->isVisible() && !w->isMinimized())
        return w;
    }
    return nullptr;
  }

  void give_keyboard(QWidget* win) {
    raise_widget(win);
    win->activateWindow();
    focus_into(win);
  }

  // The control the window's keys go to: the one the window last focused
  // (also when the program moved the focus while the window was inactive),
  // else the one that had the keyboard before it was disabled, else for a
  // dialog its first tab stop.
  void focus_into(QWidget* win) {
    QWidget* f = win->focusWidget();
    if (!can_type_into(f, win))
      f = remembered_focus(win);
    if (!can_type_into(f, win)) {
      f = nullptr;
      Window* w = layer_window(win);
      if (w && w->kind == WinKind::dialog) {
        for (Hwnd c : w->controls) {
          Window* cw = find(c);
          if (cw && cw->widget && (cw->style & cs::tab_stop) && can_type_into(cw->widget, win)) {
            f = cw->widget;
            if (auto* combo = qobject_cast<QComboBox*>(f); combo && combo->lineEdit())
              f = combo->lineEdit();
            break;
          }
        }
      }
    }
    if (f && QApplication::focusWidget() != f)
      f->setFocus(Qt::ActiveWindowFocusReason);
  }

  void remember_focus(QWidget* win, QWidget* f) {
    std::erase_if(last_focus_, [win](const auto& p) { return !p.first || p.first == win; });
    last_focus_.emplace_back(win, f);
  }

  QWidget* remembered_focus(QWidget* win) {
    for (const auto& [w, f] : last_focus_)
      if (w == win)
        return f;
    return nullptr;
  }

  // Program windows in the order they last had the keyboard, latest last.
  std::vector<QPointer<QWidget>> history_;
  std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> last_focus_;
  int shown_ = 0;
};

}  // namespace

void install_keyboard_keeper() {
  static KeyboardKeeper* keeper = nullptr;
  if (keeper || !QApplication::instance())
    return;
  keeper = new KeyboardKeeper;
  QApplication::instance()->installEventFilter(keeper);
}

}  // namespace plat::detail
