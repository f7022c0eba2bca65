#include "widgets.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "core.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat::detail {

TopWidget::TopWidget(Hwnd h, bool with_scroll_bar) : handle_(h) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  client_ = new ClientWidget(h, this);
  row->addWidget(client_, 1);
  if (with_scroll_bar) {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setRange(0, 0);
    row->addWidget(scroll_);
  }
  outer->addLayout(row, 1);
}

void TopWidget::set_menu_bar(QMenuBar* bar) {
  if (bar_ == bar)
    return;
  if (bar_) {
    layout()->setMenuBar(nullptr);
    bar_->hide();
    bar_->deleteLater();
  }
  bar_ = bar;
  if (bar_) {
    layout()->setMenuBar(bar_);
    bar_->show();
  }
  layout()->activate();
}

QSize TopWidget::size_for_client(QSize client) const {
  int w = client.width() + (scroll_ ? scroll_->sizeHint().width() : 0) + 2 * frame_;
  int h = client.height() + (bar_ ? bar_->sizeHint().height() : 0) + 2 * frame_;
  return {w, h};
}

void TopWidget::set_dialog_frame(bool on) {
  // A dark outline, a two-pixel raised edge and a band of the window colour.
  frame_ = on ? 5 : 0;
  layout()->setContentsMargins(frame_, frame_, frame_, frame_);
  update();
}

void TopWidget::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (frame_ == 0)
    return;
  QPainter p(this);
  const QRect all = rect();
  p.setPen(palette().color(QPalette::Shadow));
  p.drawRect(all.adjusted(0, 0, -1, -1));
  qDrawWinPanel(&p, all.adjusted(1, 1, -1, -1), palette(), false);
}

void TopWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange)
    return;
  // A window without a maximise (or minimise) box is never shown so, even
  // when the desktop is asked to by other means than its buttons.
  Window* w = detail::find(handle_);
  if (!w || w->destroying)
    return;
  Qt::WindowStates refused;
  if (!can_maximize(w))
    refused |= Qt::WindowMaximized | Qt::WindowFullScreen;
  if (!can_minimize(w))
    refused |= Qt::WindowMinimized;
  if (windowState() & refused)
    setWindowState(windowState() & ~refused);
}

void TopWidget::closeEvent(QCloseEvent* e) {
  // The desktop's close box acts like the system menu's Close.
  e->ignore();
  CallbackScope scope;
  // A window disabled by a modal dialog cannot be closed either, nor one
  // without a system menu.
  Window* w = detail::find(handle_);
  if (w && client_->isEnabled() && has_system_menu(w))
    send_message(handle_, msg::sys_command, sys_cmd::close, 0);
}

void TopWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  Window* w = detail::find(handle_);
  if (!w || w->destroying)
    return;
  CallbackScope scope;
  QPoint p = client_->mapToGlobal(QPoint(0, 0));
  Point now{p.x(), p.y()};
  if (now == w->last_pos)
    return;
  w->last_pos = now;
  send_message(handle_, msg::move, 0,
               LParam(make_long(std::uint16_t(p.x()), std::uint16_t(p.y()))));
}

bool TopWidget::event(QEvent* e) {
  Window* w = detail::find(handle_);
  CallbackScope scope;
  if (w && !w->destroying) {
    if (e->type() == QEvent::WindowActivate) {
      z_raise(handle_);
      send_message(handle_, msg::activate, activation::active, 0);
    } else if (e->type() == QEvent::WindowDeactivate) {
      send_message(handle_, msg::activate, activation::inactive, 0);
    }
  }
  return QWidget::event(e);
}

ClientWidget::ClientWidget(Hwnd h, QWidget* parent) : QWidget(parent), handle_(h) {
  setFocusPolicy(Qt::ClickFocus);
}

void ClientWidget::paintEvent(QPaintEvent* e) {
  Window* w = detail::find(handle_);
  if (!w || w->kind != WinKind::frame || w->surface.isNull()) {
    QWidget::paintEvent(e);
    return;
  }
  QPainter p(this);
  p.drawImage(e->rect(), w->surface, e->rect());
}

void ClientWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Window* w = detail::find(handle_);
  if (!w || w->destroying)
    return;
  if (w->kind == WinKind::frame)
    resize_surface(w, e->size());
  CallbackScope scope;
  Size now{e->size().width(), e->size().height()};
  if (now == w->last_size)
    return;
  w->last_size = now;
  QWidget* top = window();
  WParam type = top->isMinimized()   ? size_type::minimized
                : top->isMaximized() ? size_type::maximized
                                     : size_type::restored;
  invalidate_rect(handle_, nullptr, true);
  send_message(handle_, msg::size, type,
               LParam(make_long(std::uint16_t(now.cx), std::uint16_t(now.cy))));
}

EditValidator::EditValidator(QLineEdit* edit) : QValidator(edit) {
  accepted_size_ = edit->text().size();
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& t) { accepted_size_ = t.size(); });
}

