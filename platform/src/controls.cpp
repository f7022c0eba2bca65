// Controls: creation from templates, their built-in procedure and the
// operations the program calls on them.
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "controls_impl.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/window.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

// Set while the layer changes a control, so that Qt's change signals caused
// by code send no notification.
bool quiet = false;

// Saves the previous flag and restores it on exit, so a nested Quiet scope does not turn
// notifications back on while an outer one is still alive.
struct Quiet {
  bool old = quiet;
  Quiet() { quiet = true; }
  ~Quiet() { quiet = old; }
};

// Editable combo boxes answer through their line edit, so text calls reach the typed text; a
// list-only combo has no line edit and gives null, like any non-edit control.
QLineEdit* edit_of(Window* c) {
  if (!c || !c->widget)
    return nullptr;
  if (auto* e = qobject_cast<QLineEdit*>(c->widget.data()))
    return e;
  if (auto* combo = qobject_cast<QComboBox*>(c->widget.data()))
    return combo->lineEdit();
  return nullptr;
}

// Checks the recorded kind as well as the handle, which is what lets combo_of and list_of
// static_cast the widget.
Window* control(Hwnd h, ControlKind kind) {
  Window* c = find(h);
  return c && c->kind == WinKind::control && c->control_kind == kind && c->widget ? c : nullptr;
}

QComboBox* combo_of(Hwnd h) {
  Window* c = control(h, ControlKind::combo_box);
  return c ? static_cast<QComboBox*>(c->widget.data()) : nullptr;
}

QListWidget* list_of(Hwnd h) {
  Window* c = control(h, ControlKind::list_box);
  return c ? static_cast<QListWidget*>(c->widget.data()) : nullptr;
}

// Push buttons, check boxes and radio buttons all qualify; any other control gives null.
QAbstractButton* button_of(Hwnd h) {
  Window* c = find(h);
  if (!c || c->kind != WinKind::control || !c->widget)
    return nullptr;
  return qobject_cast<QAbstractButton*>(c->widget.data());
}

// Buttons show the '&' mnemonic underline, but the dialog keyboard, not a
// Qt shortcut, acts on it.
void set_button_text(QAbstractButton* b, const QString& t) {
  b->setText(t);
  b->setShortcut(QKeySequence());
}

// Sorted boxes insert in case-insensitive text order, after equal entries.
int sorted_position(const QStringList& items, const QString& t) {
  // Linear scan for the first entry that sorts after t ignoring case; for items {"a","B","c"} and
  // t "b" it returns 2.
  int i = 0;
  while (i < items.size() && QString::compare(items[i], t, Qt::CaseInsensitive) <= 0)
    ++i;
  return i;
}

// When both align_right and align_center are set, centring wins because it is applied last; the
// validator is where edit_limit_text later puts the length limit.
QWidget* make_edit(Window* c, const ControlTemplate& t, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setValidator(new EditValidator(e));
  e->setFrame(!(t.style & cs::no_border));
  e->setReadOnly(t.style & cs::read_only);
  if (t.style & cs::align_right)
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (t.style & cs::align_center)
    e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Hwnd h = c->handle;
  // textEdited fires only for typing, not for setText, and the quiet check covers any remaining
  // code-made change.
  QObject::connect(e, &QLineEdit::textEdited, e, [h] {
    if (!quiet)
      notify_parent(h, notify::edit_change);
  });
  return e;
}

// NoInsert stops Enter from adding the typed text as a new entry, and removing the completer stops
// typing from filling in entries.
QWidget* make_combo(Window* c, const ControlTemplate& t, QWidget* parent) {
  auto* combo = new ComboWidget(c->handle, parent);
  combo->setEditable(!(t.style & cs::drop_list));
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(12);
  Hwnd h = c->handle;
  if (QLineEdit* e = combo->lineEdit()) {
    combo->setCompleter(nullptr);
    e->setValidator(new EditValidator(e));
    QObject::connect(e, &QLineEdit::textEdited, combo, [h] {
      if (!quiet)
        notify_parent(h, notify::edit_change);
    });
  }
  QObject::connect(combo, &QComboBox::activated, combo, [h, combo] {
    if (!quiet && combo->choosing())
      notify_parent(h, notify::sel_change);
  });
  return combo;
}

