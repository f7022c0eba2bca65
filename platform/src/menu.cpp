// Menus, the system menu and accelerator tables.
#include "platform/menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

// One loaded menu: a private copy of its template's items plus the window it hangs on. system
// marks a window's system menu, whose picks post system commands and whose states follow the
// window's size state.
struct Menu {
  MenuTemplate items;
  Hwnd window = 0;  // the window it is attached to
  bool system = false;
};

// Registered menu templates, keyed by lower-cased name. The function-local static exists on first
// use, whatever the order of static initialisation.
std::map<std::string, MenuTemplate>& menu_templates() {
  static std::map<std::string, MenuTemplate> t;
  return t;
}
std::map<std::string, AcceleratorTable>& accel_templates() {
  static std::map<std::string, AcceleratorTable> t;
  return t;
}
// Live menus by handle. Bar menus and system menus both live here, and both take their handles
// from next_menu.
std::map<Hmenu, Menu>& menus() {
  static std::map<Hmenu, Menu> m;
  return m;
}
std::map<Haccel, AcceleratorTable>& accels() {
  static std::map<Haccel, AcceleratorTable> a;
  return a;
}
// Each load adds 4 before using the value, so menu and accelerator handles come from one sequence
// and never repeat.
std::uintptr_t next_menu = 0x300000;

// Lower-cases byte by byte. The unsigned char cast keeps bytes above 0x7F from reaching tolower as
// negative values.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Null for a handle that was never loaded or has been destroyed.
Menu* menu_of(Hmenu h) {
  auto it = menus().find(h);
  return it == menus().end() ? nullptr : &it->second;
}

// Searches depth-first in item order. Popups and separators never match themselves, but their
// sub-items are searched. With duplicate ids the first one met wins.
MenuItem* find_item(std::vector<MenuItem>& items, int id) {
  for (MenuItem& it : items) {
    if (!(it.flags & (mf::popup | mf::separator)) && it.id == id)
      return &it;
    if (MenuItem* sub = find_item(it.items, id))
      return sub;
  }
  return nullptr;
}

// Rebuilds the whole bar of the menu's window. Does nothing when the menu is attached to no window
// or the window is gone.
void refresh(Menu* m) {
  if (!m)
    return;
  Window* w = find(m->window);
  if (w)
    rebuild_menu_bar(w);
}

// Updates the shown actions of an item in place, so that a state change
// does not rebuild (and flicker) the whole bar.
void update_actions(Menu* m, const MenuItem& item) {
  // System menu actions are skipped; their popup re-reads enabled states from the items each time
  // it is about to show.
  Window* w = m ? find(m->window) : nullptr;
  if (!w || !w->top || !w->top->menu_bar() || m->system)
    return;
  // Every bar action with the item's id is updated. Actions that open a submenu are excepted,
  // since a popup and a command can share an id.
  for (QAction* a : w->top->menu_bar()->findChildren<QAction*>()) {
    if (a->property("plat_id").toInt() != item.id || a->menu())
      continue;
    a->setEnabled(!(item.flags & (mf::grayed | mf::disabled)));
    // Once set, checkable stays set, so an item that is later unchecked still shows as checkable.
    a->setCheckable(a->isCheckable() || (item.flags & mf::checked));
    a->setChecked(item.flags & mf::checked);
  }
}

// A leading '\b' marks an item for the right-hand part of the bar and is dropped from the shown
// text. The rest is converted with from_cp1252.
QString label(const std::string& text) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '\b')
    t.remove_prefix(1);
  return from_cp1252(t);
}

// One item as a Qt action; picks post a command (or a system command).
QAction* make_action(const MenuItem& item, QObject* parent, Hwnd h, bool system) {
  auto* a = new QAction(label(item.text), parent);
  // The id travels on the action so that update_actions and the system popup's refresh can find it
  // later.
  a->setProperty("plat_id", item.id);
  a->setEnabled(!(item.flags & (mf::grayed | mf::disabled)));
  if (item.flags & mf::checked) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  int id = item.id;
  // Captures the handle and id by value, not the item, so the action stays valid when the items
  // vector changes. Posting queues the command instead of running it inside Qt's trigger handling.
  // Example: id 101 on a bar menu posts msg::command with make_long(101, notify::clicked).
  QObject::connect(a, &QAction::triggered, parent, [h, id, system] {
    if (system) {
      post_message(h, msg::sys_command, WParam(id), 0);
    } else {
      post_message(h, msg::command, make_long(std::uint16_t(id), notify::clicked), 0);
    }
  });
  return a;
}

