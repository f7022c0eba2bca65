// Window table, window classes, top-level windows and their geometry.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "core.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

std::map<Hwnd, std::unique_ptr<Window>>& table() {
  static std::map<Hwnd, std::unique_ptr<Window>> t;
  return t;
}
std::map<std::string, WindowClass>& classes() {
  static std::map<std::string, WindowClass> c;
  return c;
}
std::vector<Hwnd>& zorder() {
  static std::vector<Hwnd> z;
  return z;
}
// Handles are never reused, so a stale handle can never reach a new window.
Hwnd next_handle = 0x1000;

}  // namespace

Window* find(Hwnd h) {
  auto it = table().find(h);
  return it == table().end() ? nullptr : it->second.get();
}

Window* add_window(WinKind kind) {
  auto w = std::make_unique<Window>();
  w->handle = next_handle += 4;
  w->kind = kind;
  Window* raw = w.get();
  table()[raw->handle] = std::move(w);
  return raw;
}

void remove_window(Hwnd h) {
  z_remove(h);
  table().erase(h);
}

std::vector<Hwnd> all_windows() {
  std::vector<Hwnd> out;
  for (auto& [h, w] : table())
    out.push_back(h);
  return out;
}

Hwnd hwnd_of(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property("plat_hwnd");
    if (v.isValid()) {
      Hwnd h = Hwnd(v.toULongLong());
      return find(h) ? h : 0;
    }
    // Qt's own windows (message boxes, popups) belong to nobody here, even
    // when one of ours is their parent.
    if (w->isWindow())
      return 0;
  }
  return 0;
}

void tag_widget(QWidget* w, Hwnd h) {
  w->setProperty("plat_hwnd", qulonglong(h));
}

Window* top_of(Hwnd h) {
  Window* w = find(h);
  if (w && w->kind == WinKind::control)
    w = find(w->owner);
  return w;
}

void z_raise(Hwnd h) {
  z_remove(h);
  zorder().insert(zorder().begin(), h);
}

void z_remove(Hwnd h) {
  std::erase(zorder(), h);
}

LResult call_proc(Window* w, Msg m, WParam wp, LParam lp) {
  Hwnd h = w->handle;
  if (w->kind == WinKind::dialog) {
    LResult r = w->dlg_proc ? w->dlg_proc(h, m, wp, lp) : 0;
    if (r || m == msg::ctl_color || m == msg::init_dialog || !find(h))
      return r;
    return def_dlg_proc(h, m, wp, lp);
  }
  if (w->proc) {
    WndProc proc = w->proc;  // the procedure may replace itself while it runs
    return proc(h, m, wp, lp);
  }
  return w->kind == WinKind::control ? control_proc(h, m, wp, lp) : def_window_proc(h, m, wp, lp);
}

QColor to_qcolor(Color c) {
  return QColor(red_of(c), green_of(c), blue_of(c));
}
Color from_qcolor(const QColor& c) {
  return rgb(c.red(), c.green(), c.blue());
}

void ensure_app() {
  static int argc = 1;
  static char name[] = "platform";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance())
    new QApplication(argc, argv);
  install_key_filter();
}

QFont dialog_font() {
  return QApplication::font();
}

void raise_widget(QWidget* w) {
  // The offscreen platform cannot raise and says so on every call.
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    w->raise();
}

}  // namespace detail

using namespace detail;

void initialize(int& argc, char** argv) {
  if (!QApplication::instance())
    new QApplication(argc, argv);
  install_key_filter();
}

bool register_class(const WindowClass& cls) {
  if (cls.name.empty() || !cls.proc || classes().count(cls.name))
    return false;
  classes()[cls.name] = cls;
  return true;
}

