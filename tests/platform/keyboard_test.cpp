// The dialog keyboard: Tab order, Enter, Alt+mnemonics, and the system keys.
#include <QApplication>
#include <QTest>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;
namespace cs = plat::cs;
using plat::ControlKind;

// These are the control ids of the "Keys" dialog; kAction is its default button.
enum Ids {
  kFirst = 800,
  kSkipped = 801,
  kDisabled = 802,
  kLast = 803,
  kAction = 105,
  kOther = 106
};

class KeyboardTest : public LayerTest {
 protected:
  // Registers "Keys" again on each call and opens it modeless with no owner. kSkipped lacks
  // tab_stop and kDisabled is disabled, so Tab passes over both. The log is cleared after
  // settling, so tests see only what their own keys cause.
  plat::Hwnd open() {
    plat::register_dialog(
        "Keys", {"Keys",
                 10,
                 10,
                 160,
                 80,
                 plat::ds::caption | plat::ds::sys_menu | plat::ds::visible,
                 {{-1, ControlKind::static_text, "&Name:", 2, 4, 30, 8, 0},
                  {kFirst, ControlKind::edit, "", 34, 2, 50, 12, cs::tab_stop},
                  {kSkipped, ControlKind::edit, "", 34, 16, 50, 12, 0},
                  {kDisabled, ControlKind::edit, "", 34, 30, 50, 12, cs::tab_stop | cs::disabled},
                  {kLast, ControlKind::combo_box, "", 34, 44, 50, 40, cs::tab_stop},
                  {kAction, ControlKind::push_button, "&Retrieve", 90, 2, 50, 14,
                   cs::tab_stop | cs::default_button},
                  {kOther, ControlKind::push_button, "&Add", 90, 20, 50, 14, cs::tab_stop}}});
    plat::Hwnd d = plat::create_dialog("Keys", 0, logging_proc(log));
    made.push_back(d);
    settle();
    log.clear();
    return d;
  }
  // Sends the key through input_of so a combo's key lands in its edit part, then settles so any
  // resulting commands are logged.
  void press(plat::Hwnd control, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(input_of(control), Qt::Key(key), mods);
    settle();
  }
};

TEST_F(KeyboardTest, TabAndShiftTabFollowTabStopsSkippingDisabledOnes) {
  plat::Hwnd d = open();
  plat::Hwnd first = plat::get_dlg_item(d, kFirst);
  ASSERT_EQ(plat::get_focus(), first);
  // These are the expected ids after each Tab from kFirst: the combo, both buttons, then a wrap
  // back to kFirst.
  const int forward[] = {kLast, kAction, kOther, kFirst};
  for (int id : forward) {
    press(plat::get_focus(), Qt::Key_Tab);
    EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), id);
  }
  // Shift+Tab from kFirst wraps backwards to the last tab stop, kOther.
  press(plat::get_focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kOther);
  // Moving the focus must not click anything.
  EXPECT_TRUE(log.commands().empty());
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
  plat::Hwnd d = open();
  // Enter in an edit clicks the default button, kAction.
  press(plat::get_dlg_item(d, kFirst), Qt::Key_Return);
  plat::set_focus(plat::get_dlg_item(d, kOther));
  // With a non-default button focused, Enter clicks that button.
  press(plat::get_dlg_item(d, kOther), Qt::Key_Return);
  plat::button_set_default(d, kOther);
  // After the default moves to kOther, keypad Enter pressed in the edit clicks kOther.
  press(plat::get_dlg_item(d, kFirst), Qt::Key_Enter);
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{kAction, plat::notify::clicked},
                                                              {kOther, plat::notify::clicked},
                                                              {kOther, plat::notify::clicked}}));
}

TEST_F(KeyboardTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
  plat::Hwnd d = open();
  // With its default button disabled, Enter must send no command at all.
  plat::enable_window(plat::get_dlg_item(d, kAction), false);
  press(plat::get_dlg_item(d, kFirst), Qt::Key_Return);
  EXPECT_TRUE(log.commands().empty());
}

