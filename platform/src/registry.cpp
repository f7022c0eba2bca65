// The window table, the z-order of top-level windows and the layer's Qt set-up.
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
#include <clocale>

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
  // Qt takes the desktop's locale for the C library as well; numbers in
  // records, fields and listings keep the point whatever the locale says.
  std::setlocale(LC_NUMERIC, "C");
  install_style();
  install_key_filter();
  install_keyboard_keeper();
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
  // Qt takes the desktop's locale for the C library as well; numbers in
  // records, fields and listings keep the point whatever the locale says.
  std::setlocale(LC_NUMERIC, "C");
  install_style();
  install_key_filter();
  install_keyboard_keeper();
}

Hwnd get_next_window(Hwnd h) {
  auto& z = zorder();
  auto it = std::find(z.begin(), z.end(), h);
  if (it == z.end() || ++it == z.end())
    return 0;
  return *it;
}

}  // namespace plat
