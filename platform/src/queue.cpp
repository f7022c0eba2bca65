// The layer's message queue, the program's loop primitives and the routing
// of Qt's key presses into queued key messages.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <deque>

#include "core.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace plat {
namespace detail {
namespace {

std::deque<Message>& queue() {
  static std::deque<Message> q;
  return q;
}

// Key presses wait in the queue as messages; the Qt event behind each is
// kept here (its id in the lparam's upper bits) so that dispatching the
// message to a control can hand the very same key to its Qt widget.
struct HeldKey {
  QPointer<QObject> receiver;
  std::unique_ptr<QKeyEvent> event;
};
std::map<std::uint32_t, HeldKey>& held_keys() {
  static std::map<std::uint32_t, HeldKey> h;
  return h;
}
std::uint32_t next_key_id = 1;
// The key event being handed to its widget now. Only that event passes the
// filter (also while Qt offers it to parent widgets); keys pressed in a
// loop nested inside its handling are queued as usual.
const QEvent* delivering = nullptr;
constexpr int kKeyIdShift = 8;
constexpr size_t kMaxHeldKeys = 512;

WParam vk_of(int key, const QString& text) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return WParam('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return WParam('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return vk::f1 + WParam(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return vk::back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vk::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::enter;
    case Qt::Key_Shift:
      return vk::shift;
    case Qt::Key_Control:
      return vk::control;
    case Qt::Key_Alt:
      return vk::alt;
    case Qt::Key_Escape:
      return vk::escape;
    case Qt::Key_Space:
      return vk::space;
    case Qt::Key_PageUp:
      return vk::page_up;
    case Qt::Key_PageDown:
      return vk::page_down;
    case Qt::Key_End:
      return vk::end;
    case Qt::Key_Home:
      return vk::home;
    case Qt::Key_Left:
      return vk::left;
    case Qt::Key_Up:
      return vk::up;
    case Qt::Key_Right:
      return vk::right;
    case Qt::Key_Down:
      return vk::down;
    case Qt::Key_Insert:
      return vk::insert;
    case Qt::Key_Delete:
      return vk::del;
    default:
      break;
  }
  // Other keys travel by their character, if any.
  return text.size() == 1 && text[0].unicode() < 0x80 ? WParam(text[0].unicode()) : 0;
}

bool is_modifier(int key) {
  return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

class KeyFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    bool press = e->type() == QEvent::KeyPress;
    if (e == delivering || !(press || e->type() == QEvent::KeyRelease) || !obj->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(obj);
    auto* k = static_cast<QKeyEvent*>(e);
    // Modifier keys alone (Alt to reach the menu bar, say), open menus and
    // combo lists, and the menu bar itself keep their keys.
    if (is_modifier(k->key()) || widget->window()->windowType() == Qt::Popup ||
        qobject_cast<QMenuBar*>(widget))
      return false;
    Hwnd h = hwnd_of(widget);
    if (!h)
      return false;
    LParam flags = 0;
    if (k->modifiers() & Qt::ShiftModifier)
      flags |= key_flag::shift;
    if (k->modifiers() & Qt::ControlModifier)
      flags |= key_flag::control;
    if (k->modifiers() & Qt::AltModifier)
      flags |= key_flag::alt;
    if (k->isAutoRepeat())
      flags |= key_flag::repeat;
    std::uint32_t kid = next_key_id++;
    if (next_key_id > 0xFFFFFF)
      next_key_id = 1;
    held_keys()[kid] = {obj, std::unique_ptr<QKeyEvent>(k->clone())};
    if (held_keys().size() > kMaxHeldKeys)
      held_keys().erase(held_keys().begin());
    // Releases are queued too, so they reach the widget after their press
    // (a push button clicks on the release of Space).
    Msg m = !press ? msg::key_up : (flags & key_flag::alt) ? msg::sys_key_down : msg::key_down;
    post_message(h, m, vk_of(k->key(), k->text()), flags | (LParam(kid) << kKeyIdShift));
    return true;
  }
};

int callback_depth = 0;

}  // namespace

CallbackScope::CallbackScope() {
  ++callback_depth;
}
CallbackScope::~CallbackScope() {
  --callback_depth;
}

void flush_deleted_widgets() {
  // Our loops run Qt's events with processEvents, which never frees
  // widgets of destroyed windows by itself; do it where no Qt handler of
  // theirs can be on the stack.
  if (callback_depth == 0)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void install_key_filter() {
  static KeyFilter* filter = nullptr;
  if (filter || !QApplication::instance())
    return;
  filter = new KeyFilter;
  QApplication::instance()->installEventFilter(filter);
}

bool deliver_key(Hwnd, const Message& m) {
  auto it = held_keys().find(std::uint32_t(std::uintptr_t(m.lparam) >> kKeyIdShift));
  if (it == held_keys().end())
    return false;
  HeldKey held = std::move(it->second);
  held_keys().erase(it);
  if (!held.receiver)
    return false;
  const QEvent* outer = std::exchange(delivering, held.event.get());
  QCoreApplication::sendEvent(held.receiver, held.event.get());
  delivering = outer;
  return true;
}

void purge_key_events() {
  held_keys().clear();
}

// A paint message for the first visible window with an invalid area.
bool make_paint(Message& out) {
  for (Hwnd h : all_windows()) {
    Window* w = find(h);
    if (w && w->kind == WinKind::frame && !w->invalid.isEmpty() && w->widget &&
        w->widget->isVisible()) {
      out = {h, msg::paint, 0, 0};
      return true;
    }
  }
  return false;
}

}  // namespace detail

using namespace detail;

bool post_message(Hwnd h, Msg m, WParam w, LParam l) {
  if (h && !find(h))
    return false;
  queue().push_back({h, m, w, l});
  if (auto* d = QAbstractEventDispatcher::instance())
    d->wakeUp();
  return true;
}

LResult send_message(Hwnd h, Msg m, WParam w, LParam l) {
  Window* win = find(h);
  return win ? call_proc(win, m, w, l) : 0;
}

void post_quit_message(int exit_code) {
  post_message(0, msg::quit, WParam(exit_code), 0);
}

bool peek_message(Message& out, bool remove) {
  ensure_app();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  flush_deleted_widgets();
  if (!queue().empty()) {
    out = queue().front();
    if (remove)
      queue().pop_front();
    return true;
  }
  return make_paint(out);
}

bool get_message(Message& out) {
  ensure_app();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    flush_deleted_widgets();
    if (!queue().empty()) {
      out = queue().front();
      queue().pop_front();
      return out.message != msg::quit;
    }
    if (make_paint(out))
      return true;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
}

bool translate_message(const Message& m) {
  if (m.message != msg::key_down)
    return false;
  if (m.wparam >= 0x20 && m.wparam < 0x7F && !(m.lparam & (key_flag::control | key_flag::alt))) {
    WParam ch = m.wparam;
    if (ch >= 'A' && ch <= 'Z' && !(m.lparam & key_flag::shift))
      ch += 'a' - 'A';
    post_message(m.hwnd, msg::key_char, ch, 0);
    return true;
  }
  return false;
}

LResult dispatch_message(const Message& m) {
  if (m.message == msg::null || !m.hwnd)
    return 0;
  return send_message(m.hwnd, m.message, m.wparam, m.lparam);
}

namespace test {

bool pump(Hwnd accel_window, Haccel accel) {
  Message m;
  while (peek_message(m, true)) {
    if (m.message == msg::quit)
      return false;
    if (accel && translate_accelerator(accel_window, accel, m))
      continue;
    Window* top = top_of(m.hwnd);
    if (top && top->kind == WinKind::dialog && is_dialog_message(top->handle, m))
      continue;
    translate_message(m);
    dispatch_message(m);
  }
  return true;
}

}  // namespace test
}  // namespace plat
