// Dialogs from templates: creation, dialog units, the modal loop and the
// dialog keyboard.
#include "platform/dialog.h"

#include <QApplication>
#include <QCompleter>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

#include "controls_impl.h"
#include "core.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::map<std::string, DialogTemplate>& templates() {
  static std::map<std::string, DialogTemplate> t;
  return t;
}

std::function<void(Hwnd, const std::string&)>& modal_hook() {
  static std::function<void(Hwnd, const std::string&)> hook;
  return hook;
}

// Rounds a * b / c to the nearest integer, halves away from zero.
int mul_div(int a, int b, int c) {
  return int(std::lround(double(a) * double(b) / double(c)));
}

bool is_tab_stop(Window* c) {
  // isHidden, not isVisible: the dialog itself may not be shown yet.
  return c && c->widget && c->widget->isEnabled() && !c->widget->isHidden() &&
         (c->style & cs::tab_stop);
}

// The next (or previous) tab stop after `from` in the dialog's control order.
Hwnd next_tab_stop(Window* dlg, Hwnd from, bool backwards) {
  auto& cs_ = dlg->controls;
  int n = int(cs_.size());
  if (n == 0)
    return 0;
  auto it = std::find(cs_.begin(), cs_.end(), from);
  int start = it == cs_.end() ? (backwards ? 0 : n - 1) : int(it - cs_.begin());
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (backwards ? -step : step)) % n + n) % n;
    if (is_tab_stop(find(cs_[size_t(i)])))
      return cs_[size_t(i)];
  }
  return 0;
}

Hwnd first_tab_stop(Window* dlg) {
  for (Hwnd c : dlg->controls)
    if (is_tab_stop(find(c)))
      return c;
  return 0;
}

bool is_radio(Window* c) {
  return c && c->kind == WinKind::control && c->control_kind == ControlKind::radio_button;
}

// The controls of the group `member` belongs to: from the nearest control
// at or before it that starts a group up to the next one that does.
std::vector<Hwnd> group_of(Window* dlg, Hwnd member) {
  auto& all = dlg->controls;
  auto at = std::find(all.begin(), all.end(), member);
  if (at == all.end())
    return {};
  auto first = at;
  while (first != all.begin() && !(find(*first)->style & cs::group))
    --first;
  auto last = at + 1;
  while (last != all.end() && !(find(*last)->style & cs::group))
    ++last;
  return {first, last};
}

// The next usable radio button of `from`'s group, going round; `from`
// itself when there is none.
Hwnd next_radio(Window* dlg, Hwnd from, bool backwards) {
  std::vector<Hwnd> group = group_of(dlg, from);
  const int n = int(group.size());
  const int start = int(std::find(group.begin(), group.end(), from) - group.begin());
  for (int step = 1; step < n; ++step) {
    Window* c = find(group[size_t(((start + (backwards ? -step : step)) % n + n) % n)]);
    if (is_radio(c) && c->widget && c->widget->isEnabled() && !c->widget->isHidden())
      return c->handle;
  }
  return from;
}

// Entering a group of radio buttons lands on its chosen button.
Hwnd chosen_radio(Window* dlg, Hwnd entered) {
  if (!is_radio(find(entered)))
    return entered;
  for (Hwnd h : group_of(dlg, entered)) {
    Window* c = find(h);
    if (is_radio(c) && c->widget->isEnabled() && !c->widget->isHidden() && button_get_check(h))
      return h;
  }
  return entered;
}

bool is_button(Window* c) {
  return c->control_kind == ControlKind::push_button || c->control_kind == ControlKind::check_box ||
         c->control_kind == ControlKind::radio_button;
}

void press(Window* c) {
  if (!c || !c->widget || !c->widget->isEnabled())
    return;
  if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) {
    b->click();  // emits clicked, which sends the command
  }
}

QChar mnemonic_of(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (text[i + 1] == QLatin1Char('&')) {
        ++i;
        continue;
      }
      return text[i + 1].toUpper();
    }
  }
  return {};
}

