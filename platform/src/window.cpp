// Window classes, top-level windows, their geometry, focus and procedures.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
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

// Built on first call and kept for the program's life. Names are unique keys, because
// register_class refuses a name already present.
std::map<std::string, WindowClass>& classes() {
  static std::map<std::string, WindowClass> c;
  return c;
}

// The scroll code of a user action on the scroll bar; end_scroll for none.
WParam scroll_code(int action) {
  // Any action not listed here, such as SliderNoAction, maps to end_scroll, and connect_scroll_bar
  // drops that code without sending a message.
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return scroll::line_down;
    case QAbstractSlider::SliderSingleStepSub:
      return scroll::line_up;
    case QAbstractSlider::SliderPageStepAdd:
      return scroll::page_down;
    case QAbstractSlider::SliderPageStepSub:
      return scroll::page_up;
    case QAbstractSlider::SliderToMinimum:
      return scroll::top;
    case QAbstractSlider::SliderToMaximum:
      return scroll::bottom;
    case QAbstractSlider::SliderMove:
      return scroll::thumb_track;
    default:
      return scroll::end_scroll;
  }
}

// User actions on the scroll bar become vscroll messages. The program moves
// the thumb itself with set_scroll_pos, so line and page actions leave it
// where it is; a dragged thumb reports its position while it moves and
// where it is dropped.
void connect_scroll_bar(Window* w) {
  // Only the handle goes into the lambdas, never w, and each call looks the window up again with
  // find(h), so a signal that arrives after the window is destroyed does nothing.
  Hwnd h = w->handle;
  QScrollBar* bar = w->vscroll;
  // With tracking off, dragging moves only the slider position and leaves value() alone, so the
  // value changes only through set_scroll_pos.
  bar->setTracking(false);
  QObject::connect(bar, &QScrollBar::actionTriggered, bar, [h, bar](int action) {
    WParam code = scroll_code(action);
    // Qt repeats a move when the thumb is dropped; the drop is reported
    // once, as thumb_position.
    bool stray_move = code == scroll::thumb_track && !bar->isSliderDown();
    if (!find(h) || code == scroll::end_scroll || stray_move)
      return;
    CallbackScope scope;
    // When actionTriggered fires, Qt has already stepped the slider position but not the value.
    // Resetting the position to value() undoes the step. For example, with value 10, a line-down
    // leaves the thumb at 10 and reports 10, and the program then moves it itself.
    int pos = bar->sliderPosition();
    if (code != scroll::thumb_track) {
      pos = bar->value();
      bar->setSliderPosition(pos);
    }
    // Only the low 16 bits of the position reach the message.
    send_message(h, msg::vscroll, code, LParam(std::uint16_t(pos)));
  });
  // Releasing a dragged thumb sends a single thumb_position carrying the position where it was
  // dropped.
  QObject::connect(bar, &QScrollBar::sliderReleased, bar, [h, bar] {
    if (!find(h))
      return;
    CallbackScope scope;
    send_message(h, msg::vscroll, scroll::thumb_position,
                 LParam(std::uint16_t(bar->sliderPosition())));
  });
}

}  // namespace
}  // namespace detail

using namespace detail;

// Refuses an empty name, a class without a procedure, and a name already registered. Otherwise it
// stores a copy of the class.
bool register_class(const WindowClass& cls) {
  if (cls.name.empty() || !cls.proc || classes().count(cls.name))
    return false;
  classes()[cls.name] = cls;
  return true;
}

// An unknown class returns 0 before any window or application object is made. The widget, title,
// icon, scroll bar, menu and geometry are all set before the create message, so the procedure sees
// a complete window.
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
    top->setWindowIcon(file_icon(QString::fromStdString(cls.icon_path)));
  if (w->vscroll)
    connect_scroll_bar(w);
  // A menu passed by the caller takes precedence over the class's menu name. If neither is given,
  // the window gets no menu.
  Hmenu m = menu ? menu : (cls.menu_name.empty() ? 0 : load_menu(cls.menu_name));
  if (m)
    set_menu(w->handle, m);
  // use_default gives 640 by 480 for the size and 40,40 for the position.
  int cx = width == use_default ? 640 : width;
  int cy = height == use_default ? 480 : height;
  top->resize(cx, cy);
  top->move(x == use_default ? 40 : x, y == use_default ? 40 : y);
  z_raise(w->handle);
  Hwnd h = w->handle;
  // The procedure may refuse creation by returning -1, or may destroy the window itself. In either
  // case the window is torn down if it still exists, and 0 is returned.
  if (call_proc(w, msg::create, 0, 0) == -1 || !find(h)) {
    destroy_window(h);
    return 0;
  }
  // Activating the layout first makes the client widget take its final size, so the surface and
  // the first size message use the real client dimensions.
  top->layout()->activate();
  QSize client = w->client->size();
  resize_surface(w, client);
  w->last_size = {client.width(), client.height()};
  send_message(h, msg::size, size_type::restored,
               LParam(make_long(std::uint16_t(client.width()), std::uint16_t(client.height()))));
  // A window with the visible style is shown only after its create and size messages have been
  // handled.
  if (style & ws::visible)
    show_window(h, Show::normal);
  return h;
}

// The destroying flag makes nested calls on the same window, from its destroy message or from its
// owned windows, return false. Without it the teardown would run twice.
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
  // Everything needed later is copied out first, and w is not touched after remove_window.
  // deleteLater defers deleting the widget until control returns to the event loop, so a Qt
  // handler still on the stack can finish.
  QPointer<QWidget> widget = w->widget;
  bool control = w->kind == WinKind::control;
  Hwnd owner = w->owner;
  remove_window(h);
  if (widget) {
    widget->hide();
    widget->deleteLater();
  }
  // A destroyed control is also removed from its owner's control list.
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

