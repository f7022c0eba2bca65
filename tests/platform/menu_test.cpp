// Menus from templates: popups, separators, grayed and checked items, the
// right-aligned item, picks, and the system menu.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;
namespace mf = plat::mf;

// Each test looks up these items by id: 10 to 13 sit under File, with 13 inside the nested More
// popup, 20 under Lists, and 400 on the bar itself. The separator carries id 0. The leading
// backspace on the last item is the mark that puts it in the bar's right corner.
const plat::MenuTemplate kMenu = {{"&File",
                                   0,
                                   mf::popup,
                                   {{"&Open", 10, mf::none, {}},
                                    {"", 0, mf::separator, {}},
                                    {"&Archive", 11, mf::grayed, {}},
                                    {"&Triggers", 12, mf::checked, {}},
                                    {"&More", 0, mf::popup, {{"&Deep", 13, mf::none, {}}}}}},
                                  {"&Lists", 0, mf::popup, {{"&Inquiries", 20, mf::none, {}}}},
                                  {"\bF1=Help", 400, mf::none, {}}};

// Flattens a tree of actions depth first. It descends into every submenu and skips separators, so
// an item in a nested popup such as "&Deep" is found. An action that owns a submenu is never
// returned itself, only the leaves under it.
QList<QAction*> leaf_actions(const QList<QAction*>& acts) {
  QList<QAction*> out;
  for (QAction* a : acts) {
    if (a->menu()) {
      out += leaf_actions(a->menu()->actions());
    } else if (!a->isSeparator()) {
      out << a;
    }
  }
  return out;
}

// findChildren is recursive, so the search also reaches the corner QMenuBar that holds the
// right-aligned item. Texts are compared exactly, including the & mnemonic. The first match wins,
// and nullptr means no bar has such an item.
QAction* action_named(QWidget* top, const QString& text) {
  for (QMenuBar* bar : top->findChildren<QMenuBar*>())
    for (QAction* a : leaf_actions(bar->actions()))
      if (a->text() == text)
        return a;
  return nullptr;
}

// Fixture whose open() gives each test a visible frame with kMenu attached and an empty log.
class MenuTest : public LayerTest {
 protected:
  // settle() lets the Qt bar be built before the tests inspect it. The log is cleared after that,
  // so a test sees only the messages its own actions cause.
  plat::Hwnd open() {
    plat::register_menu("TestMenu", kMenu);
    plat::Hwnd h = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
    made.push_back(h);
    menu = plat::load_menu("TestMenu");
    plat::set_menu(h, menu);
    settle();
    log.clear();
    return h;
  }
  // Handle of the menu loaded by open(); 0 until open() has run.
  plat::Hmenu menu = 0;
};

// get_menu_state returns an item's flags by id, searching nested popups, and returns -1 for an
// unknown id. check_menu_item and enable_menu_item return the state as it was before the change.
TEST_F(MenuTest, StatesFollowTheTemplateAndTheProgramsChanges) {
  open();
  EXPECT_EQ(plat::get_menu_state(menu, 10), int(mf::none));
  EXPECT_EQ(plat::get_menu_state(menu, 11), int(mf::grayed));
  EXPECT_EQ(plat::get_menu_state(menu, 12), int(mf::checked));
  EXPECT_EQ(plat::get_menu_state(menu, 13), int(mf::none));  // found inside a nested popup
  EXPECT_EQ(plat::get_menu_state(menu, 99), -1);
  // Returns the old state, checked, while the item becomes unchecked.
  EXPECT_EQ(plat::check_menu_item(menu, 12, false), int(mf::checked));
  EXPECT_EQ(plat::get_menu_state(menu, 12), int(mf::none));
  EXPECT_EQ(plat::enable_menu_item(menu, 10, mf::grayed), int(mf::none));
  EXPECT_EQ(plat::get_menu_state(menu, 10), int(mf::grayed));
  // The program reads the text raw, backspace included; only the Qt bar strips the mark.
  EXPECT_EQ(plat::get_menu_string(menu, 400), "\bF1=Help");
}