// currentRowChanged also fires when code changes the row, hence the quiet check; double clicks
// always notify.
QWidget* make_list(Window* c, QWidget* parent) {
  auto* list = new QListWidget(parent);
  Hwnd h = c->handle;
  QObject::connect(list, &QListWidget::currentRowChanged, list, [h] {
    if (!quiet)
      notify_parent(h, notify::sel_change);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [h] { notify_parent(h, notify::dbl_click); });
  return list;
}

// Only check and radio boxes receive auto_check; every other kind becomes a push button. With
// auto-default off, focus never makes a button the default, and cs::default_button alone decides
// it. clicked is not emitted by setChecked, so code-made checks send no notification.
QWidget* make_button(Window* c, const ControlTemplate& t, QWidget* parent) {
  bool auto_check = t.style & cs::auto_check;
  QAbstractButton* b = nullptr;
  switch (t.kind) {
    case ControlKind::check_box:
      b = new CheckWidget(auto_check, parent);
      break;
    case ControlKind::radio_button:
      b = new RadioWidget(auto_check, parent);
      break;
    default: {
      auto* p = new QPushButton(parent);
      p->setAutoDefault(false);
      p->setDefault(t.style & cs::default_button);
      b = p;
    }
  }
  Hwnd h = c->handle;
  QObject::connect(b, &QAbstractButton::clicked, b, [h] { notify_parent(h, notify::clicked); });
  return b;
}

// Every kind not named here, push buttons included, is built by make_button.
QWidget* make_widget(Window* c, const ControlTemplate& t, QWidget* parent) {
  switch (t.kind) {
    case ControlKind::edit:
      return make_edit(c, t, parent);
    case ControlKind::static_text:
      return new StaticWidget(c->handle, t.style, parent);
    case ControlKind::group_box:
      return new GroupWidget(parent);
    case ControlKind::list_box:
      return make_list(c, parent);
    case ControlKind::combo_box:
      return make_combo(c, t, parent);
    default:
      return make_button(c, t, parent);
  }
}

}  // namespace

// The control is appended to the dialog's list in template order and placed in pixels converted
// from dialog units. When several push-button templates carry default_button, the last one sets
// default_id.
Hwnd create_control(Window* dialog, const ControlTemplate& t) {
  Window* c = add_window(WinKind::control);
  c->owner = dialog->handle;
  c->id = t.id;
  c->control_kind = t.kind;
  c->style = t.style;
  QWidget* parent = dialog->client;
  QWidget* w = make_widget(c, t, parent);
  c->widget = w;
  tag_widget(w, c->handle);
  dialog->controls.push_back(c->handle);
  if (t.kind == ControlKind::push_button && (t.style & cs::default_button))
    dialog->default_id = t.id;
  Rect px = dialog_units_to_pixels({t.x, t.y, t.x + t.cx, t.y + t.cy});
  // For example, a combo template 60 units tall gets a box no taller than 12 units, or its size
  // hint when that is smaller.
  int height = px.height();
  // A combo box's template height includes its dropped list; the box itself
  // is as tall as a one-line edit field (12 units), so that it lines up with
  // the edit fields beside it and stays clear of the row below, as the
  // templates expect.
  if (t.kind == ControlKind::combo_box)
    height = std::min(w->sizeHint().height(), dialog_units_to_pixels({0, 0, 0, 12}).bottom);
  w->setGeometry(px.left, px.top, px.width(), height);
  w->setFocusPolicy(t.kind == ControlKind::static_text || t.kind == ControlKind::group_box
                        ? Qt::NoFocus
                        : Qt::StrongFocus);
  // The initial text is set under Quiet, so creation sends no notification; for a list-only combo,
  // which has no entries yet, this leaves nothing selected.
  control_set_qtext(c, from_cp1252(t.text));
  if (t.style & cs::disabled)
    w->setEnabled(false);
  // An explicit hide keeps the control hidden when its dialog is shown.
  w->setVisible(!(t.style & cs::hidden));
  return c->handle;
}

