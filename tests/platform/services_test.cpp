// Message boxes, the clipboard, the profile, the help window and window
// icons.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

#include "fixtures.h"

namespace {

using namespace plat_test;

class ServicesTest : public LayerTest {};

TEST_F(ServicesTest, MessageBoxHookRecordsTheCallAndAnswers) {
  // The hook answers in place of a real box: cancel when the flags include ok_cancel, ok
  // otherwise. Every call is recorded with its caption, text and flags.
  plat::test::set_message_box_hook([](const plat::test::MessageBoxCall& c) {
    return c.flags & plat::mb::ok_cancel ? plat::id::cancel : plat::id::ok;
  });
  int r = plat::message_box(0, "Are you REALLY SURE you want to do this?", "Important !!",
                            plat::mb::ok_cancel | plat::mb::icon_stop);
  EXPECT_EQ(r, plat::id::cancel);
  ASSERT_EQ(plat::test::message_box_calls().size(), 1u);
  const auto& c = plat::test::message_box_calls()[0];
  EXPECT_EQ(c.caption, "Important !!");
  EXPECT_EQ(c.text, "Are you REALLY SURE you want to do this?");
  // icon_mask isolates the icon bits from the button bits.
  EXPECT_EQ(c.flags & plat::mb::icon_mask, plat::mb::icon_stop);
}

// A class's icon file becomes the window icon, read when it is first
// shown; a missing file leaves the window without one.
TEST_F(ServicesTest, WindowIconComesFromTheClassFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("icon.png");
  // A solid red 32x32 PNG, so any pixel of the scaled icon can be checked for red.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));
  struct Case {
    const char* class_name;
    QString path;
    bool has_icon;
  } cases[] = {{"IconFrame", png, true}, {"MissingIconFrame", dir.filePath("none.png"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    plat::WindowClass cls{c.class_name, plat::def_window_proc, 0, c.path.toStdString(), ""};
    ASSERT_TRUE(plat::register_class(cls));
    plat::Hwnd h =
        plat::create_window(c.class_name, "Icon", plat::ws::overlapped_window, 10, 10, 200, 100);
    ASSERT_NE(h, 0u);
    made.push_back(h);
    const QIcon icon = widget_of(h)->windowIcon();
    EXPECT_EQ(icon.isNull(), !c.has_icon);
    const QImage shown = icon.pixmap(16, 16).toImage();
    EXPECT_EQ(shown.isNull(), !c.has_icon);
    if (c.has_icon) {
      // (8, 8) is the middle of the 16x16 pixmap.
      EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
    }
  }
}

TEST_F(ServicesTest, RealMessageBoxAnswersTheKeyboard) {
  plat::Hwnd owner = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
  made.push_back(owner);
  settle();
  struct Case {
    std::uint32_t flags;
    Qt::Key key;
    int answer;
  };
  // Escape cancels, Return takes the default button, and default_button2 moves that default to No.
  const Case cases[] = {
      {plat::mb::ok_cancel, Qt::Key_Escape, plat::id::cancel},
      {plat::mb::ok_cancel, Qt::Key_Return, plat::id::ok},
      {plat::mb::yes_no | plat::mb::default_button2, Qt::Key_Return, plat::id::no}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The zero timer fires inside the box's modal loop and presses the key on it. c is captured by
    // reference, but message_box blocks until answered, so the timer runs before the loop moves to
    // the next case.
    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::activeModalWidget(), c.key); });
    EXPECT_EQ(plat::message_box(owner, "Text", "Caption", c.flags | plat::mb::icon_question),
              c.answer);
  }
}