TEST_F(KeyboardTest, AltMnemonicPressesButtonsAndLabelsMoveTheFocus) {
  plat::Hwnd d = open();
  plat::set_focus(plat::get_dlg_item(d, kLast));
  // The "&Name:" label has no id of its own, so its mnemonic moves the focus to the control after
  // it, kFirst.
  press(plat::get_dlg_item(d, kLast), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kFirst);
  // Alt+A matches the "&Add" button, which is clicked rather than focused.
  press(plat::get_dlg_item(d, kFirst), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(log.commands(), (std::vector<std::pair<int, int>>{{kOther, plat::notify::clicked}}));
  EXPECT_EQ(plat::get_dlg_item_text(d, kFirst), "");  // the letter was not typed

  // Like Tab, the jump selects the field's text, so typing replaces it.
  plat::set_dlg_item_text(d, kFirst, "50.00");
  plat::set_focus(plat::get_dlg_item(d, kLast));
  // Jumping back to kFirst by mnemonic selects its "50.00", so typing "45" replaces it.
  press(plat::get_dlg_item(d, kLast), Qt::Key_N, Qt::AltModifier);
  QTest::keyClicks(input_of(plat::get_dlg_item(d, kFirst)), "45");
  settle();
  EXPECT_EQ(plat::get_dlg_item_text(d, kFirst), "45");

  // Alt and a letter that no control of the dialog has leaves the field as
  // it was: the letter must not replace what the field holds.
  plat::edit_set_sel(plat::get_dlg_item(d, kFirst), 0, -1);
  // No control has a D mnemonic; with all the text selected, a typed letter would wipe the field.
  press(plat::get_dlg_item(d, kFirst), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(plat::get_dlg_item_text(d, kFirst), "45");
  EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, kFirst));
}

TEST_F(KeyboardTest, ArrowKeysInARadioGroupMoveToTheNextButtonAndChooseIt) {
  // Two groups of kinds; the dialog marks the button the user clicks, as the
  // entry windows do, and C is disabled.
  enum { kA = 871, kB = 872, kC = 873, kD = 874, kX = 880, kY = 881 };
  const auto radio = [](int id, const char* text, int y, std::uint32_t style) {
    return plat::ControlTemplate{id, ControlKind::radio_button, text, 4, y, 50, 10, style};
  };
  plat::register_dialog("Kinds",
                        {"Kinds",
                         10,
                         10,
                         120,
                         90,
                         plat::ds::caption | plat::ds::sys_menu | plat::ds::visible,
                         {radio(kA, "&A", 2, cs::group | cs::tab_stop), radio(kB, "&B", 12, 0),
                          radio(kC, "&C", 22, cs::disabled), radio(kD, "&D", 32, 0),
                          radio(kX, "&X", 46, cs::group | cs::tab_stop), radio(kY, "&Y", 56, 0)}});
  plat::Hwnd d = plat::create_dialog(
      "Kinds", 0,
      [this](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) -> plat::LResult {
        log.add(h, m, w, l);
        if (m == msg::command && plat::hiword(w) == plat::notify::clicked) {
          const int id = plat::loword(w);
          // Checks the clicked id within its own group's range, which unchecks the rest of that
          // group.
          plat::check_radio_button(h, id < kX ? kA : kX, id < kX ? kD : kY, id);
        }
        return m == msg::init_dialog;
      });
  made.push_back(d);
  settle();
  struct Step {
    Qt::Key key;
    int focus;  // also the button chosen
  };
  // Trace from A: Down goes to B; Right from B skips the disabled C to reach D; Down from D wraps
  // to A; Up from A wraps to D; Left skips C to reach B; Up goes to A. Each move also clicks the
  // button it reaches.
  const Step steps[] = {{Qt::Key_Down, kB}, {Qt::Key_Right, kD}, {Qt::Key_Down, kA},
                        {Qt::Key_Up, kD},   {Qt::Key_Left, kB},  {Qt::Key_Up, kA}};
  plat::set_focus(plat::get_dlg_item(d, kA));
  settle();
  log.clear();
  std::vector<std::pair<int, int>> want;
  for (const Step& s : steps) {
    press(plat::get_focus(), s.key);
    EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), s.focus) << s.key;
    EXPECT_TRUE(plat::is_dlg_button_checked(d, s.focus)) << s.key;
    want.push_back({s.focus, plat::notify::clicked});
  }
  EXPECT_EQ(log.commands(), want);
  // Tab leaves the group and comes back to its chosen button.
  press(plat::get_focus(), Qt::Key_Tab);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kX);
  press(plat::get_focus(), Qt::Key_Tab);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kA);
  // Down checks B. Tab and then Shift+Tab return to B, the checked button, not to A where the
  // group's tab stop sits.
  press(plat::get_focus(), Qt::Key_Down);
  press(plat::get_focus(), Qt::Key_Tab);
  press(plat::get_focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kB);
  // Shift+Tab from a button of the group leaves it too.
  press(plat::get_focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(plat::get_dlg_ctrl_id(plat::get_focus()), kX);
}

