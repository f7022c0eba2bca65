// The default window procedure, scroll bars, cursors, system metrics and
// window icons.
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "core.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

// An icon made only when someone first asks for its pixmaps. Reading image
// files (and loading the image plugins they need) is one of the dearest
// steps of opening a window, and many icons are never shown: a window
// system without window icons never asks, nor does a menu bar that never
// overflows into its extension button.
class LazyIconEngine final : public QIconEngine {
 public:
  // likely_null answers isNull() until the icon is made.
  LazyIconEngine(std::function<QIcon()> make, bool likely_null)
      : make_(std::move(make)), likely_null_(likely_null) {}
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, r, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return made_ ? icon_.isNull() : likely_null_; }
  QString key() const override { return QStringLiteral("plat_lazy_icon"); }
  QIconEngine* clone() const override { return new LazyIconEngine(make_, likely_null_); }

 private:
  const QIcon& icon() {
    if (!made_) {
      icon_ = make_();
      made_ = true;
    }
    return icon_;
  }
  std::function<QIcon()> make_;
  bool likely_null_;
  QIcon icon_;
  bool made_ = false;
};

// The application's style with the menu bar's extension button icons made
// on first use; every menu bar asks for one as it is built.
class LazyIconStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option ||
        (sp != SP_ToolBarHorizontalExtensionButton && sp != SP_ToolBarVerticalExtensionButton)) {
      return QProxyStyle::standardIcon(sp, option, widget);
    }
    QPointer<QStyle> base = baseStyle();
    return QIcon(
        new LazyIconEngine([base, sp] { return base ? base->standardIcon(sp) : QIcon(); }, false));
  }

  // A push button with the focus gets a dotted frame inside its edge. The
  // base style only colours the edge of a focused button, as it colours the
  // default button's, so with the focus on another button than the default
  // one the user could not tell which of the two Space would press.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, p, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
      return;
    const QRect inner =
        subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -2, -2);
    p->save();
    QPen pen(option->palette.color(QPalette::ButtonText));
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(inner);
    p->restore();
  }
};

}  // namespace

QIcon file_icon(const QString& path) {
  // A file that exists counts as an icon until it is read.
  return QIcon(new LazyIconEngine([path] { return QIcon(path); }, !QFileInfo::exists(path)));
}

void install_style() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  if (!dynamic_cast<LazyIconStyle*>(QApplication::style()))
    QApplication::setStyle(new LazyIconStyle);
}

}  // namespace detail

using namespace detail;

LResult def_window_proc(Hwnd h, Msg m, WParam wp, LParam lp) {
  Window* w = find(h);
  if (!w)
    return 0;
  switch (m) {
    case msg::close:
      destroy_window(h);
      return 0;
    case msg::paint: {
      PaintStruct ps;
      begin_paint(h, ps);
      end_paint(h, ps);
      return 0;
    }
    case msg::sys_command:
      switch (wp & 0xFFF0) {
        case sys_cmd::close:
          return send_message(h, msg::close, 0, 0);
        case sys_cmd::minimize:
          if (can_minimize(w))
            show_window(h, Show::minimize);
          return 0;
        case sys_cmd::maximize:
          if (can_maximize(w))
            show_window(h, Show::maximize);
          return 0;
        case sys_cmd::restore:
          show_window(h, Show::restore);
          return 0;
        case sys_cmd::move:
          if (QWindow* qw = w->widget->windowHandle())
            qw->startSystemMove();
          return 0;
        case sys_cmd::size:
          if (QWindow* qw = w->widget->windowHandle(); qw && can_resize(w))
            qw->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
          return 0;
        default:
          return 0;
      }
    case msg::set_text:
      w->widget->setWindowTitle(from_cp1252(lp ? reinterpret_cast<const char*>(lp) : ""));
      return 1;
    case msg::sys_key_down:
    case msg::key_down: {
      Message k{h, m, wp, lp};
      return handle_system_keys(h, k) ? 0 : 0;
    }
    default:
      return 0;
  }
}

void set_scroll_range(Hwnd h, int min, int max, bool) {
  Window* w = find(h);
  if (!w || !w->vscroll)
    return;
  w->scroll_min = min;
  w->scroll_max = std::max(min, max);
  w->vscroll->setRange(min, std::max(min, max));
}

int set_scroll_pos(Hwnd h, int pos, bool) {
  Window* w = find(h);
  if (!w || !w->vscroll)
    return 0;
  int prev = w->vscroll->value();
  w->vscroll->setValue(std::clamp(pos, w->scroll_min, w->scroll_max));
  return prev;
}

int get_scroll_pos(Hwnd h) {
  Window* w = find(h);
  return w && w->vscroll ? w->vscroll->value() : 0;
}

Cursor set_cursor(Cursor c) {
  ensure_app();
  Cursor prev = QApplication::overrideCursor() ? Cursor::wait : Cursor::arrow;
  if (c == Cursor::wait && prev == Cursor::arrow) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else if (c == Cursor::arrow) {
    while (QApplication::overrideCursor())
      QApplication::restoreOverrideCursor();
  }
  return prev;
}

int get_system_metric(Metric m) {
  ensure_app();
  QScreen* s = QGuiApplication::primaryScreen();
  switch (m) {
    case Metric::menu_height:
      return menu_bar_height();
    case Metric::screen_width:
      return s ? s->geometry().width() : 0;
    case Metric::screen_height:
      return s ? s->geometry().height() : 0;
    case Metric::scroll_bar_width:
      return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case Metric::caption_height:
      return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  }
  return 0;
}

}  // namespace plat
