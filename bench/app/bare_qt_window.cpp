// The yardstick for start-up: a plain Qt program that shows one window with
// one line of text and quits as soon as that line has been painted.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class LineWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, "Balance:      0.00");
    if (!painted_) {
      painted_ = true;
      std::fputs("balance line painted\n", stdout);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  LineWindow w;
  w.setWindowTitle("Bare");
  w.move(30, 30);
  w.resize(640, 480);
  w.show();
  return app.exec();
}