// The test order matters: editable combos return their line edit's text before the QComboBox
// branch is reached. A list box returns its current item's text, or empty when there is none.
QString control_qtext(Window* c) {
  QWidget* w = c->widget;
  if (QLineEdit* e = edit_of(c))
    return e->text();
  if (auto* s = qobject_cast<StaticWidget*>(w))
    return s->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    return b->text();
  if (auto* g = qobject_cast<GroupWidget*>(w))
    return g->title();
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->currentText();
  if (auto* l = qobject_cast<QListWidget*>(w))
    return l->currentItem() ? l->currentItem()->text() : QString();
  return {};
}

void control_set_qtext(Window* c, const QString& text) {
  Quiet q;
  QWidget* w = c->widget;
  if (QLineEdit* e = edit_of(c)) {
    e->setText(text);
    // Putting the cursor back at the start shows the beginning of text longer than the field.
    e->setCursorPosition(0);
  } else if (auto* s = qobject_cast<StaticWidget*>(w)) {
    s->set_text(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    set_button_text(b, text);
  } else if (auto* g = qobject_cast<GroupWidget*>(w)) {
    g->set_title(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A list-only combo shows the entry with that text, if there is one.
    combo->setCurrentIndex(combo->findText(text));
  }
}

// Key messages go to the layer's system-key handling first and reach the widget only when that
// does not take them.
LResult control_proc(Hwnd h, Msg m, WParam wp, LParam lp) {
  Window* c = find(h);
  if (!c || !c->widget)
    return 0;
  switch (m) {
    case msg::key_down:
    case msg::sys_key_down:
    case msg::key_up:
      if (handle_system_keys(h, {h, m, wp, lp}))
        return 0;
      deliver_key(h, {h, m, wp, lp});
      return 0;
    case msg::set_text:
      // A null lparam sets empty text; the result is always 1.
      control_set_qtext(c, from_cp1252(lp ? reinterpret_cast<const char*>(lp) : ""));
      return 1;
    case msg::get_text_length:
      return LResult(to_cp1252(control_qtext(c)).size());
    case msg::get_text: {
      // wparam is the buffer size including the terminator: with wparam 5 and text "Hello world",
      // "Hell" is copied and 4 returned. A zero size or null buffer writes nothing.
      if (wp == 0 || !lp)
        return 0;
      std::string s = to_cp1252(control_qtext(c));
      size_t n = std::min(s.size(), size_t(wp) - 1);
      std::memcpy(reinterpret_cast<char*>(lp), s.data(), n);
      reinterpret_cast<char*>(lp)[n] = '\0';
      return LResult(n);
    }
    case msg::edit_limit_text:
      return edit_limit_text(h, int(wp));
    case msg::button_set_check:
      return button_set_check(h, wp != 0);
    case msg::button_get_check:
      return button_get_check(h);
    case msg::cb_reset_content:
      return combo_reset(h);
    case msg::cb_add_string:
      return combo_add_string(h, reinterpret_cast<const char*>(lp));
    case msg::cb_get_count:
      return combo_get_count(h);
    case msg::cb_get_cur_sel:
      return combo_get_cur_sel(h);
    case msg::cb_set_cur_sel:
      // wparam is passed through a signed type so that -1 sent as an unsigned wparam arrives as -1
      // and clears the selection.
      return combo_set_cur_sel(h, int(LParam(wp)));
    case msg::cb_find_string:
      return combo_find_string(h, int(LParam(wp)), reinterpret_cast<const char*>(lp));
    case msg::cb_limit_text:
      return combo_limit_text(h, int(wp));
    case msg::cb_get_lb_text:
    case msg::lb_get_text: {
      // The whole string and its terminator are copied, so the caller's buffer must hold them; the
      // result excludes the terminator, and an out-of-range index copies an empty string and
      // returns 0.
      std::string s =
          m == msg::lb_get_text ? list_get_text(h, int(wp)) : combo_get_lb_text(h, int(wp));
      if (lp)
        std::memcpy(reinterpret_cast<char*>(lp), s.c_str(), s.size() + 1);
      return LResult(s.size());
    }
    case msg::lb_reset_content:
      return list_reset(h);
    case msg::lb_add_string:
      return list_add_string(h, reinterpret_cast<const char*>(lp));
    case msg::lb_get_count:
      return list_get_count(h);
    case msg::lb_get_cur_sel:
      return list_get_cur_sel(h);
    case msg::lb_set_cur_sel:
      return list_set_cur_sel(h, int(LParam(wp)));
    default:
      return 0;
  }
}

}  // namespace detail

using namespace detail;

bool set_dlg_item_text(Hwnd dialog, int id, std::string_view text) {
  Hwnd h = get_dlg_item(dialog, id);
  if (!h)
    return false;
  // The copy gives the text a terminating NUL, which the string_view need not have, before it
  // travels through lparam.
  std::string s(text);
  return send_message(h, msg::set_text, 0, LParam(s.c_str())) != 0;
}

std::string get_dlg_item_text(Hwnd dialog, int id, int max_chars) {
  Hwnd h = get_dlg_item(dialog, id);
  return h ? get_window_text(h, max_chars) : std::string();
}

// A negative value prints with its sign even when is_signed is false, so -5 gives "-5".
bool set_dlg_item_int(Hwnd dialog, int id, long value, bool is_signed) {
  std::string s = is_signed || value < 0 ? std::to_string(value)
                                         : std::to_string(static_cast<unsigned long>(value));
  return set_dlg_item_text(dialog, id, s);
}

// Blanks around the number are trimmed, so " 42 " gives 42. Unsigned reads reject negatives and
// also "-0". Empty or non-numeric text gives 0 with ok false.
long get_dlg_item_int(Hwnd dialog, int id, bool* ok, bool is_signed) {
  QString t = from_cp1252(get_dlg_item_text(dialog, id)).trimmed();
  bool good = false;
  long v = t.toLong(&good);
  if (good && !is_signed && (v < 0 || t.startsWith(QLatin1Char('-'))))
    good = false;
  if (ok)
    *ok = good;
  return good ? v : 0;
}

bool check_dlg_button(Hwnd dialog, int id, bool checked) {
  return button_set_check(get_dlg_item(dialog, id), checked);
}

bool is_dlg_button_checked(Hwnd dialog, int id) {
  return button_get_check(get_dlg_item(dialog, id));
}

// Each button present in first..last is checked exactly when its id equals check, and missing ids
// are skipped. A check outside the range clears them all. The result is true when any button took
// the call.
bool check_radio_button(Hwnd dialog, int first, int last, int check) {
  bool any = false;
  for (int i = first; i <= last; ++i) {
    if (Hwnd h = get_dlg_item(dialog, i))
      any = button_set_check(h, i == check) || any;
  }
  return any;
}

LResult send_dlg_item_message(Hwnd dialog, int id, Msg m, WParam w, LParam l) {
  Hwnd h = get_dlg_item(dialog, id);
  return h ? send_message(h, m, w, l) : 0;
}

// A max_chars of 0 or less is stored as 0. For a combo the limit is stored on the combo's own
// record and passed to the validator installed on its line edit.
bool edit_limit_text(Hwnd edit, int max_chars) {
  Window* c = find(edit);
  QLineEdit* e = edit_of(c);
  if (!e)
    return false;
  c->text_limit = max_chars > 0 ? max_chars : 0;
  if (auto* v = dynamic_cast<EditValidator*>(const_cast<QValidator*>(e->validator())))
    v->set_limit(c->text_limit);
  return true;
}

bool edit_set_sel(Hwnd edit, int start, int end) {
  QLineEdit* e = edit_of(find(edit));
  if (!e)
    return false;
  // end < 0 means the end of the text, and both ends are clamped. With length 10, (3, -1) selects
  // 3..10; with (8, 5), start is clamped to 5 and nothing is selected.
  int len = int(e->text().size());
  int to = end < 0 ? len : std::min(end, len);
  int from = std::clamp(start, 0, to);
  e->setSelection(from, to - from);
  return true;
}

// Push buttons are not checkable and answer false.
bool button_set_check(Hwnd button, bool checked) {
  QAbstractButton* b = button_of(button);
  if (!b || !b->isCheckable())
    return false;
  Quiet q;
  b->setChecked(checked);
  return true;
}

bool button_get_check(Hwnd button) {
  QAbstractButton* b = button_of(button);
  return b && b->isCheckable() && b->isChecked();
}

// Every push button of the dialog is made the default exactly when its id matches, so at most one
// stays default. Fails unless the dialog has a control with that id.
bool button_set_default(Hwnd dialog, int id) {
  Window* d = find(dialog);
  if (!d || d->kind != WinKind::dialog || !get_dlg_item(dialog, id))
    return false;
  for (Hwnd h : d->controls) {
    if (auto* p = qobject_cast<QPushButton*>(button_of(h)))
      p->setDefault(find(h)->id == id);
  }
  d->default_id = id;
  return true;
}

bool combo_reset(Hwnd combo) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return false;
  Quiet q;
  // clear() would empty the edit part, so an editable box gets its typed text back.
  QString keep = c->currentText();
  c->clear();
  if (c->isEditable())
    c->setEditText(keep);
  return true;
}

