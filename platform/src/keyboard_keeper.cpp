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
#include <map>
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

// The layer's modal dialog that keeps `w` from taking input, if any: a
// dialog run by dialog_box blocks its owner and the owner's owners. With
// dialogs run from inside one another, the innermost one is the one to
// type into.
QWidget* blocking_layer_dialog(QWidget* w) {
  QWidget* best = nullptr;
  int best_depth = 0;
  for (Hwnd h : all_windows()) {
    Window* d = find(h);
    if (!d || d->kind != WinKind::dialog || !d->modal || d->ended || d->destroying || !d->widget ||
        !d->widget->isVisible() || d->widget == w)
      continue;
    int depth = 0;
    bool blocks = false;
    for (Window* o = top_of(d->owner); o && depth < 64; o = top_of(o->owner)) {
      ++depth;
      if (o->widget == w)
        blocks = true;
    }
    if (blocks && depth > best_depth) {
      best = d->widget;
      best_depth = depth;
    }
  }
  return best;
}

// The modal window that keeps `w` from taking input, if any: an
// application-modal one blocks every other window, a window-modal one its
// owner and the owner's owners.
QWidget* blocking_modal(QWidget* w) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != w && modal->isVisible()) {
    if (modal->windowModality() == Qt::ApplicationModal)
      return modal;
    for (QWidget* p = modal->parentWidget(); p; p = p->window()->parentWidget())
      if (p->window() == w)
        return modal;
  }
  return blocking_layer_dialog(w);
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
      QWidget* active = QApplication::activeWindow();
      opened_from_.erase(w);
      if (active && active != w)
        opened_from_[w] = active;
    } else {
      QPointer<QWidget> from;
      if (auto it = opened_from_.find(w); it != opened_from_.end()) {
        from = it->second;
        opened_from_.erase(it);
      }
      // A window closing while it has the keyboard; a modal one had it
      // whether or not the desktop has reported its activation yet.
      if (QApplication::activeWindow() == w || !QApplication::activeWindow() || w->isModal())
        closed(w, from);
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

  // The keyboard goes back to `from`, the window that had it when `w`
  // opened, else to the window's owner, else to the latest window that
  // had it.
  void closed(QWidget* w, QPointer<QWidget> from) {
    std::erase_if(history_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    QPointer<QWidget> owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    // The owner of a modal dialog is enabled again, and a dialog destroyed,
    // only after the dialog is hidden: the choice is made once that is done.
    const int shown = shown_;
    QTimer::singleShot(0, this, [this, shown, from, owner] {
      if (shown_ != shown)
        return;
      QWidget* active = QApplication::activeWindow();
      QWidget* target = can_take(from)    ? from.data()
                        : can_take(owner) ? owner.data()
                                          : previous_window();
      if (!target)
        return;
      if (QWidget* modal = blocking_modal(target))
        target = modal;
      if (active != target || !can_type_into(QApplication::focusWidget(), target))
        give_keyboard(target);
    });
  }

  static bool can_take(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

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
  // Each window shown and the window that had the keyboard then.
  std::map<QWidget*, QPointer<QWidget>> opened_from_;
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