// Alt+letter: a button with that mnemonic is pressed; a label or frame with
// it moves the focus to the next tab stop after it.
bool follow_mnemonic(Window* dlg, WParam key) {
  QChar want = QChar(char16_t(key)).toUpper();
  auto& cs_ = dlg->controls;
  Hwnd focus = get_focus();
  auto it = std::find(cs_.begin(), cs_.end(), focus);
  size_t start = it == cs_.end() ? 0 : size_t(it - cs_.begin()) + 1;
  for (size_t k = 0; k < cs_.size(); ++k) {
    Window* c = find(cs_[(start + k) % cs_.size()]);
    if (!c || !c->widget || !c->widget->isVisible())
      continue;
    if (mnemonic_of(control_qtext(c)) != want)
      continue;
    if (is_button(c)) {
      if (!c->widget->isEnabled())
        return true;
      set_focus(c->handle);
      press(c);
      return true;
    }
    if (c->control_kind == ControlKind::static_text || c->control_kind == ControlKind::group_box) {
      // Like Tab, the jump selects the field's text, so what is typed
      // replaces it instead of being mixed into it.
      if (Hwnd next = next_tab_stop(dlg, c->handle, false)) {
        set_focus(next);
        edit_set_sel(next, 0, -1);
      }
      return true;
    }
  }
  return false;
}

bool dialog_key(Window* dlg, const Message& m) {
  bool alt = m.lparam & key_flag::alt;
  bool ctrl = m.lparam & key_flag::control;
  Window* focus = find(m.hwnd);
  if (m.wparam == vk::tab && !alt && !ctrl) {
    const bool back = m.lparam & key_flag::shift;
    Hwnd next = next_tab_stop(dlg, m.hwnd, back);
    // A group of radio buttons is one stop: Tab leaves it whichever of its
    // buttons has the focus.
    if (is_radio(focus)) {
      const std::vector<Hwnd> own = group_of(dlg, m.hwnd);
      for (size_t k = 0; next && k < dlg->controls.size() && is_radio(find(next)) &&
                         std::find(own.begin(), own.end(), next) != own.end();
           ++k)
        next = next_tab_stop(dlg, next, back);
    }
    if (next) {
      next = chosen_radio(dlg, next);
      set_focus(next);
      // Tabbing into a field selects its text, so what is typed replaces a
      // proposed value instead of being mixed into it.
      edit_set_sel(next, 0, -1);
    }
    return true;
  }
  const bool arrow =
      m.wparam == vk::up || m.wparam == vk::down || m.wparam == vk::left || m.wparam == vk::right;
  if (arrow && !alt && !ctrl && is_radio(focus)) {
    // The arrows step through the group's buttons, and the button reached
    // is chosen as a click would choose it.
    Hwnd next = next_radio(dlg, m.hwnd, m.wparam == vk::up || m.wparam == vk::left);
    if (next != m.hwnd) {
      set_focus(next);
      press(find(next));
    }
    return true;
  }
  if (m.wparam == vk::enter && !alt && !ctrl) {
    if (focus && focus->kind == WinKind::control &&
        focus->control_kind == ControlKind::push_button) {
      press(focus);
      return true;
    }
    int id = dlg->default_id ? dlg->default_id : id::ok;
    Hwnd b = get_dlg_item(dlg->handle, id);
    if (b) {
      press(find(b));
    } else {
      send_message(dlg->handle, msg::command, make_long(std::uint16_t(id), notify::clicked), 0);
    }
    return true;
  }
  if (m.wparam == vk::escape && !alt && !ctrl) {
    Hwnd b = get_dlg_item(dlg->handle, id::cancel);
    if (b && !is_window_enabled(b))
      return true;
    send_message(dlg->handle, msg::command, make_long(id::cancel, notify::clicked), LParam(b));
    return true;
  }
  if (alt && !ctrl && m.wparam >= '0' && m.wparam <= 'Z') {
    if (follow_mnemonic(dlg, m.wparam))
      return true;
    // Alt with a letter or digit that no control of the dialog has does
    // nothing: the field with the focus would otherwise take the letter in
    // place of what it holds. Other characters typed with Alt pass on.
    return (m.wparam >= '0' && m.wparam <= '9') || (m.wparam >= 'A' && m.wparam <= 'Z');
  }
  return false;
}

}  // namespace