// Example with entries a, b, b, d and new text "B": the end check fails because d sorts after B,
// mid 2 gives lo 3, mid 3 gives hi 3, so "B" goes in at 3, after both b's.
int combo_add_string(Hwnd combo, std::string_view text) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return -1;
  Quiet q;
  QString t = from_cp1252(text);
  QString keep = c->isEditable() ? c->currentText() : QString();
  int pos = c->count();
  if (find(combo)->style & cs::sorted) {
    // The entries are kept in order, so a binary search finds the place
    // after equal entries without copying the whole list on every add. Lists
    // filled from a data set come mostly in order: try the end first.
    int lo = 0, hi = c->count();
    if (hi > 0 && QString::compare(c->itemText(hi - 1), t, Qt::CaseInsensitive) <= 0)
      lo = hi;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (QString::compare(c->itemText(mid), t, Qt::CaseInsensitive) <= 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    pos = lo;
  }
  int sel = c->currentIndex();
  c->insertItem(pos, t);
  // Adding entries never changes what the edit part shows.
  if (sel < 0)
    c->setCurrentIndex(-1);
  if (c->isEditable())
    c->setEditText(keep);
  return pos;
}

// This returns the number of texts, not their positions. Into an empty or unsorted box everything
// goes in with one addItems, and stable_sort keeps equal entries in the order given, matching
// one-by-one insertion after equals.
int combo_add_strings(Hwnd combo, std::span<const std::string> texts) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return -1;
  const bool sorted = find(combo)->style & cs::sorted;
  // Into a list that holds entries already, each new one must find its place
  // among them.
  if (sorted && c->count() > 0) {
    for (const std::string& text : texts)
      combo_add_string(combo, text);
    return int(texts.size());
  }
  Quiet q;
  QStringList list;
  list.reserve(qsizetype(texts.size()));
  for (const std::string& text : texts)
    list.append(from_cp1252(text));
  const auto before = [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  };
  // Lists filled from a data set mostly come in order already.
  if (sorted && !std::is_sorted(list.begin(), list.end(), before))
    std::stable_sort(list.begin(), list.end(), before);
  const QString keep = c->isEditable() ? c->currentText() : QString();
  const int sel = c->currentIndex();
  c->addItems(list);
  // Adding entries never changes what the edit part shows.
  if (sel < 0)
    c->setCurrentIndex(-1);
  if (c->isEditable())
    c->setEditText(keep);
  return int(texts.size());
}

