// Icons made on first use: window icons read from their files only when
// shown, and the layer's style, which makes the menu bar's extension button
// icons the same way.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <functional>

#include "core.h"

namespace plat {
namespace detail {
namespace {

// An icon made only when someone first asks for its pixmaps. Reading image
// files (and loading the image plugins they need) is one of the dearest
// steps of opening a window, and many icons are never shown: a window
// system without window icons never asks, nor does a menu bar that never
// overflows into its extension button.
class LazyIconEngine final : public QIconEngine {
 public:
  // likely_null answers isNull() until the icon is made.
  LazyIconEngine(std::function<QIcon()> make, bool likely_null)
      : make_(std::move(make)), likely_null_(likely_null) {}
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, r, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return made_ ? icon_.isNull() : likely_null_; }
  QString key() const override { return QStringLiteral("plat_lazy_icon"); }
  QIconEngine* clone() const override { return new LazyIconEngine(make_, likely_null_); }

 private:
  const QIcon& icon() {
    if (!made_) {
      icon_ = make_();
      made_ = true;
    }
    return icon_;
  }
  std::function<QIcon()> make_;
  bool likely_null_;
  QIcon icon_;
  bool made_ = false;
};

// The application's style with the menu bar's extension button icons made
// on first use; every menu bar asks for one as it is built.
class LazyIconStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option ||
        (sp != SP_ToolBarHorizontalExtensionButton && sp != SP_ToolBarVerticalExtensionButton)) {
      return QProxyStyle::standardIcon(sp, option, widget);
    }
    QPointer<QStyle> base = baseStyle();
    return QIcon(
        new LazyIconEngine([base, sp] { return base ? base->standardIcon(sp) : QIcon(); }, false));
  }

  // A push button with the focus gets a dotted frame inside its edge. The
  // base style only colours the edge of a focused button, as it colours the
  // default button's, so with the focus on another button than the default
  // one the user could not tell which of the two Space would press.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, p, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
      return;
    const QRect inner =
        subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -2, -2);
    p->save();
    QPen pen(option->palette.color(QPalette::ButtonText));
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(inner);
    p->restore();
  }
};

}  // namespace

QIcon file_icon(const QString& path) {
  // A file that exists counts as an icon until it is read.
  return QIcon(new LazyIconEngine([path] { return QIcon(path); }, !QFileInfo::exists(path)));
}

void install_style() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  if (!dynamic_cast<LazyIconStyle*>(QApplication::style()))
    QApplication::setStyle(new LazyIconStyle);
}

}  // namespace detail
}  // namespace plat