// Mirrors items into qm recursively: separators, submenus that can be disabled, and command
// actions owned by qm.
void fill_menu(QMenu* qm, const std::vector<MenuItem>& items, Hwnd h, bool system) {
  for (const MenuItem& it : items) {
    if (it.flags & mf::separator) {
      qm->addSeparator();
    } else if (it.flags & mf::popup) {
      QMenu* sub = qm->addMenu(label(it.text));
      sub->setEnabled(!(it.flags & (mf::grayed | mf::disabled)));
      fill_menu(sub, it.items, h, system);
    } else {
      qm->addAction(make_action(it, qm, h, system));
    }
  }
}

// Works like fill_menu for one top-level item, except that separators are dropped because the bar
// shows none.
void add_bar_item(QMenuBar* bar, const MenuItem& it, Hwnd h) {
  if (it.flags & mf::separator)
    return;
  if (it.flags & mf::popup) {
    QMenu* sub = bar->addMenu(label(it.text));
    sub->setEnabled(!(it.flags & (mf::grayed | mf::disabled)));
    fill_menu(sub, it.items, h, false);
  } else {
    bar->addAction(make_action(it, bar, h, false));
  }
}

// Builds a fresh popup for the window's system menu, creating the system menu on first use. Items
// are synced with the window state before they are copied.
QMenu* build_system_menu(Window* w, QWidget* parent) {
  auto* qm = new QMenu(parent);
  const Hmenu system = get_system_menu(w->handle);
  sync_system_menu(w);
  if (Menu* sm = menu_of(system))
    fill_menu(qm, sm->items, w->handle, true);
  // The window may have been maximised or restored since the menu was made.
  Hwnd h = w->handle;
  // Captures the handle rather than w, so if the window is destroyed while the popup lives, the
  // states are simply left alone. Only top-level actions are refreshed, which covers every item of
  // the default system menu.
  QObject::connect(qm, &QMenu::aboutToShow, qm, [h, qm] {
    Window* win = find(h);
    Menu* sm = win ? menu_of(win->sys_menu) : nullptr;
    if (!sm)
      return;
    sync_system_menu(win);
    for (QAction* a : qm->actions()) {
      if (a->isSeparator() || a->menu())
        continue;
      if (const MenuItem* it = find_item(sm->items, a->property("plat_id").toInt()))
        a->setEnabled(!(it->flags & (mf::grayed | mf::disabled)));
    }
  });
  return qm;
}

// Adds an item to the popup of the system menu box on the window's bar, or
// says false when there is no bar, so nothing is shown yet.
bool append_to_system_box(Menu* m, const MenuItem& item) {
  Window* w = find(m->window);
  QMenuBar* bar = w && w->top ? w->top->menu_bar() : nullptr;
  auto* box = bar ? qobject_cast<QToolButton*>(bar->cornerWidget(Qt::TopLeftCorner)) : nullptr;
  if (!box || !box->menu())
    return false;
  // Only this one item is added, after the popup's existing actions, so the popup's order matches
  // m->items for an item just pushed to the end.
  fill_menu(box->menu(), {item}, w->handle, true);
  return true;
}

}  // namespace

// Enables or grays the five window commands from the window's current state. Enabling clears both
// grayed and disabled; disabling sets grayed only. Example: a maximised window gets Restore on,
// Minimize on if can_minimize allows, and Move, Size and Maximize grayed. Close is never touched.
void sync_system_menu(Window* w) {
  Menu* m = w ? menu_of(w->sys_menu) : nullptr;
  if (!m)
    return;
  const bool max = w->widget && w->widget->isMaximized();
  const bool min = w->widget && w->widget->isMinimized();
  const auto allow = [m](int id, bool on) {
    if (MenuItem* it = find_item(m->items, id))
      it->flags = on ? it->flags & ~(mf::grayed | mf::disabled) : it->flags | mf::grayed;
  };
  allow(int(sys_cmd::restore), max || min);
  allow(int(sys_cmd::move), !max && !min);
  allow(int(sys_cmd::size), can_resize(w) && !max && !min);
  allow(int(sys_cmd::minimize), can_minimize(w) && !min);
  allow(int(sys_cmd::maximize), can_maximize(w) && !max);
}

int menu_bar_height() {
  // Measured once, from a throwaway non-native bar holding one menu, and cached for every bar and
  // box after it.
  static int height = [] {
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.addMenu(QStringLiteral("&File"));
    return bar.sizeHint().height();
  }();
  return height;
}