// The Opener's command handler calls dialog_box from inside the Space key's handling. The hook
// sends Escape into the nested edit, the nested procedure turns the cancel command into
// end_dialog(h, 9), and that 9 must come back through dialog_box into modal_result.
TEST_F(KeyboardTest, KeysReachAModalDialogOpenedWhileAKeyIsHandled) {
  plat::register_dialog(
      "Nested",
      {"Nested",
       0,
       0,
       80,
       40,
       plat::ds::caption | plat::ds::visible,
       {{kFirst, ControlKind::edit, "", 2, 2, 50, 12, cs::tab_stop},
        {plat::id::cancel, ControlKind::push_button, "Cancel", 2, 20, 40, 14, cs::tab_stop}}});
  plat::LResult modal_result = 0;
  auto modal_proc = [](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
    if (m == msg::command && plat::loword(w) == plat::id::cancel)
      plat::end_dialog(h, 9);
    return m == msg::init_dialog;
  };
  plat::register_dialog(
      "Opener", {"Opener",
                 0,
                 0,
                 80,
                 40,
                 plat::ds::caption | plat::ds::visible,
                 {{kAction, ControlKind::push_button, "Open", 2, 2, 40, 14, cs::tab_stop}}});
  plat::Hwnd d = plat::create_dialog(
      "Opener", 0, [&](plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == msg::command && plat::loword(w) == kAction)
          modal_result = plat::dialog_box("Nested", h, modal_proc);
        return m == msg::init_dialog;
      });
  made.push_back(d);
  settle();
  plat::test::set_modal_dialog_hook([&](plat::Hwnd modal, const std::string&) {
    QTest::keyClick(input_of(plat::get_dlg_item(modal, kFirst)), Qt::Key_Escape);
  });
  press(plat::get_dlg_item(d, kAction), Qt::Key_Space);  // the button's own key
  EXPECT_EQ(modal_result, 9);
}

TEST_F(KeyboardTest, AltF4AndTheCloseBoxSendTheSystemClose) {
  plat::Hwnd d = open();
  press(plat::get_dlg_item(d, kFirst), Qt::Key_F4, Qt::AltModifier);
  ASSERT_TRUE(plat::is_window(d));  // the dialog's own default turns close into Cancel
  widget_of(d)->close();
  settle();
  // Alt+F4 and the close box each produce sys_command followed by close, and each ends as one
  // Cancel click.
  auto sys = log.only({msg::sys_command, msg::close});
  EXPECT_EQ(sys,
            (std::vector<plat::Msg>{msg::sys_command, msg::close, msg::sys_command, msg::close}));
  EXPECT_EQ(log.commands(),
            (std::vector<std::pair<int, int>>{{plat::id::cancel, plat::notify::clicked},
                                              {plat::id::cancel, plat::notify::clicked}}));
}

TEST_F(KeyboardTest, DialogWithoutSystemMenuCannotBeClosedBySystemKeys) {
  plat::register_dialog("NoSys", {"",
                                  0,
                                  0,
                                  80,
                                  40,
                                  plat::ds::modal_frame | plat::ds::visible,
                                  {{kFirst, ControlKind::edit, "", 2, 2, 50, 12, cs::tab_stop}}});
  plat::Hwnd d = plat::create_dialog("NoSys", 0, logging_proc(log));
  made.push_back(d);
  settle();
  log.clear();
  // Without sys_menu, neither Alt+F4 nor the close request may reach the procedure as sys_command
  // or close, and the dialog stays open.
  press(plat::get_dlg_item(d, kFirst), Qt::Key_F4, Qt::AltModifier);
  widget_of(d)->close();
  settle();
  EXPECT_TRUE(log.only({msg::sys_command, msg::close}).empty());
  EXPECT_TRUE(plat::is_window(d));
}

TEST_F(KeyboardTest, AcceleratorTableTurnsKeysIntoCommandsBeforeTheDialogSeesThem) {
  plat::Hwnd d = open();
  // F1 maps to 400 and Ctrl+X to 430; the page_down entry is never pressed here.
  plat::register_accelerators("TestAcc", {{plat::vk::f1, plat::accel_mod::none, 400},
                                          {plat::vk::page_down, plat::accel_mod::none, 420},
                                          {'X', plat::accel_mod::control, 430}});
  plat::Haccel acc = plat::load_accelerators("TestAcc");
  ASSERT_NE(acc, 0u);
  QTest::keyClick(input_of(plat::get_dlg_item(d, kFirst)), Qt::Key_F1);
  QTest::keyClick(input_of(plat::get_dlg_item(d, kFirst)), Qt::Key_X, Qt::ControlModifier);
  // A plain X has no entry, so it reaches the edit as typed text, giving "x" and an edit_change.
  QTest::keyClick(input_of(plat::get_dlg_item(d, kFirst)), Qt::Key_X);
  // The table is applied as this pump runs for d. Keys that match become accelerator commands in
  // key order, and the rest go on to the dialog.
  plat::test::pump(d, acc);
  EXPECT_EQ(log.commands(),
            (std::vector<std::pair<int, int>>{{400, plat::notify::accelerator},
                                              {430, plat::notify::accelerator},
                                              {kFirst, plat::notify::edit_change}}));
  EXPECT_EQ(plat::get_dlg_item_text(d, kFirst), "x");
  // An unregistered name loads as 0, the same value the ASSERT_NE above rules out for a valid
  // table.
  EXPECT_EQ(plat::load_accelerators("Unknown"), 0u);
  plat::destroy_accelerators(acc);
}

}  // namespace