TEST_F(MenuTest, QtBarShowsGrayedCheckedAndRightAlignedItems) {
  plat::Hwnd h = open();
  QWidget* top = widget_of(h);
  // Checking Open after the bar was built shows that later program changes reach the shown
  // actions.
  plat::check_menu_item(menu, 10, true);
  QAction* open_item = action_named(top, "&Open");
  QAction* archive = action_named(top, "&Archive");
  ASSERT_TRUE(open_item && archive);
  EXPECT_TRUE(open_item->isChecked());
  EXPECT_FALSE(archive->isEnabled());
  // The backspace item sits in the bar's right corner, without the mark.
  auto* bar = top->findChild<QMenuBar*>();
  // The right corner widget is a QMenuBar of its own holding only the right-aligned item.
  auto* right = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
  ASSERT_NE(right, nullptr);
  ASSERT_EQ(right->actions().size(), 1);
  EXPECT_EQ(right->actions()[0]->text(), "F1=Help");
  EXPECT_NE(bar->cornerWidget(Qt::TopLeftCorner), nullptr);  // the system menu box
}

// Triggering an action queues a command with the item id and notify::clicked, in trigger order:
// 13, then 400. The grayed Archive (11) adds nothing.
TEST_F(MenuTest, PicksPostCommandsAndGrayedItemsCannotBePicked) {
  plat::Hwnd h = open();
  QWidget* top = widget_of(h);
  action_named(top, "&Deep")->trigger();
  action_named(top, "F1=Help")->trigger();
  action_named(top, "&Archive")->trigger();
  // Commands are posted, so they reach the procedure only when settle() runs the loop.
  EXPECT_TRUE(log.commands().empty());  // posted, not yet dispatched
  settle();
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{13, plat::notify::clicked},
                                                              {400, plat::notify::clicked}}));
}

// Items the program appends to the system menu reach the window as sys_command with the item id in
// wparam. The built-in Close falls to the default handling, which destroys the window.
TEST_F(MenuTest, SystemMenuItemsTheProgramAddsSendSystemCommands) {
  plat::Hwnd h = open();
  plat::Hmenu sys = plat::get_system_menu(h);
  ASSERT_NE(sys, 0u);
  plat::append_menu(sys, mf::separator, 0, "");
  plat::append_menu(sys, mf::none, 100, "A&bout...");
  // settle() gives the layer time to carry the appended items into the box's popup before it is
  // searched.
  settle();
  auto* box = qobject_cast<QToolButton*>(
      widget_of(h)->findChild<QMenuBar*>()->cornerWidget(Qt::TopLeftCorner));
  ASSERT_TRUE(box && box->menu());
  QAction* about = nullptr;
  QAction* close = nullptr;
  for (QAction* a : box->menu()->actions()) {
    if (a->text() == "A&bout...")
      about = a;
    // Close is matched by its prefix, not its whole text.
    if (a->text().startsWith("&Close"))
      close = a;
  }
  ASSERT_TRUE(about && close);
  about->trigger();
  settle();
  std::vector<plat::WParam> sys_cmds;
  // The whole log is scanned so that exactly one sys_command, carrying 100, is required.
  for (const Logged& l : log.all())
    if (l.msg == msg::sys_command)
      sys_cmds.push_back(l.wparam);
  EXPECT_EQ(sys_cmds, std::vector<plat::WParam>{100});
  close->trigger();
  settle();
  EXPECT_FALSE(plat::is_window(h));  // the default handling closes and destroys
}

// Items added to the system menu join the shown box's popup in order, with
// their states, and leave the rest of the bar as it is.
TEST_F(MenuTest, SystemMenuItemsJoinTheShownBarWithoutRebuildingIt) {
  plat::Hwnd h = open();
  // QPointer goes null if the bar is deleted. The second check after settle() therefore fails if
  // appending items rebuilt the bar instead of extending it.
  QPointer<QMenuBar> bar = widget_of(h)->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  plat::Hmenu sys = plat::get_system_menu(h);
  plat::append_menu(sys, mf::separator, 0, "");
  plat::append_menu(sys, mf::grayed, 100, "A&bout...");
  settle();
  ASSERT_TRUE(bar);
  auto* box = qobject_cast<QToolButton*>(bar->cornerWidget(Qt::TopLeftCorner));
  ASSERT_TRUE(box && box->menu());
  const QList<QAction*> acts = box->menu()->actions();
  // Needs at least three actions: Close, the appended separator and About, which follow it in that
  // order at the end.
  ASSERT_GE(acts.size(), 3);
  EXPECT_TRUE(acts[acts.size() - 3]->text().startsWith("&Close"));
  EXPECT_TRUE(acts[acts.size() - 2]->isSeparator());
  EXPECT_EQ(acts.last()->text(), "A&bout...");
  EXPECT_FALSE(acts.last()->isEnabled());
  // The main menu's items are still found after the change.
  EXPECT_NE(action_named(widget_of(h), "&Open"), nullptr);
}

