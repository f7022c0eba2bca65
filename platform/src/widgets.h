// Qt widgets behind the layer's windows and controls. They turn Qt's input
// and window events into the layer's messages.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QWidget>

#include "platform/types.h"

class QMenuBar;
class QScrollBar;
class QHBoxLayout;

namespace plat::detail {

// A frame window or dialog: an optional menu bar above a client area and an
// optional vertical scroll bar.
class TopWidget : public QWidget {
  Q_OBJECT
 public:
  TopWidget(Hwnd h, bool with_scroll_bar);
  Hwnd handle() const { return handle_; }
  QWidget* client() const { return client_; }
  QScrollBar* scroll_bar() const { return scroll_; }
  void set_menu_bar(QMenuBar* bar);
  QMenuBar* menu_bar() const { return bar_; }
  // Frame, menu bar height and the client area size, as a window size.
  QSize size_for_client(QSize client) const;
  // Draws a raised dialog frame of its own around the window, for windows
  // the desktop shows without any decoration.
  void set_dialog_frame(bool on);
  int frame_width() const { return frame_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  Hwnd handle_;
  int frame_ = 0;
  QWidget* client_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QMenuBar* bar_ = nullptr;
};

// The client area: shows the window's retained surface and reports sizes.
class ClientWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ClientWidget(Hwnd h, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  Hwnd handle_;
};

// Guards what the user types into an edit: characters without a
// Windows-1252 form are refused, and so is growing the text beyond the
// edit's limit. Text set from code passes no validator, so a longer text
// set by the program (a chosen list entry, say) is shown whole.
class EditValidator : public QValidator {
 public:
  explicit EditValidator(QLineEdit* edit);
  State validate(QString& input, int& pos) const override;
  void set_limit(int limit) { limit_ = limit; }

 private:
  // The length of the text before the change being validated (the edit
  // already holds the candidate while it is validated).
  qsizetype accepted_size_ = 0;
  int limit_ = 0;
};

// A static label painted by the layer, so that the dialog's control-colour
// answer decides its text colour and background.
class StaticWidget : public QWidget {
  Q_OBJECT
 public:
  StaticWidget(Hwnd h, std::uint32_t style, QWidget* parent);
  void set_text(const QString& t);
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Hwnd handle_;
  std::uint32_t style_;
  QString text_;
};

// A group box drawn as dialogs draw one: its frame's top edge runs through
// the middle of the title, which sits at the top left of the control's
// rectangle, so the controls placed inside the rectangle lie inside the
// frame and none of them overlaps the title.
class GroupWidget : public QWidget {
  Q_OBJECT
 public:
  explicit GroupWidget(QWidget* parent) : QWidget(parent) {}
  void set_title(const QString& t);
  QString title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString title_;
};

// Check box and radio button whose marks change only when the program sets
// them (unless created with the auto-check style).
class CheckWidget : public QCheckBox {
  Q_OBJECT
 public:
  CheckWidget(bool auto_check, QWidget* parent) : QCheckBox(parent), auto_(auto_check) {}

 protected:
  void nextCheckState() override {
    if (auto_)
      QCheckBox::nextCheckState();
  }

 private:
  bool auto_;
};

class RadioWidget : public QRadioButton {
  Q_OBJECT
 public:
  RadioWidget(bool auto_check, QWidget* parent) : QRadioButton(parent), auto_(auto_check) {
    setAutoExclusive(false);
  }

 protected:
  void nextCheckState() override {
    if (auto_)
      QRadioButton::nextCheckState();
  }

 private:
  bool auto_;
};

// Combo box that tells its dialog before the list opens, so the dialog can
// fill it, and that reports as a selection only a choice the user makes: an
// entry clicked or taken with Enter in the open list, or the arrow keys on
// the closed box. Qt also reports a "selection" when the edit part loses the
// focus (to the opening list, say) and its text matches an entry; that is no
// choice, and the dialog hears nothing of it.
class ComboWidget : public QComboBox {
  Q_OBJECT
 public:
  ComboWidget(Hwnd h, QWidget* parent);
  void showPopup() override;
  // True while the user's choice is being carried out.
  bool choosing() const { return choosing_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Hwnd handle_;
  bool choosing_ = false;
};

}  // namespace plat::detail