bool has_system_menu(const Window* w) {
  return w->kind != WinKind::dialog || (w->style & ds::sys_menu);
}

bool can_maximize(const Window* w) {
  return w->kind == WinKind::frame && (w->style & ws::overlapped);
}

bool can_minimize(const Window* w) {
  return can_maximize(w);
}

bool can_resize(const Window* w) {
  return w->kind == WinKind::dialog ? (w->style & ds::sizing) != 0 : can_maximize(w);
}

bool handle_system_keys(Hwnd h, const Message& m) {
  if (m.message != msg::sys_key_down)
    return false;
  Window* top = top_of(h);
  if (!top)
    return false;
  bool alt_f4 = m.wparam == vk::f1 + 3;
  if (!has_system_menu(top))
    return alt_f4 || m.wparam == vk::space;  // swallowed: there is nothing to close with
  if (alt_f4) {
    send_message(top->handle, msg::sys_command, sys_cmd::close, 0);
    return true;
  }
  if (m.wparam == vk::space) {
    show_system_menu(top);
    return true;
  }
  return false;
}

void notify_parent(Hwnd control, std::uint16_t code) {
  Window* c = find(control);
  if (!c || c->destroying)
    return;
  CallbackScope scope;
  send_message(c->owner, msg::command, make_long(std::uint16_t(c->id), code), LParam(control));
}

const std::function<void(Hwnd, const std::string&)>& current_modal_hook() {
  return modal_hook();
}
void set_modal_hook(std::function<void(Hwnd, const std::string&)> hook) {
  modal_hook() = std::move(hook);
}

}  // namespace detail

using namespace detail;

void register_dialog(std::string_view name, DialogTemplate tmpl) {
  templates()[lower(name)] = std::move(tmpl);
}

const DialogTemplate* find_dialog(std::string_view name) {
  auto it = templates().find(lower(name));
  return it == templates().end() ? nullptr : &it->second;
}

Size dialog_base_units() {
  ensure_app();
  QFontMetrics fm(dialog_font());
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int cx = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
  return {std::max(1, cx), std::max(1, fm.height())};
}

Rect dialog_units_to_pixels(const Rect& du) {
  Size b = dialog_base_units();
  return {mul_div(du.left, b.cx, 4), mul_div(du.top, b.cy, 8), mul_div(du.right, b.cx, 4),
          mul_div(du.bottom, b.cy, 8)};
}

Hwnd get_dlg_item(Hwnd dialog, int id) {
  Window* d = find(dialog);
  if (!d || d->kind != WinKind::dialog)
    return 0;
  for (Hwnd c : d->controls) {
    Window* w = find(c);
    if (w && w->id == id)
      return c;
  }
  return 0;
}