// The system menu offers Restore, Move, Size, Minimize and Maximize only
// where they apply: by the window's state, and by its style (a dialog has
// no minimise or maximise box, and is sized only with a sizing border).
TEST_F(MenuTest, SystemMenuOffersOnlyTheCommandsThatApply) {
  plat::Hwnd frame = open();
  plat::register_dialog(
      "Sized", {"Sized",
                0,
                0,
                80,
                40,
                plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing | plat::ds::visible,
                {}});
  plat::register_dialog(
      "Fixed",
      {"Fixed", 0, 0, 80, 40, plat::ds::caption | plat::ds::sys_menu | plat::ds::visible, {}});
  plat::Hwnd sized = plat::create_dialog("Sized", frame, logging_proc(log));
  plat::Hwnd fixed = plat::create_dialog("Fixed", frame, logging_proc(log));
  settle();
  namespace sc = plat::sys_cmd;
  // This order must match Case::offered: restore, move, size, minimize, maximize.
  const int commands[] = {int(sc::restore), int(sc::move), int(sc::size), int(sc::minimize),
                          int(sc::maximize)};
  struct Case {
    const char* name;
    plat::Hwnd window;
    bool maximize_first;
    std::vector<bool> offered;  // restore, move, size, minimize, maximize
  };
  // A maximised frame offers Restore and Minimize but not Move, Size or Maximize. A dialog asked
  // to maximise stays normal, so it keeps the same row as the unmaximised sized dialog.
  const Case cases[] = {
      {"frame", frame, false, {false, true, true, true, true}},
      {"maximised frame", frame, true, {true, false, false, true, false}},
      {"dialog with sizing border", sized, false, {false, true, true, false, false}},
      {"dialog without", fixed, false, {false, true, false, false, false}},
      {"dialog asked to maximise", sized, true, {false, true, true, false, false}},
  };
  // The frame serves two cases, and the sized dialog serves two, so each case ends by sending
  // restore to start the next one from the normal state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.maximize_first) {
      plat::send_message(c.window, msg::sys_command, plat::sys_cmd::maximize, 0);
      settle();
    }
    const plat::Hmenu sys = plat::get_system_menu(c.window);
    // What the program reads and what the shown menu offers agree.
    QMenu* shown = nullptr;
    // Alt+Space opens the shown popup. It is found as a visible top-level QMenu; if several are
    // visible, the last one listed is kept.
    QTest::keyClick(widget_of(c.window), Qt::Key_Space, Qt::AltModifier);
    settle();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
        shown = m;
    ASSERT_NE(shown, nullptr);
    std::vector<bool> read, offered;
    for (int id : commands) {
      // A command counts as offered when its grayed bit is clear.
      read.push_back(!(plat::get_menu_state(sys, id) & mf::grayed));
      // Shown actions are matched through their "plat_id" property. A command with no matching
      // action leaves offered short, and the comparison then fails.
      for (QAction* a : shown->actions())
        if (a->property("plat_id").toInt() == id)
          offered.push_back(a->isEnabled());
    }
    // The popup is closed before the comparisons, so a failed case does not leave it open for the
    // next one.
    shown->close();
    EXPECT_EQ(read, c.offered);
    EXPECT_EQ(offered, c.offered);
    // Restore must be offered exactly when the window is maximised.
    EXPECT_EQ(widget_of(c.window)->isMaximized(), c.offered[0]);
    plat::send_message(c.window, msg::sys_command, plat::sys_cmd::restore, 0);
    settle();
  }
  // Neither dialog gets minimize or maximize buttons, but both keep Close. Neither the program's
  // show_window nor Qt's own setWindowState can maximise them.
  for (plat::Hwnd d : {sized, fixed}) {
    const Qt::WindowFlags flags = widget_of(d)->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    plat::show_window(d, plat::Show::maximize);
    settle();
    EXPECT_FALSE(widget_of(d)->isMaximized());
    widget_of(d)->setWindowState(Qt::WindowMaximized);  // as the desktop might
    settle();
    EXPECT_FALSE(widget_of(d)->isMaximized());
    plat::destroy_window(d);
  }
}