// Replaces the window's bar with a brand-new one built from its menu; without a menu the bar is
// removed. Structural changes show only through this call.
void rebuild_menu_bar(Window* w) {
  if (!w->top)
    return;
  Menu* m = menu_of(w->menu);
  if (!m) {
    w->top->set_menu_bar(nullptr);
    return;
  }
  auto* bar = new QMenuBar(w->top);
  bar->setNativeMenuBar(false);
  bar->setFixedHeight(menu_bar_height());
  // The system menu box at the left end of the menu bar.
  auto* box = new QToolButton(bar);
  box->setText(QStringLiteral("\u2212"));
  box->setToolTip(QStringLiteral("System menu (Alt+Space)"));
  box->setAutoRaise(true);
  box->setFixedHeight(menu_bar_height());
  box->setPopupMode(QToolButton::InstantPopup);
  box->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  // The box parents its system popup, so both go away with the bar when the bar is replaced.
  box->setMenu(build_system_menu(w, box));
  // Once its menu closes the box looks as it did before: not held down, and
  // not lit as if under the mouse, which after Maximize or Minimize has
  // moved away from it without the box hearing of it.
  QObject::connect(box->menu(), &QMenu::aboutToHide, box, [box] {
    // Deferred to the next turn of the event loop, so it runs after the button's own handling of
    // the closing popup.
    QTimer::singleShot(0, box, [box] {
      box->setDown(false);
      if (!box->rect().contains(box->mapFromGlobal(QCursor::pos()))) {
        box->setAttribute(Qt::WA_UnderMouse, false);
        // Clearing the attribute alone does not repaint the hover look; the synthetic leave event
        // makes the style drop it.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box, &leave);
      }
      box->update();
    });
  });
  bar->setCornerWidget(box, Qt::TopLeftCorner);
  QMenuBar* right = nullptr;
  for (const MenuItem& it : m->items) {
    // The first item whose text starts with '\b' opens a second bar in the right corner, and that
    // item and every item after it go there. Example: File, Edit, \bHelp puts Help alone on the
    // right.
    if (!right && !it.text.empty() && it.text.front() == '\b') {
      right = new QMenuBar(bar);
      right->setNativeMenuBar(false);
      right->setFixedHeight(menu_bar_height());
      bar->setCornerWidget(right, Qt::TopRightCorner);
    }
    add_bar_item(right ? right : bar, it, w->handle);
  }
  // The bar follows the client's enabled state, so a disabled window's menus cannot be picked.
  bar->setEnabled(w->client ? w->client->isEnabled() : true);
  w->top->set_menu_bar(bar);
}

void show_system_menu(Window* w) {
  if (!w || !w->widget)
    return;
  // Parented to the window widget and deleted on close, because each call builds a new popup.
  QMenu* qm = build_system_menu(w, w->widget);
  qm->setAttribute(Qt::WA_DeleteOnClose);
  qm->popup(w->widget->mapToGlobal(QPoint(0, 0)));
}