int combo_get_count(Hwnd combo) {
  QComboBox* c = combo_of(combo);
  return c ? c->count() : -1;
}

int combo_get_cur_sel(Hwnd combo) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return -1;
  // For example, after "Red" is selected and the user edits the text to "Re", this answers -1.
  int i = c->currentIndex();
  // Text typed since the selection no longer names the entry.
  if (i >= 0 && c->isEditable() && c->currentText() != c->itemText(i))
    return -1;
  return i;
}

int combo_set_cur_sel(Hwnd combo, int index) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return -1;
  Quiet q;
  // Any index outside 0..count-1, -1 included, clears the selection and the edit part, and answers
  // -1.
  if (index < 0 || index >= c->count()) {
    c->setCurrentIndex(-1);
    if (c->isEditable())
      c->setEditText(QString());
    return -1;
  }
  c->setCurrentIndex(index);
  return index;
}

std::string combo_get_lb_text(Hwnd combo, int index) {
  QComboBox* c = combo_of(combo);
  if (!c || index < 0 || index >= c->count())
    return {};
  return to_cp1252(c->itemText(index));
}

// The search starts after start and wraps, testing each entry once: with 5 entries and start 3 it
// tests 4, 0, 1, 2, 3. start < 0 begins at 0, an empty box answers -1, and an empty prefix matches
// the first entry tested.
int combo_find_string(Hwnd combo, int start, std::string_view prefix) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return -1;
  QString p = from_cp1252(prefix);
  int n = c->count();
  for (int k = 1; k <= n; ++k) {
    int i = ((start < 0 ? -1 : start) + k) % n;
    if (c->itemText(i).startsWith(p, Qt::CaseInsensitive))
      return i;
  }
  return -1;
}