Hwnd create_window(std::string_view class_name, std::string_view title, std::uint32_t style, int x,
                   int y, int width, int height, Hwnd owner, Hmenu menu) {
  auto it = classes().find(std::string(class_name));
  if (it == classes().end())
    return 0;
  ensure_app();
  const WindowClass& cls = it->second;
  Window* w = add_window(WinKind::frame);
  w->class_name = cls.name;
  w->proc = cls.proc;
  w->style = style;
  w->owner = owner;
  w->background = cls.background;
  auto* top = new TopWidget(w->handle, style & ws::vscroll);
  w->top = top;
  w->widget = top;
  w->client = static_cast<ClientWidget*>(top->client());
  w->vscroll = top->scroll_bar();
  tag_widget(top, w->handle);
  top->setWindowTitle(from_cp1252(title));
  if (!cls.icon_path.empty())
    top->setWindowIcon(QIcon(QString::fromStdString(cls.icon_path)));
  if (w->vscroll) {
    Hwnd h = w->handle;
    QObject::connect(w->vscroll, &QScrollBar::actionTriggered, top, [h](int action) {
      Window* win = find(h);
      if (!win)
        return;
      CallbackScope scope;
      WParam code = scroll::end_scroll;
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
          code = scroll::line_down;
          break;
        case QAbstractSlider::SliderSingleStepSub:
          code = scroll::line_up;
          break;
        case QAbstractSlider::SliderPageStepAdd:
          code = scroll::page_down;
          break;
        case QAbstractSlider::SliderPageStepSub:
          code = scroll::page_up;
          break;
        case QAbstractSlider::SliderToMinimum:
          code = scroll::top;
          break;
        case QAbstractSlider::SliderToMaximum:
          code = scroll::bottom;
          break;
        case QAbstractSlider::SliderMove:
          code = scroll::thumb_track;
          break;
        default:
          return;
      }
      // The program moves the thumb itself with set_scroll_pos.
      int keep = win->vscroll->value();
      win->vscroll->setSliderPosition(keep);
      send_message(h, msg::vscroll, code, LParam(std::uint16_t(keep)));
    });
    QObject::connect(w->vscroll, &QScrollBar::sliderReleased, top, [h]() {
      Window* win = find(h);
      if (!win)
        return;
      CallbackScope scope;
      send_message(h, msg::vscroll, scroll::thumb_position,
                   LParam(std::uint16_t(win->vscroll->sliderPosition())));
    });
  }
  Hmenu m = menu ? menu : (cls.menu_name.empty() ? 0 : load_menu(cls.menu_name));
  if (m)
    set_menu(w->handle, m);
  int cx = width == use_default ? 640 : width;
  int cy = height == use_default ? 480 : height;
  top->resize(cx, cy);
  top->move(x == use_default ? 40 : x, y == use_default ? 40 : y);
  z_raise(w->handle);
  Hwnd h = w->handle;
  if (call_proc(w, msg::create, 0, 0) == -1 || !find(h)) {
    destroy_window(h);
    return 0;
  }
  top->layout()->activate();
  QSize client = w->client->size();
  resize_surface(w, client);
  w->last_size = {client.width(), client.height()};
  send_message(h, msg::size, size_type::restored,
               LParam(make_long(std::uint16_t(client.width()), std::uint16_t(client.height()))));
  if (style & ws::visible)
    show_window(h, Show::normal);
  return h;
}

bool destroy_window(Hwnd h) {
  Window* w = find(h);
  if (!w || w->destroying)
    return false;
  w->destroying = true;
  // Owned windows go first, as their owner disappears.
  for (Hwnd other : all_windows()) {
    Window* o = find(other);
    if (o && o->kind != WinKind::control && o->owner == h)
      destroy_window(other);
  }
  if (w->kind == WinKind::dialog && w->modal && !w->ended) {
    w->ended = true;
    post_message(0, msg::null, 0, 0);
  }
  call_proc(w, msg::destroy, 0, 0);
  for (Hwnd c : std::vector<Hwnd>(w->controls))
    remove_window(c);
  drop_menus_of(h);
  QPointer<QWidget> widget = w->widget;
  bool control = w->kind == WinKind::control;
  Hwnd owner = w->owner;
  remove_window(h);
  if (widget) {
    widget->hide();
    widget->deleteLater();
  }
  if (control) {
    if (Window* d = find(owner))
      std::erase(d->controls, h);
  }
  return true;
}

bool is_window(Hwnd h) {
  return find(h) != nullptr;
}

bool is_window_visible(Hwnd h) {
  Window* w = find(h);
  return w && w->widget && w->widget->isVisible();
}

bool show_window(Hwnd h, Show how) {
  Window* w = find(h);
  if (!w || !w->widget)
    return false;
  QWidget* wid = w->widget;
  bool was = wid->isVisible();
  if (how == Show::hide) {
    if (was) {
      send_message(h, msg::show_window, 0, 0);
      if (find(h))
        wid->hide();
    }
    return was;
  }
  if (!was)
    send_message(h, msg::show_window, 1, 0);
  if (!find(h))
    return was;
  switch (how) {
    case Show::minimize:
      wid->showMinimized();
      break;
    case Show::maximize:
      wid->showMaximized();
      break;
    case Show::restore:
      wid->showNormal();
      break;
    default:
      wid->show();
      break;
  }
  if (w->kind != WinKind::control && how != Show::show_no_activate && how != Show::minimize) {
    raise_widget(wid);
    wid->activateWindow();
    z_raise(h);
  }
  return was;
}

void update_window(Hwnd h) {
  Window* w = find(h);
  if (w && w->kind != WinKind::control && !w->invalid.isEmpty() && is_window_visible(h))
    send_message(h, msg::paint, 0, 0);
}

bool set_window_text(Hwnd h, std::string_view text) {
  Window* w = find(h);
  if (!w)
    return false;
  if (w->kind == WinKind::control)
    return send_message(h, msg::set_text, 0, LParam(std::string(text).c_str())) != 0;
  w->widget->setWindowTitle(from_cp1252(text));
  return true;
}

std::string get_window_text(Hwnd h, int max_chars) {
  Window* w = find(h);
  if (!w || !w->widget)
    return {};
  std::string s;
  if (w->kind == WinKind::control) {
    int n = int(send_message(h, msg::get_text_length, 0, 0));
    std::string buf(size_t(n) + 1, '\0');
    send_message(h, msg::get_text, WParam(buf.size()), LParam(buf.data()));
    s = buf.c_str();
  } else {
    s = to_cp1252(w->widget->windowTitle());
  }
  if (max_chars >= 0 && s.size() > size_t(max_chars))
    s.resize(size_t(max_chars));
  return s;
}