// A message box hands the keyboard back to the window and the field that had
// it, so the user answers the box and goes on typing where they were.
TEST_F(ServicesTest, AnsweredMessageBoxGivesTheKeyboardBack) {
  // A second shown window gives the activation somewhere else to go when the box closes.
  QWidget other;
  other.show();
  QWidget caller;
  auto* first = new QLineEdit(&caller);
  auto* second = new QLineEdit(&caller);
  second->move(0, 40);
  caller.show();
  caller.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
  second->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), second);
  (void)first;
  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
  EXPECT_EQ(plat::message_box(0, "The data sets could not be created.", "Error",
                              plat::mb::ok | plat::mb::icon_stop),
            plat::id::ok);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&caller));
  EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(ServicesTest, ClipboardRoundTripConvertsLineEnds) {
  struct Case {
    const char* name;
    std::string put;
    QString desktop;
    std::string back;
  };
  // On the desktop, both lone CR and CR LF become LF, and CR LF comes back to the program.
  // Windows-1252 bytes go out as Unicode and return as the same bytes.
  const Case cases[] = {
      {"lone CR rows", "row 1\rrow 2\r", "row 1\nrow 2\n", "row 1\r\nrow 2\r\n"},
      {"CR LF", "a\r\nb", "a\nb", "a\r\nb"},
      {"windows-1252", "Caf\xE9 \x80", QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"),
       "Caf\xE9 \x80"},
  };
  plat::Hwnd h = make_frame(log);
  made.push_back(h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::open_clipboard(h));
    // A second open while the clipboard is already open is refused.
    EXPECT_FALSE(plat::open_clipboard(h));  // already open
    EXPECT_TRUE(plat::empty_clipboard());
    EXPECT_TRUE(plat::set_clipboard_text(c.put));
    EXPECT_TRUE(plat::close_clipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.desktop);
    EXPECT_EQ(plat::get_clipboard_text().value_or("<none>"), c.back);
  }
  // Setting text with the clipboard closed is refused.
  EXPECT_FALSE(plat::set_clipboard_text("closed"));
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\xD0\x96"));
  // A character with no single-byte form comes back as "?".
  EXPECT_EQ(plat::get_clipboard_text().value_or(""), "?");
}

TEST_F(ServicesTest, ProfileReadsAndWritesEntriesWithoutCase) {
  QTemporaryDir dir;
  std::string path = dir.filePath("test.ini").toStdString();
  {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; kept comment\n[Windows]\nDevice = Office,PDF,/tmp/a.pdf\n\n[other]\nx=1\n");
  }
  plat::set_profile_file(path);
  EXPECT_EQ(plat::profile_path(), path);
  // Section and key names are found regardless of case, and spaces around "=" are trimmed from the
  // value.
  EXPECT_EQ(plat::get_profile_string("windows", "device", ""), "Office,PDF,/tmp/a.pdf");
  EXPECT_EQ(plat::get_profile_string("windows", "missing", "dflt"), "dflt");
  // A missing section gives the default, here empty.
  EXPECT_EQ(plat::get_profile_string("nosection", "device", ""), "");
  ASSERT_TRUE(plat::write_profile_string("WINDOWS", "device", "PS,PSCRIPT,/tmp/b.ps"));
  ASSERT_TRUE(plat::write_profile_string("windows", "spooler", "yes"));
  // A key in a section that does not exist creates that section.
  ASSERT_TRUE(plat::write_profile_string("new", "k", "v"));
  EXPECT_EQ(plat::get_profile_string("windows", "device", ""), "PS,PSCRIPT,/tmp/b.ps");
  EXPECT_EQ(plat::get_profile_string("windows", "spooler", ""), "yes");
  EXPECT_EQ(plat::get_profile_string("other", "x", ""), "1");
  EXPECT_EQ(plat::get_profile_string("new", "k", ""), "v");
  // A value spanning two lines is refused.
  EXPECT_FALSE(plat::write_profile_string("windows", "bad", "two\nlines"));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Rewriting keeps the leading comment and the section's original "[Windows]" spelling.
  EXPECT_TRUE(f.readAll().startsWith("; kept comment\n[Windows]\n"));
}

TEST_F(ServicesTest, BareProfileNameLivesInTheXdgConfigDirectory) {
  QTemporaryDir dir;
  QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  // A name without a directory resolves under XDG_CONFIG_HOME. The file does not exist until the
  // first write creates it.
  plat::set_profile_file("vantrel-test.ini");
  EXPECT_EQ(plat::profile_path(), dir.filePath("vantrel-test.ini").toStdString());
  EXPECT_EQ(plat::get_profile_string("windows", "device", "none"), "none");
  EXPECT_TRUE(plat::write_profile_string("windows", "device", "a,b,c"));
  EXPECT_TRUE(QFile::exists(dir.filePath("vantrel-test.ini")));
  qputenv("XDG_CONFIG_HOME", old);
}