// Returns whether the window was visible before the call. The show_window message is sent only on
// a real change of visibility, and each step checks find(h) because the procedure may destroy the
// window while handling it.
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
    // When the window cannot be minimized or maximized, it is simply shown as it is.
    case Show::minimize:
      if (can_minimize(w)) {
        wid->showMinimized();
      } else {
        wid->show();
      }
      break;
    case Show::maximize:
      if (can_maximize(w)) {
        wid->showMaximized();
      } else {
        wid->show();
      }
      break;
    case Show::restore:
      wid->showNormal();
      break;
    default:
      wid->show();
      break;
  }
  // Controls are never activated or raised. Windows shown with show_no_activate or minimize are
  // not activated or raised either.
  if (w->kind != WinKind::control && how != Show::show_no_activate && how != Show::minimize) {
    raise_widget(wid);
    wid->activateWindow();
    z_raise(h);
  }
  return was;
}

// Paints synchronously, and only for a visible non-control window that has a non-empty invalid
// region.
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
    // The buffer has room for the length plus a terminating NUL. Copying through c_str() stops at
    // the first NUL, so a control that writes fewer characters yields a shorter string.
    int n = int(send_message(h, msg::get_text_length, 0, 0));
    std::string buf(size_t(n) + 1, '\0');
    send_message(h, msg::get_text, WParam(buf.size()), LParam(buf.data()));
    s = buf.c_str();
  } else {
    s = to_cp1252(w->widget->windowTitle());
  }
  // A negative max_chars means no limit. For example, "Hello" with max_chars 3 gives "Hel".
  if (max_chars >= 0 && s.size() > size_t(max_chars))
    s.resize(size_t(max_chars));
  return s;
}

bool move_window(Hwnd h, int x, int y, int width, int height, bool) {
  Window* w = find(h);
  if (!w || !w->widget)
    return false;
  // Negative sizes are raised to 0. The final flag is ignored. Activating a frame's layout makes
  // its client area follow the new size at once.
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
  // A window without a client area reports its own widget's size. Activating the layout first
  // makes a pending resize show up in the result.
  QWidget* c = w->client ? static_cast<QWidget*>(w->client) : w->widget.data();
  if (w->top && w->top->layout())
    w->top->layout()->activate();
  return {0, 0, c->width(), c->height()};
}

void invalidate_rect(Hwnd h, const Rect* rect, bool erase) {
  // Invalid regions are kept on the top-level window that top_of finds for h, whether h is that
  // window itself or a control in it.
  Window* w = top_of(h);
  if (!w || !w->client)
    return;
  QRect all(0, 0, w->client->width(), w->client->height());
  // The rectangle is clipped to the client area. A rectangle lying fully outside it changes
  // nothing, including the erase flag. The erase flag accumulates: once set, a later call with
  // false leaves it set.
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
  // A null rectangle validates everything. A given rectangle is subtracted without clipping.
  if (!rect) {
    w->invalid = QRegion();
    return;
  }
  w->invalid -= QRect(rect->left, rect->top, rect->width(), rect->height());
}

Hwnd set_focus(Hwnd h) {
  // Returns the focus held before the call, even when h is not a window.
  Hwnd prev = get_focus();
  Window* w = find(h);
  if (!w || !w->widget)
    return prev;
  // The focus of a frame or dialog goes to its client area. For a combo box with an edit part, it
  // goes to the line edit, so typing reaches the text.
  QWidget* target =
      w->kind == WinKind::control ? w->widget.data() : static_cast<QWidget*>(w->client);
  if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
    target = combo->lineEdit();
  if (w->kind != WinKind::control)
    w->widget->activateWindow();
  // Buttons and check marks draw their focus only in a window marked as
  // worked from the keyboard; the layer moves the focus itself (Tab, the
  // program), so it marks the window each time.
  target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  target->setFocus(Qt::OtherFocusReason);
  // A field the program hands the focus to has its text selected, as Tab
  // leaves it: typing replaces a proposed or refused value at once instead
  // of being mixed into it (or dropped by a full field's limit).
  if (auto* edit = qobject_cast<QLineEdit*>(target))
    edit->selectAll();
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
  // Returns the previous disabled state. When the state already matches, nothing changes and no
  // enable message is sent.
  if (was_disabled == !enable)
    return was_disabled;
  target->setEnabled(enable);
  // The menu bar lies outside the client area, so it is enabled or disabled separately.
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

Hwnd get_active_window() {
  QWidget* a = QApplication::activeWindow();
  return a ? hwnd_of(a) : 0;
}

// Returns the previously active window even when h cannot be brought to the top.
Hwnd set_active_window(Hwnd h) {
  Hwnd prev = get_active_window();
  bring_window_to_top(h);
  return prev;
}

// Returns the owner recorded at creation, which is the dialog for a control.
Hwnd get_parent(Hwnd h) {
  Window* w = find(h);
  return w ? w->owner : 0;
}

int get_dlg_ctrl_id(Hwnd h) {
  Window* w = find(h);
  // Only controls carry an id; other windows report 0.
  return w && w->kind == WinKind::control ? w->id : 0;
}

WndProc set_window_proc(Hwnd h, WndProc proc) {
  Window* w = find(h);
  // A null procedure is refused and an empty procedure is returned. The previous procedure comes
  // from get_window_proc, so a window without a procedure of its own reports the default it was
  // using.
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

}  // namespace plat