Hwnd create_dialog(std::string_view name, Hwnd owner, DlgProc proc, LParam init_param) {
  const DialogTemplate* t = find_dialog(name);
  if (!t)
    return 0;
  ensure_app();
  Window* d = add_window(WinKind::dialog);
  Hwnd h = d->handle;
  d->dlg_proc = std::move(proc);
  d->owner = find(owner) ? owner : 0;
  d->template_name = std::string(name);
  d->style = t->style;
  auto* top = new TopWidget(h, false);
  d->top = top;
  d->widget = top;
  d->client = static_cast<ClientWidget*>(top->client());
  tag_widget(top, h);
  Window* ow = top_of(d->owner);
  // The desktop's decorations follow the template: a title bar for a
  // caption, a close box with the system menu, and never a minimise or
  // maximise box. A dialog without a caption gets no decorations from the
  // desktop and draws its own dialog frame.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (t->style & ds::caption) {
    flags |= Qt::WindowTitleHint;
    if (t->style & ds::sys_menu)
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::FramelessWindowHint;
    top->set_dialog_frame(true);
  }
  top->setParent(ow && ow->widget ? ow->widget.data() : nullptr, flags);
  top->setWindowTitle(from_cp1252(t->caption));
  // A click on the dialog's empty area activates it but leaves the keyboard
  // with its control; the client area itself takes no keys.
  d->client->setFocusPolicy(Qt::NoFocus);
  for (const ControlTemplate& ct : t->controls)
    create_control(d, ct);
  // Frames lie under the controls they enclose.
  for (Hwnd c : d->controls)
    if (find(c)->control_kind == ControlKind::group_box)
      find(c)->widget->lower();
  Rect px = dialog_units_to_pixels({t->x, t->y, t->x + t->cx, t->y + t->cy});
  QPoint origin = ow && ow->client ? ow->client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  top->resize(top->size_for_client(QSize(px.width(), px.height())));
  top->move(origin + QPoint(px.left, px.top));
  top->layout()->activate();
  d->last_size = {top->client()->width(), top->client()->height()};
  z_raise(h);
  Hwnd first = first_tab_stop(d);
  bool visible = t->style & ds::visible;
  LResult r = call_proc(d, msg::init_dialog, first, init_param);
  if (!find(h))
    return 0;
  if (r && first)
    set_focus(first);
  if (visible)
    show_window(h, Show::normal);
  return h;
}

LResult dialog_box(std::string_view name, Hwnd owner, DlgProc proc, LParam init_param) {
  if (!find_dialog(name))
    return -1;
  bool owner_enabled = is_window_enabled(owner);
  if (owner_enabled)
    enable_window(owner, false);
  Hwnd h = create_dialog(name, owner, std::move(proc), init_param);
  Window* d = find(h);
  if (!d) {
    if (owner_enabled)
      enable_window(owner, true);
    return -1;
  }
  d->modal = true;
  if (d->widget)
    d->widget->setWindowModality(Qt::WindowModal);
  if (!d->ended)
    show_window(h, Show::normal);
  if (find(h) && !d->ended && modal_hook())
    modal_hook()(h, std::string(name));
  Message m;
  while ((d = find(h)) && !d->ended) {
    if (!get_message(m)) {
      post_quit_message(int(m.wparam));  // the outer loop must see it too
      break;
    }
    if (!is_dialog_message(h, m)) {
      translate_message(m);
      dispatch_message(m);
    }
  }
  LResult result = d ? d->result : id::cancel;
  if (owner_enabled)
    enable_window(owner, true);
  if (d)
    destroy_window(h);
  if (is_window(owner))
    bring_window_to_top(owner);
  return result;
}

bool end_dialog(Hwnd dialog, LResult result) {
  Window* d = find(dialog);
  if (!d || d->kind != WinKind::dialog)
    return false;
  d->ended = true;
  d->result = result;
  if (d->widget)
    d->widget->hide();
  if (d->modal)
    post_message(0, msg::null, 0, 0);  // wakes the modal loop
  return true;
}

bool is_dialog_message(Hwnd dialog, const Message& m) {
  Window* d = find(dialog);
  if (!d || d->kind != WinKind::dialog || !m.hwnd)
    return false;
  Window* target = top_of(m.hwnd);
  if (!target || target->handle != dialog)
    return false;
  if ((m.message == msg::key_down || m.message == msg::sys_key_down) && dialog_key(d, m))
    return true;
  translate_message(m);
  dispatch_message(m);
  return true;
}

LResult def_dlg_proc(Hwnd dialog, Msg m, WParam w, LParam l) {
  switch (m) {
    case msg::close:
      send_message(dialog, msg::command, make_long(id::cancel, notify::clicked),
                   LParam(get_dlg_item(dialog, id::cancel)));
      return 0;
    case msg::paint:
      validate_rect(dialog, nullptr);
      return 0;
    default:
      return def_window_proc(dialog, m, w, l);
  }
}

namespace test {
void set_modal_dialog_hook(std::function<void(Hwnd, const std::string&)> hook) {
  detail::set_modal_hook(std::move(hook));
}
}  // namespace test

}  // namespace plat