// Erases every menu attached to h, its bar menu and system menu alike. erase returns the next
// iterator, so no entry is skipped.
void drop_menus_of(Hwnd h) {
  for (auto it = menus().begin(); it != menus().end();) {
    if (it->second.window == h) {
      it = menus().erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace detail

using namespace detail;

// Names are case-insensitive. Registering a name again replaces the template only for later loads.
void register_menu(std::string_view name, MenuTemplate tmpl) {
  menu_templates()[lower(name)] = std::move(tmpl);
}

// Each load copies the template, so state changes to one loaded menu affect no other. Unknown
// names give 0.
Hmenu load_menu(std::string_view name) {
  auto it = menu_templates().find(lower(name));
  if (it == menu_templates().end())
    return 0;
  Hmenu h = next_menu += 4;
  menus()[h] = {it->second, 0, false};
  return h;
}

// Returns the previous handle. A handle that names no menu detaches the current one and removes
// the bar. Controls never get menus.
Hmenu set_menu(Hwnd h, Hmenu menu) {
  Window* w = find(h);
  if (!w || w->kind == WinKind::control)
    return 0;
  Hmenu prev = w->menu;
  if (Menu* old = menu_of(prev))
    old->window = 0;
  Menu* m = menu_of(menu);
  w->menu = m ? menu : 0;
  if (m)
    m->window = h;
  rebuild_menu_bar(w);
  return prev;
}

Hmenu get_menu(Hwnd h) {
  Window* w = find(h);
  return w ? w->menu : 0;
}

// Also removes the bar if this menu was shown. get_system_menu checks menu_of, so after a system
// menu is destroyed, a later call builds a new default one.
bool destroy_menu(Hmenu menu) {
  Menu* m = menu_of(menu);
  if (!m)
    return false;
  if (Window* w = find(m->window); w && w->menu == menu) {
    w->menu = 0;
    rebuild_menu_bar(w);
  }
  menus().erase(menu);
  return true;
}

void draw_menu_bar(Hwnd h) {
  if (Window* w = find(h))
    rebuild_menu_bar(w);
}

// Returns the previous checked bit as stored (0 or the mf::checked value), or -1 when the menu or
// id is unknown.
int check_menu_item(Hmenu menu, int id, bool checked) {
  Menu* m = menu_of(menu);
  MenuItem* it = m ? find_item(m->items, id) : nullptr;
  if (!it)
    return -1;
  int prev = int(it->flags & mf::checked);
  it->flags = checked ? (it->flags | mf::checked) : (it->flags & ~mf::checked);
  update_actions(m, *it);
  return prev;
}

// Only the grayed and disabled bits of flags are used, and they replace the item's pair wholesale.
// Returns the old pair, or -1.
int enable_menu_item(Hmenu menu, int id, std::uint32_t flags) {
  Menu* m = menu_of(menu);
  MenuItem* it = m ? find_item(m->items, id) : nullptr;
  if (!it)
    return -1;
  int prev = int(it->flags & (mf::grayed | mf::disabled));
  it->flags = (it->flags & ~(mf::grayed | mf::disabled)) | (flags & (mf::grayed | mf::disabled));
  update_actions(m, *it);
  return prev;
}

// A system menu is synced first, so its states reflect the window as it is now. Returns all the
// item's flags.
int get_menu_state(Hmenu menu, int id) {
  Menu* m = menu_of(menu);
  if (m && m->system)
    sync_system_menu(find(m->window));
  MenuItem* it = m ? find_item(m->items, id) : nullptr;
  return it ? int(it->flags) : -1;
}

std::string get_menu_string(Hmenu menu, int id) {
  Menu* m = menu_of(menu);
  MenuItem* it = m ? find_item(m->items, id) : nullptr;
  return it ? it->text : std::string();
}

// Created on first request with the default seven-entry list and cached on the window. Later calls
// return the same handle while that menu exists.
Hmenu get_system_menu(Hwnd h) {
  Window* w = find(h);
  if (!w || w->kind == WinKind::control)
    return 0;
  if (menu_of(w->sys_menu))
    return w->sys_menu;
  MenuTemplate items = {{"&Restore", int(sys_cmd::restore), mf::none, {}},
                        {"&Move", int(sys_cmd::move), mf::none, {}},
                        {"&Size", int(sys_cmd::size), mf::none, {}},
                        {"Mi&nimize", int(sys_cmd::minimize), mf::none, {}},
                        {"Ma&ximize", int(sys_cmd::maximize), mf::none, {}},
                        {"", 0, mf::separator, {}},
                        {"&Close\tAlt+F4", int(sys_cmd::close), mf::none, {}}};
  Hmenu sm = next_menu += 4;
  menus()[sm] = {std::move(items), h, true};
  w->sys_menu = sm;
  return sm;
}

// Appends at the end of the top level only, and shows the item at once where a bar exists.
bool append_menu(Hmenu menu, std::uint32_t flags, int id, std::string_view text) {
  Menu* m = menu_of(menu);
  if (!m)
    return false;
  m->items.push_back({std::string(text), id, flags, {}});
  // A system menu item only joins the system menu box's popup; rebuilding
  // the whole bar for it would cost a new bar per item.
  if (!m->system || !append_to_system_box(m, m->items.back()))
    refresh(m);
  return true;
}

void register_accelerators(std::string_view name, AcceleratorTable table) {
  accel_templates()[lower(name)] = std::move(table);
}

// As with menus, each load copies the table under a fresh handle from the shared counter.
Haccel load_accelerators(std::string_view name) {
  auto it = accel_templates().find(lower(name));
  if (it == accel_templates().end())
    return 0;
  Haccel h = next_menu += 4;
  accels()[h] = it->second;
  return h;
}

bool destroy_accelerators(Haccel accel) {
  return accels().erase(accel) > 0;
}

// Only key-down and system key-down messages to an enabled window are matched. Modifiers must
// match exactly, so a Ctrl+S entry does not fire on Ctrl+Shift+S. The first match sends the
// command synchronously with notify::accelerator and returns true.
bool translate_accelerator(Hwnd h, Haccel accel, const Message& m) {
  auto it = accels().find(accel);
  if (it == accels().end() || !is_window(h) || !is_window_enabled(h))
    return false;
  if (m.message != msg::key_down && m.message != msg::sys_key_down)
    return false;
  std::uint32_t mods = 0;
  if (m.lparam & key_flag::shift)
    mods |= accel_mod::shift;
  if (m.lparam & key_flag::control)
    mods |= accel_mod::control;
  if (m.lparam & key_flag::alt)
    mods |= accel_mod::alt;
  for (const Accelerator& a : it->second) {
    if (a.key == m.wparam && a.modifiers == mods) {
      send_message(h, msg::command, make_long(std::uint16_t(a.id), notify::accelerator), 0);
      return true;
    }
  }
  return false;
}

}  // namespace plat