bool combo_limit_text(Hwnd combo, int max_chars) {
  QComboBox* c = combo_of(combo);
  // Only editable combos have a line edit; list-only ones answer false.
  if (!c || !c->lineEdit())
    return false;
  return edit_limit_text(combo, max_chars);
}

bool combo_show_dropdown(Hwnd combo, bool show) {
  QComboBox* c = combo_of(combo);
  if (!c)
    return false;
  if (show) {
    c->showPopup();
  } else {
    c->hidePopup();
  }
  return true;
}

bool list_reset(Hwnd list) {
  QListWidget* l = list_of(list);
  if (!l)
    return false;
  Quiet q;
  l->clear();
  return true;
}

// A sorted list copies every text and scans it on each add, inserting after equal entries just as
// combos do.
int list_add_string(Hwnd list, std::string_view text) {
  QListWidget* l = list_of(list);
  if (!l)
    return -1;
  Quiet q;
  QString t = from_cp1252(text);
  int pos = l->count();
  if (find(list)->style & cs::sorted) {
    QStringList items;
    for (int i = 0; i < l->count(); ++i)
      items << l->item(i)->text();
    pos = sorted_position(items, t);
  }
  l->insertItem(pos, t);
  return pos;
}

int list_get_count(Hwnd list) {
  QListWidget* l = list_of(list);
  return l ? l->count() : -1;
}

int list_get_cur_sel(Hwnd list) {
  QListWidget* l = list_of(list);
  // currentRow is -1 when no row is current.
  return l ? l->currentRow() : -1;
}

int list_set_cur_sel(Hwnd list, int index) {
  QListWidget* l = list_of(list);
  if (!l)
    return -1;
  // Quiet keeps the row change from sending sel_change to the dialog.
  Quiet q;
  if (index < 0 || index >= l->count()) {
    l->setCurrentRow(-1);
    return -1;
  }
  l->setCurrentRow(index);
  return index;
}

std::string list_get_text(Hwnd list, int index) {
  QListWidget* l = list_of(list);
  if (!l || index < 0 || index >= l->count())
    return {};
  return to_cp1252(l->item(index)->text());
}

}  // namespace plat