bool move_window(Hwnd h, int x, int y, int width, int height, bool) {
  Window* w = find(h);
  if (!w || !w->widget)
    return false;
  w->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
  if (w->top)
    w->top->layout()->activate();
  return true;
}

Rect get_window_rect(Hwnd h) {
  Window* w = find(h);
  if (!w || !w->widget)
    return {};
  QRect g = w->widget->geometry();
  if (w->kind == WinKind::control)
    return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Rect get_client_rect(Hwnd h) {
  Window* w = find(h);
  if (!w || !w->widget)
    return {};
  QWidget* c = w->client ? static_cast<QWidget*>(w->client) : w->widget.data();
  if (w->top && w->top->layout())
    w->top->layout()->activate();
  return {0, 0, c->width(), c->height()};
}

void invalidate_rect(Hwnd h, const Rect* rect, bool erase) {
  Window* w = top_of(h);
  if (!w || !w->client)
    return;
  QRect all(0, 0, w->client->width(), w->client->height());
  QRect r = rect ? QRect(rect->left, rect->top, rect->width(), rect->height()) & all : all;
  if (r.isEmpty())
    return;
  w->invalid += r;
  w->erase_pending = w->erase_pending || erase;
}

void validate_rect(Hwnd h, const Rect* rect) {
  Window* w = top_of(h);
  if (!w)
    return;
  if (!rect) {
    w->invalid = QRegion();
    return;
  }
  w->invalid -= QRect(rect->left, rect->top, rect->width(), rect->height());
}

Hwnd set_focus(Hwnd h) {
  Hwnd prev = get_focus();
  Window* w = find(h);
  if (!w || !w->widget)
    return prev;
  QWidget* target =
      w->kind == WinKind::control ? w->widget.data() : static_cast<QWidget*>(w->client);
  if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
    target = combo->lineEdit();
  if (w->kind != WinKind::control)
    w->widget->activateWindow();
  target->setFocus(Qt::OtherFocusReason);
  return prev;
}

Hwnd get_focus() {
  QWidget* f = QApplication::focusWidget();
  return f ? hwnd_of(f) : 0;
}

namespace {

// The widget whose enabled state is the window's. For a frame or dialog it
// is the client area, not the top-level widget: disabling that would also
// disable every dialog it owns, which are its Qt children.
QWidget* enable_target(Window* w) {
  return w->kind == WinKind::control || !w->client ? w->widget.data()
                                                   : static_cast<QWidget*>(w->client);
}

}  // namespace

bool enable_window(Hwnd h, bool enable) {
  Window* w = find(h);
  if (!w || !w->widget)
    return false;
  QWidget* target = enable_target(w);
  bool was_disabled = !target->isEnabled();
  if (was_disabled == !enable)
    return was_disabled;
  target->setEnabled(enable);
  if (w->top && w->top->menu_bar())
    w->top->menu_bar()->setEnabled(enable);
  send_message(h, msg::enable, enable ? 1 : 0, 0);
  return was_disabled;
}

bool is_window_enabled(Hwnd h) {
  Window* w = find(h);
  return w && w->widget && enable_target(w)->isEnabled();
}

bool bring_window_to_top(Hwnd h) {
  Window* w = top_of(h);
  if (!w || !w->widget)
    return false;
  raise_widget(w->widget);
  w->widget->activateWindow();
  z_raise(w->handle);
  return true;
}

Hwnd get_next_window(Hwnd h) {
  auto& z = zorder();
  auto it = std::find(z.begin(), z.end(), h);
  if (it == z.end() || ++it == z.end())
    return 0;
  return *it;
}

Hwnd get_active_window() {
  QWidget* a = QApplication::activeWindow();
  return a ? hwnd_of(a) : 0;
}

Hwnd set_active_window(Hwnd h) {
  Hwnd prev = get_active_window();
  bring_window_to_top(h);
  return prev;
}

Hwnd get_parent(Hwnd h) {
  Window* w = find(h);
  return w ? w->owner : 0;
}

int get_dlg_ctrl_id(Hwnd h) {
  Window* w = find(h);
  return w && w->kind == WinKind::control ? w->id : 0;
}

WndProc set_window_proc(Hwnd h, WndProc proc) {
  Window* w = find(h);
  if (!w || !proc)
    return {};
  WndProc prev = get_window_proc(h);
  w->proc = std::move(proc);
  return prev;
}

WndProc get_window_proc(Hwnd h) {
  Window* w = find(h);
  if (!w)
    return {};
  if (w->proc)
    return w->proc;
  if (w->kind == WinKind::control)
    return control_proc;
  return def_window_proc;
}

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
          show_window(h, Show::minimize);
          return 0;
        case sys_cmd::maximize:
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
          if (QWindow* qw = w->widget->windowHandle())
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