QValidator::State EditValidator::validate(QString& input, int&) const {
  if (!is_cp1252(input))
    return Invalid;
  bool grows = input.size() > accepted_size_;
  return limit_ > 0 && grows && input.size() > limit_ ? Invalid : Acceptable;
}

StaticWidget::StaticWidget(Hwnd h, std::uint32_t style, QWidget* parent)
    : QWidget(parent), handle_(h), style_(style) {}

void StaticWidget::set_text(const QString& t) {
  text_ = t;
  update();
}

void StaticWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor fg =
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
  // The dialog chooses the colours of each static it shows.
  Window* self = detail::find(handle_);
  if (self && isEnabled()) {
    CallbackScope scope;
    Hdc dc = make_control_dc(handle_);
    Window* dlg = detail::find(self->owner);
    LResult brush = dlg ? call_proc(dlg, msg::ctl_color, dc, LParam(handle_)) : 0;
    if (brush) {
      p.fillRect(rect(), brush_color(Hbrush(brush), palette().color(QPalette::Window)));
      fg = to_qcolor(dc_text_color(dc));
    }
    free_dc(dc);
  }
  int align = Qt::AlignTop | Qt::TextShowMnemonic;
  if (style_ & cs::align_right) {
    align |= Qt::AlignRight;
  } else if (style_ & cs::align_center) {
    align |= Qt::AlignHCenter;
  } else {
    align |= Qt::AlignLeft | Qt::TextWordWrap;
  }
  p.setPen(fg);
  p.setFont(font());
  p.drawText(rect(), align, text_);
}

ComboWidget::ComboWidget(Hwnd h, QWidget* parent) : QComboBox(parent), handle_(h) {
  // view() makes the list's popup, which filters the list's keys and clicks
  // itself; filters installed later run first, so this one sees them before
  // the popup acts on them.
  QAbstractItemView* list = view();
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
}

void GroupWidget::set_title(const QString& t) {
  title_ = t;
  update();
}

void GroupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  const int top = fm.height() / 2;
  // An etched frame: a dark line with a light one inside it.
  const QRect frame = rect().adjusted(0, top, -1, -1);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.adjusted(1, 1, 0, 0));
  if (title_.isEmpty())
    return;
  // The title covers the frame's top edge, with a little room either side.
  const int indent = fm.averageCharWidth();
  const int pad = std::max(2, fm.averageCharWidth() / 3);
  QRect text(indent, 0, width() - 2 * indent, fm.height());
  text.setWidth(
      std::min(text.width(), fm.horizontalAdvance(QString(title_).remove(QLatin1Char('&')))));
  p.fillRect(text.adjusted(-pad, 0, pad, 0), palette().color(QPalette::Window));
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title_);
}

void ComboWidget::showPopup() {
  // The dialog fills the list in answer to this notification.
  notify_parent(handle_, notify::drop_down);
  if (!detail::find(handle_))
    return;
  // The open list starts on the entry the edit part shows, so that Down
  // and Up move on from it.
  if (QLineEdit* edit = lineEdit()) {
    const int shown = findText(edit->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (shown >= 0)
      setCurrentIndex(shown);
  }
  QComboBox::showPopup();
}

void ComboWidget::keyPressEvent(QKeyEvent* e) {
  // Up and Down on the closed box step to the neighbouring entry: a choice.
  const bool step = !view()->isVisible() && !(e->modifiers() & Qt::AltModifier) &&
                    (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                     e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown);
  const bool was = std::exchange(choosing_, step);
  QComboBox::keyPressEvent(e);
  choosing_ = was;
}

void ComboWidget::wheelEvent(QWheelEvent* e) {
  // The wheel over a closed box would silently change the entry shown.
  e->ignore();
}

bool ComboWidget::eventFilter(QObject* watched, QEvent* e) {
  QAbstractItemView* list = view();
  QWidget* popup = list->parentWidget();
  if (!popup || !popup->isVisible())
    return QComboBox::eventFilter(watched, e);
  bool take = false;
  if (watched == list && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
    auto* k = static_cast<QKeyEvent*>(e);
    // F4 and Alt+Down close the list as Escape does, leaving the entry the
    // box showed before it opened.
    if (k->key() == Qt::Key_F4 ||
        (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
      if (e->type() == QEvent::KeyPress)
        hidePopup();
      k->accept();
      return true;
    }
    take = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  } else if (watched == list->viewport() && e->type() == QEvent::MouseButtonRelease) {
    take = true;
  }
  if (!take)
    return QComboBox::eventFilter(watched, e);
  // The popup decides whether the key or click takes an entry (a click too
  // soon after opening, or beside the entries, takes none); whatever it
  // reports as chosen while it handles the event is the user's choice.
  const bool was = std::exchange(choosing_, true);
  const bool handled = popup->eventFilter(watched, e);
  choosing_ = was;
  return handled;
}

}  // namespace plat::detail