TEST_F(ServicesTest, HelpOpensTopicsByKeyFollowsLinksAndQuits) {
  // The paths are tried in order, so the missing first directory is skipped.
  plat::set_help_search_path({"/nonexistent", PLATFORM_TEST_DATA});
  EXPECT_FALSE(plat::help_index(0, "missing.hlp"));
  // The key is stored in upper case; a window title of "Contents - <topic>" joins the index title
  // to the topic's title.
  ASSERT_TRUE(plat::help_key(0, "SAMPLE.HLP", "deposits"));  // names and keys ignore case
  plat::HelpState s = plat::help_state();
  EXPECT_TRUE(s.open);
  EXPECT_EQ(s.key, "DEPOSITS");
  EXPECT_EQ(s.title, "Entering Deposits");
  EXPECT_EQ(s.window_title, "Contents - Entering Deposits");  // the index's title names the help
  // An unknown key fails, and the index is shown in its place.
  EXPECT_FALSE(plat::help_key(0, "sample.hlp", "NO SUCH KEY"));
  EXPECT_EQ(plat::help_state().key, "INDEX");
  // Following a link in the index.
  QWidget* browser = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<QTextBrowser*>(w))
      browser = w;
  ASSERT_NE(browser, nullptr);
  // Links use the "topic:" scheme with the key after it.
  emit static_cast<QTextBrowser*>(browser)->anchorClicked(QUrl("topic:WHATS NEW"));
  EXPECT_EQ(plat::help_state().key, "WHATS NEW");
  QPushButton* back = nullptr;
  for (QPushButton* b : browser->window()->findChildren<QPushButton*>())
    if (b->text() == "&Back")
      back = b;
  ASSERT_NE(back, nullptr);
  back->click();
  EXPECT_EQ(plat::help_state().key, "INDEX");
  // After going back to the first page there is nothing further back, so Back is disabled.
  EXPECT_FALSE(back->isEnabled());
  const char* env = std::getenv("PLATFORM_SCREENSHOT_DIR");
  // Saves a screenshot to PLATFORM_SCREENSHOT_DIR, or /tmp if it is unset; a failed save is
  // ignored.
  browser->window()->grab().save(QString(env ? env : "/tmp") + "/platform-help.png");
  emit static_cast<QTextBrowser*>(browser)->anchorClicked(QUrl("topic:WHATS NEW"));
  // Opening the index while on a topic shows the Contents page and title.
  EXPECT_TRUE(plat::help_index(0, "sample.hlp"));
  EXPECT_EQ(plat::help_state().title, "Contents");
  EXPECT_EQ(plat::help_state().window_title, "Contents");
  // Escape closes the window; the program can open it again.
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(plat::help_state().open);
  EXPECT_TRUE(plat::help_index(0, "sample.hlp"));
  EXPECT_TRUE(plat::help_state().open);
  EXPECT_TRUE(plat::help_quit(0, "sample.hlp"));
  EXPECT_FALSE(plat::help_state().open);
}

// Help called from a window hands the keyboard back to that window when it
// closes, so a user who pressed F1 in a dialog goes on typing there; closing
// the window that called it first leaves nothing to hand back.
TEST_F(ServicesTest, ClosedHelpGivesTheKeyboardBackToTheWindowThatCalledIt) {
  plat::set_help_search_path({PLATFORM_TEST_DATA});
  // Finds the help window as the window holding a QTextBrowser.
  auto help_window = []() -> QWidget* {
    for (QWidget* w : QApplication::allWidgets())
      if (qobject_cast<QTextBrowser*>(w))
        return w->window();
    return nullptr;
  };
  // A second shown window gives activation somewhere else to go when help closes.
  QWidget other;
  other.setWindowTitle("other");
  other.show();
  QWidget caller;
  caller.setWindowTitle("caller");
  caller.show();
  caller.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
  ASSERT_TRUE(plat::help_key(0, "sample.hlp", "deposits"));
  QWidget* help = help_window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(plat::help_state().open);
  // Closing help makes caller the active window again.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&caller));
  EXPECT_EQ(QApplication::activeWindow(), &caller);

  ASSERT_TRUE(plat::help_key(0, "sample.hlp", "deposits"));
  help = help_window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  // In the second round the caller closes before help does, and the close must still complete.
  caller.close();
  QTest::keyClick(help, Qt::Key_Escape);  // nothing to hand back, nothing breaks
  EXPECT_FALSE(plat::help_state().open);
}

}  // namespace
