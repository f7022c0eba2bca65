// What a window does by default: the default window procedure, its scroll
// bar, the cursor and the system metrics.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "core.h"
#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
using namespace detail;

// Handles close by destroying the window. A paint message gets an empty begin and end pair. Text
// messages set the title. Key messages go to the system-key handling. Every other message returns
// 0.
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
      // The low four bits of the command are masked off before matching. For example, 0xF063 is
      // matched as 0xF060.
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
      // The result is 0 whether or not the system-key handling took the key.
      return handle_system_keys(h, k) ? 0 : 0;
    }
    default:
      return 0;
  }
}

// A maximum below the minimum is raised to it, so min 10 with max 5 gives the range 10 to 10. The
// stored bounds are the ones set_scroll_pos clamps against.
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
  // The position is clamped to the stored range. For example, 50 within the range 0 to 20 becomes
  // 20. The value held before the call is returned.
  w->vscroll->setValue(std::clamp(pos, w->scroll_min, w->scroll_max));
  return prev;
}

int get_scroll_pos(Hwnd h) {
  Window* w = find(h);
  return w && w->vscroll ? w->vscroll->value() : 0;
}

Cursor set_cursor(Cursor c) {
  ensure_app();
  // The previous cursor is inferred from whether any override is active. A wait request pushes an
  // override only if none is active, so two wait calls push once. Arrow pops every override. Any
  // other cursor leaves the overrides unchanged.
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
  // Without a primary screen, the screen width and height are reported as 0.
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