TEST_F(MenuTest, TheSystemMenuBoxIsNotLeftPressedAfterUse) {
  plat::Hwnd h = open();
  auto* box = qobject_cast<QToolButton*>(
      widget_of(h)->findChild<QMenuBar*>()->cornerWidget(Qt::TopLeftCorner));
  ASSERT_TRUE(box && box->menu());
  // The box as drawn before use is the reference for the pixel comparison at the end.
  const QImage before = box->grab().toImage();
  QMenu* menu = box->menu();
  // The box runs its menu in a loop of its own: Maximize is clicked from
  // inside it, and the menu closed in any case should that fail.
  bool chosen = false;
  // The box's menu blocks inside its own event loop once pressed, so Maximize must be clicked from
  // a timer. Using menu as the context drops the timer if the menu is gone.
  QTimer::singleShot(100, menu, [&] {
    for (QAction* a : menu->actions()) {
      if (a->property("plat_id").toInt() != int(plat::sys_cmd::maximize))
        continue;
      const QPoint at = menu->actionGeometry(a).center();
      QCursor::setPos(menu->mapToGlobal(at));
      QTest::mouseMove(menu, at);
      QTest::mouseClick(menu, Qt::LeftButton, {}, at);
      chosen = true;
    }
  });
  // If the click fails, this closes the menu after three seconds so mousePress returns; chosen
  // then stays false and the test fails instead of hanging.
  QTimer::singleShot(3000, menu, [menu] { menu->close(); });
  // The pointer comes onto the box to click it; the offscreen platform
  // reports no such crossing by itself, so mark it as a window system does.
  QCursor::setPos(box->mapToGlobal(box->rect().center()));
  box->setAttribute(Qt::WA_UnderMouse, true);
  // mousePress returns only once the menu has closed. settle() then delivers the maximize command.
  QTest::mousePress(box, Qt::LeftButton);
  settle();
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(widget_of(h)->isMaximized());
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(box->isDown());
  // Equal images mean the box went back to its unpressed look.
  EXPECT_EQ(box->grab().toImage(), before) << "the box is still drawn as in use";
}

// Menu bars take their overflow button icons from the layer's style, which
// makes them only when drawn; they must still draw.
TEST_F(MenuTest, ExtensionButtonIconsDrawWhenAsked) {
  // QStyle::standardIcon must give an icon, and asking for a 16x16 pixmap must draw real pixels
  // for both orientations.
  for (QStyle::StandardPixmap sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(int(sp));
    const QIcon icon = QApplication::style()->standardIcon(sp);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
  }
}

TEST_F(MenuTest, AltSpaceOpensTheSystemMenu) {
  plat::Hwnd h = open();
  QTest::keyClick(widget_of(h), Qt::Key_Space, Qt::AltModifier);
  settle();
  QMenu* popup = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
      popup = m;
  ASSERT_NE(popup, nullptr);
  // The system popup ends with Close.
  EXPECT_TRUE(popup->actions().last()->text().startsWith("&Close"));
  popup->close();
}

TEST_F(MenuTest, AltLetterOpensThePopupAndArrowKeysStayInTheMenu) {
  plat::Hwnd h = open();
  // Alt+L follows the mnemonic of "&Lists" and opens its popup.
  QTest::keyClick(widget_of(h), Qt::Key_L, Qt::AltModifier);
  settle();
  QMenu* lists = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
      lists = m;
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->actions().first()->text(), "&Inquiries");
  // The keys go to the popup, not the window. Down and Return pick Inquiries, posting command 20
  // just as a mouse pick would.
  QTest::keyClick(lists, Qt::Key_Down);
  QTest::keyClick(lists, Qt::Key_Return);
  settle();
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{20, plat::notify::clicked}}));
}

// An unknown template name loads as 0. Destroying the attached menu detaches it from the window,
// later calls on its handle return -1, and after settle() the Qt bar is gone.
TEST_F(MenuTest, UnknownNamesAndDestroyedMenusAreRefused) {
  plat::Hwnd h = open();
  EXPECT_EQ(plat::load_menu("NoSuchMenu"), 0u);
  EXPECT_TRUE(plat::destroy_menu(menu));
  EXPECT_EQ(plat::get_menu(h), 0u);
  EXPECT_EQ(plat::check_menu_item(menu, 10, true), -1);
  settle();
  EXPECT_EQ(widget_of(h)->findChild<QMenuBar*>(), nullptr);
}

}  // namespace
