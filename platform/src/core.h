// The layer's internal state: the window table and the objects behind the
// handles. Only the layer's own sources include this.
#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/drawing.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/types.h"

class QMenuBar;
class QScrollBar;

namespace plat::detail {

class TopWidget;
class ClientWidget;

enum class WinKind { frame, dialog, control };

struct Window {
  Hwnd handle = 0;
  WinKind kind = WinKind::frame;
  std::string class_name;
  WndProc proc;              // frames: the class procedure; controls: the built-in one
  DlgProc dlg_proc;          // dialogs
  QPointer<QWidget> widget;  // the top-level widget, or the control's widget
  TopWidget* top = nullptr;
  ClientWidget* client = nullptr;
  QScrollBar* vscroll = nullptr;
  Hwnd owner = 0;  // frames and dialogs: the owner; controls: their dialog
  std::uint32_t style = 0;
  Hbrush background = 0;
  Hmenu menu = 0;
  Hmenu sys_menu = 0;
  bool destroying = false;

  // Controls.
  int id = 0;
  ControlKind control_kind = ControlKind::static_text;
  int text_limit = 0;

  // Dialogs.
  std::vector<Hwnd> controls;
  std::string template_name;
  bool modal = false;
  bool ended = false;
  LResult result = 0;
  int default_id = 0;

  // The retained client surface and its bookkeeping.
  QImage surface;
  std::vector<test::TextRun> runs;
  QRegion invalid;
  bool erase_pending = false;
  Size last_size{-1, -1};
  Point last_pos{-100000, -100000};
  int scroll_min = 0;
  int scroll_max = 0;
};

// Window table.
Window* find(Hwnd h);
Window* add_window(WinKind kind);
void remove_window(Hwnd h);
std::vector<Hwnd> all_windows();
// The window a widget (or its nearest ancestor) belongs to; 0 when none.
Hwnd hwnd_of(const QWidget* w);
void tag_widget(QWidget* w, Hwnd h);
// The frame or dialog a window belongs to (itself for those).
Window* top_of(Hwnd h);

// Z-order of top-level windows, topmost first.
void z_raise(Hwnd h);
void z_remove(Hwnd h);

// Calls the procedure of any kind of window (dialog procedure first, then
// the default dialog handling).
LResult call_proc(Window* w, Msg m, WParam wp, LParam lp);

// Colours and the layer's Qt set-up.
QColor to_qcolor(Color c);
Color from_qcolor(const QColor& c);
void ensure_app();
QFont dialog_font();
void raise_widget(QWidget* w);
// An icon whose file is read on first use (lazy_icons.cpp).
QIcon file_icon(const QString& path);
// Puts the layer's style, the application's own with icons made on first
// use, in place (lazy_icons.cpp).
void install_style();

// Surface helpers (drawing.cpp).
void resize_surface(Window* w, const QSize& size);
QColor brush_color(Hbrush b, QColor fallback);
Hdc make_control_dc(Hwnd control);
void free_dc(Hdc hdc);
Color dc_text_color(Hdc hdc);
Color dc_bk_color(Hdc hdc);

// Menus (menu.cpp): build the Qt menu bar of a window from its Hmenu.
void rebuild_menu_bar(Window* w);
// The height of every menu bar the layer makes.
int menu_bar_height();
void show_system_menu(Window* w);
void drop_menus_of(Hwnd h);

// Calls from Qt's signal and event handlers into procedures count as
// callbacks; widgets scheduled for deletion are freed only outside them.
struct CallbackScope {
  CallbackScope();
  ~CallbackScope();
};
void flush_deleted_widgets();

// Keyboard routing (queue.cpp).
void install_key_filter();
// Keeps the keyboard with a window that can take it as windows are
// activated and closed (keyboard_keeper.cpp).
void install_keyboard_keeper();
bool deliver_key(Hwnd target, const Message& m);
void purge_key_events();

// Dialogs (dialog.cpp).
LResult control_proc(Hwnd h, Msg m, WParam wp, LParam lp);
void notify_parent(Hwnd control, std::uint16_t code);
bool handle_system_keys(Hwnd h, const Message& m);
// Frames always have a system menu; dialogs when their template says so.
bool has_system_menu(const Window* w);
// Overlapped frames have minimise and maximise boxes and a sizing border;
// dialogs never have the boxes, and a sizing border when their template
// says so.
bool can_maximize(const Window* w);
bool can_minimize(const Window* w);
bool can_resize(const Window* w);
// Enables the system menu's Restore, Move, Size, Minimize and Maximize as
// the window's state and style allow (menu.cpp).
void sync_system_menu(Window* w);

}  // namespace plat::detail
