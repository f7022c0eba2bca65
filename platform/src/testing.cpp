// Grabbing windows as images for screenshots, and the controls of a dialog.
#include <QImage>
#include <QPixmap>

#include "core.h"
#include "platform/testing.h"

namespace plat::test {

QImage grab(Hwnd h) {
  detail::Window* w = detail::top_of(h);
  if (!w || !w->widget)
    return {};
  return w->widget->grab().toImage();
}

std::vector<Hwnd> dialog_controls(Hwnd dialog) {
  detail::Window* d = detail::find(dialog);
  return d && d->kind == detail::WinKind::dialog ? d->controls : std::vector<Hwnd>();
}

bool save_screenshot(Hwnd h, const std::string& path) {
  QImage img = grab(h);
  return !img.isNull() && img.save(QString::fromStdString(path), "PNG");
}

}  // namespace plat::test
