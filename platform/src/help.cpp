// The help engine: a window of our own showing topics of a help file.
#include "platform/help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <map>

#include "core.h"
#include "platform/text.h"

namespace plat {
namespace {

struct Topic {
  QString title;
  QString body;
};

struct HelpFile {
  QString path;
  std::map<QString, Topic> topics;  // by upper-case key
  QString first;
};

std::vector<std::string>& search_path() {
  static std::vector<std::string> dirs;
  return dirs;
}

// Finds a help file by name, comparing names without case, so callers may
// spell it in any case.
QString resolve(std::string_view file) {
  QString name = QString::fromUtf8(file.data(), qsizetype(file.size()));
  if (name.contains(QLatin1Char('/')))
    return QFileInfo::exists(name) ? name : QString();
  for (const std::string& d : search_path()) {
    QDir dir(QString::fromStdString(d));
    for (const QString& entry : dir.entryList(QDir::Files)) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0)
        return dir.filePath(entry);
    }
  }
  return {};
}

bool parse(const QString& path, HelpFile& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  out = {path, {}, {}};
  QString key;
  bool want_title = false;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    QString line = raw;
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    QString t = line.trimmed();
    if (t.startsWith(QLatin1String("===")) && t.endsWith(QLatin1String("===")) && t.size() > 6) {
      key = t.mid(3, t.size() - 6).trimmed().toUpper();
      out.topics[key] = {};
      if (out.first.isEmpty())
        out.first = key;
      want_title = true;
    } else if (!key.isEmpty() && want_title) {
      out.topics[key].title = t;
      want_title = false;
    } else if (!key.isEmpty()) {
      out.topics[key].body += line + QLatin1Char('\n');
    }
  }
  return !out.topics.empty();
}

// The help window: Contents and Back buttons over the topic text. Links
// between topics keep a history for Back; Escape closes it.
class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setWindowTitle(QStringLiteral("Help"));
    auto* lay = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    contents_ = new QPushButton(QStringLiteral("&Contents"), this);
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    lay->addWidget(browser_, 1);
    resize(560, 480);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
      if (url.scheme() == QLatin1String("topic"))
        follow(url.path());
    });
    connect(contents_, &QPushButton::clicked, this, [this] { follow(QStringLiteral("INDEX")); });
    connect(back_, &QPushButton::clicked, this, [this] {
      if (history_.isEmpty())
        return;
      show_topic(history_.takeLast());
      back_->setEnabled(!history_.isEmpty());
    });
    back_->setEnabled(false);
  }
  HelpFile file;
  QString key;
  QString title;  // the title line of the topic shown
  // The window that was active when help was asked for; it gets the
  // keyboard back when help closes, whatever the desktop would activate
  // instead (another window of the program, or none at all).
  QPointer<QWidget> caller;

  // Shows a topic (the index when the key is unknown) and forgets the
  // history, as when the program asks for it.
  bool open(const QString& wanted) {
    history_.clear();
    back_->setEnabled(false);
    return show_topic(wanted);
  }

  // Moves to a topic the user chose, remembering where they came from.
  void follow(const QString& wanted) {
    QString from = key;
    show_topic(wanted);
    if (!from.isEmpty() && from != key) {
      history_.append(from);
      back_->setEnabled(true);
    }
  }

 private:
  bool show_topic(const QString& wanted) {
    QString k = wanted.trimmed().toUpper();
    auto it = file.topics.find(k);
    bool found = it != file.topics.end();
    if (!found)
      it = file.topics.find(file.topics.count(QStringLiteral("INDEX")) ? QStringLiteral("INDEX")
                                                                       : file.first);
    key = it->first;
    title = it->second.title;
    setWindowTitle(window_title());
    browser_->setHtml(QStringLiteral("<h2>") + it->second.title.toHtmlEscaped() +
                      QStringLiteral("</h2>") + it->second.body);
    return found;
  }

  void closeEvent(QCloseEvent* e) override {
    QWidget::closeEvent(e);
    QWidget* back = caller.data();
    caller = nullptr;
    if (e->isAccepted() && back && back->isVisible())
      back->activateWindow();
  }

  // Escape, wherever the focus is in the window (the text and the buttons
  // leave it unhandled), closes it.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }

  // The index's title names the help as a whole ("Vantrel Help"); every
  // other topic's window adds its own title after it.
  QString window_title() const {
    const QString index_key =
        file.topics.count(QStringLiteral("INDEX")) ? QStringLiteral("INDEX") : file.first;
    const auto index = file.topics.find(index_key);
    const QString book = index == file.topics.end() || index->second.title.isEmpty()
                             ? QStringLiteral("Help")
                             : index->second.title;
    if (key == index_key || title.isEmpty())
      return book;
    return book + QStringLiteral(" - ") + title;
  }

  QTextBrowser* browser_;
  QPushButton* contents_;
  QPushButton* back_;
  QStringList history_;
};

QPointer<HelpWindow>& window() {
  static QPointer<HelpWindow> w;
  return w;
}

bool open_topic(std::string_view file, const QString& key) {
  detail::ensure_app();
  QString path = resolve(file);
  HelpFile parsed;
  if (path.isEmpty() || !parse(path, parsed))
    return false;
  if (!window())
    window() = new HelpWindow;
  QWidget* active = QApplication::activeWindow();
  if (active && active != window())
    window()->caller = active;
  window()->file = std::move(parsed);
  bool found = window()->open(key);
  window()->show();
  detail::raise_widget(window());
  window()->activateWindow();
  return found;
}

}  // namespace

void set_help_search_path(std::vector<std::string> dirs) {
  search_path() = std::move(dirs);
}

bool help_index(Hwnd, std::string_view file) {
  return open_topic(file, QStringLiteral("INDEX"));
}

bool help_key(Hwnd, std::string_view file, std::string_view key) {
  return open_topic(file, from_cp1252(key));
}

bool help_quit(Hwnd, std::string_view file) {
  if (!window())
    return false;
  QString path = resolve(file);
  if (!path.isEmpty() && QFileInfo(path) != QFileInfo(window()->file.path))
    return false;
  window()->close();
  window()->deleteLater();
  window() = nullptr;
  return true;
}

HelpState help_state() {
  HelpWindow* w = window();
  if (!w)
    return {};
  return {w->isVisible(), w->file.path.toStdString(), to_cp1252(w->key), to_cp1252(w->title),
          to_cp1252(w->windowTitle())};
}

}  // namespace plat
