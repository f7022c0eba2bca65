// The main window: first start, title and balance line, the menus, the rule
// that account-wide commands need every window closed, one window per kind,
// and the pending-transactions dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/create_data_sets.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "shell/main_window.h"
#include "shell/main_window_impl.h"
#include "shell/startup.h"
#include "shell/windows.h"

namespace vantrel {
namespace {

// The exact message-box text expected whenever an account-wide command arrives while another
// window's slot is marked open.
constexpr char kShutDown[] = "Error: You must shut down all transactions first";

class MainWindowTest : public testing::ProgramTest {
 protected:
  // Starts the program the way a launch would, keeps the main window handle and pumps the queue so
  // start-up's messages and the first paint have run before a test reads the window. The ASSERT
  // only leaves this helper, so callers go on with a zero handle if start-up failed.
  void Start() {
    const StartResult r = StartUp(plat::Show::normal);
    main_ = r.main;
    ASSERT_NE(main_, 0u);
    Pump();
  }
  // Runs the queue as the main loop would; false once the program quit.
  void Command(int id) {
    // The command id goes in the low word with a zero notification code, which is how a menu
    // choice arrives.
    plat::post_message(main_, plat::msg::command, plat::make_long(id, 0), 0);
    Pump();
  }
  // The text lines currently drawn in the main window's client area, as recorded by the platform's
  // test layer.
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }

  // Sets the triggers mark of the default account's ControlRecord.
  void SetTriggersMark(int value) {
    // The triggers mark is kept in the tax_item field of the control record, which is read by key
    // 1 under kControlNumber. The data set is closed again so that a following Restart reads the
    // value from disk.
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    CheckRecord control;
    ASSERT_EQ(ReadRecord(h, 1, kControlNumber, control), ISAM_OK);
    control.tax_item = static_cast<std::int16_t>(value);
    ASSERT_EQ(ModifyRecord(h, control), ISAM_OK);
    CloseAfterUse(h);
  }
  // The handle is zeroed and the in-memory state cleared so that the following Start reads
  // everything back from the data files, as a new launch would.
  void Restart() {
    ShutDown(main_);
    main_ = 0;
    ResetState();
    Start();
  }
};

// With an empty data directory, start-up creates the default account and all eleven data files
// without any message box. The counter shown in brackets starts at 6001.
TEST_F(MainWindowTest, FirstStartShowsTheNewAccount) {
  Start();
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:      0.00 Next check:  100 Next OLB:    0 (6001)"}));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(Files().size(), 11u);
}

// The line's width is measured with the window's own device context, so the cases bracket the real
// text width. The equal-width case expects no line, so the client area must be strictly wider than
// the text.
TEST_F(MainWindowTest, BalanceLineOnlyWhenItFits) {
  Start();
  const plat::Hdc dc = plat::get_dc(main_);
  const plat::Size line = plat::get_text_extent(dc, FormatBalanceLine(state().account));
  plat::release_dc(main_, dc);
  const int line_width = line.cx;
  struct Case {
    const char* name;
    int client_width;
    int client_height;
    bool shown;
  } cases[] = {
      {"roomy", line_width + 40, 200, true},
      {"narrower than the line", line_width - 4, 200, false},
      {"exactly the line's width", line_width, 200, false},
  };
  const plat::Rect w = plat::get_window_rect(main_);
  const plat::Rect c = plat::get_client_rect(main_);
  for (const Case& k : cases) {
    // The frame size (window rectangle minus client rectangle) is added back so the client area
    // comes out at exactly the case's width and height.
    plat::move_window(main_, w.left, w.top, k.client_width + (w.width() - c.width()),
                      k.client_height + (w.height() - c.height()));
    plat::invalidate_rect(main_, nullptr, true);
    Pump();
    // If the move did not give the intended client width, the visibility check that follows would
    // test the wrong case, so the test stops here.
    ASSERT_EQ(plat::get_client_rect(main_).width(), k.client_width) << k.name;
    EXPECT_EQ(!Screen().empty(), k.shown) << k.name;
  }
}

// The cases trace x = (width − 300) / 2 and y = height − 16. For 640×400 that gives (170, 384),
// and 302 wide gives x = 1. At 301 wide x would be 0, and no position is returned. At 32 high y is
// 16, the line's height. At 31 high y is 15, again with no position. So the line is placed only
// where x is at least 1 and y is at least the line's height.
TEST(BalanceLinePlace, CentredAtTheBottomWhenItFits) {
  const plat::Size line{300, 16};
  struct Case {
    int width, height;
    std::optional<plat::Point> at;
  } cases[] = {
      {640, 400, plat::Point{170, 384}}, {302, 400, plat::Point{1, 384}},
      {301, 400, std::nullopt},  // x would be 0
      {200, 400, std::nullopt},          {640, 32, plat::Point{170, 16}},
      {640, 31, std::nullopt},  // only 15 pixels taller than the line
      {640, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BalanceLinePosition({0, 0, c.width, c.height}, line), c.at)
        << c.width << "x" << c.height;
  }
}

// At first start only the three automatic-transaction items are grayed. A negative menu state
// means the id is not in the menu, so that stops the loop.
TEST_F(MainWindowTest, MenusAsDesigned) {
  Start();
  const plat::Hmenu menu = plat::get_menu(main_);
  const std::map<int, bool> grayed = {
      {cmd::new_automatic, true},      {cmd::update_automatic, true},
      {cmd::automatic_triggers, true}, {cmd::new_accounts, false},
      {cmd::new_checks, false},        {cmd::deposits, false},
      {cmd::bank_balance, false},      {cmd::exit, false},
      {cmd::help_index, false},
  };
  for (const auto& [id, gray] : grayed) {
    const int state = plat::get_menu_state(menu, id);
    ASSERT_GE(state, 0) << id;
    EXPECT_EQ((state & plat::mf::grayed) != 0, gray) << id;
  }
  EXPECT_EQ(plat::get_menu_string(menu, cmd::help_index), "\bF1=Help");
  const plat::Hmenu sys = plat::get_system_menu(main_);
  EXPECT_EQ(plat::get_menu_string(sys, cmd::about), "A&bout Checkbook...");
  EXPECT_EQ(plat::get_menu_string(sys, cmd::new_features), "&New Features...");
}

// Only the slot flag is set; no deposit window exists. This shows that the guard looks at the slot
// alone. Each case must show the shut-down box once, keep the queue running and leave the main
// window alive. Inquiries shows no box.
TEST_F(MainWindowTest, AccountWideCommandsNeedEveryWindowClosed) {
  Start();
  window_slot(WindowKind::deposits).open = true;
  struct Case {
    const char* name;
    plat::Msg msg;
    plat::WParam w;
    bool shut_down_message;
  } cases[] = {
      {"close box", plat::msg::close, 0, true},
      {"system close", plat::msg::sys_command, plat::sys_cmd::close, true},
      {"Exit", plat::msg::command, cmd::exit, true},
      {"Change Working Account", plat::msg::command, cmd::change_account, true},
      {"Start New Year", plat::msg::command, cmd::start_new_year, true},
      {"Reorg", plat::msg::command, cmd::reorganise, true},
      {"Inquiries does nothing", plat::msg::command, cmd::inquiries, false},
  };
  for (const Case& c : cases) {
    // The recorded boxes are cleared for each case, so each expectation sees only the box from its
    // own message.
    plat::test::clear_message_box_calls();
    plat::post_message(main_, c.msg, c.w, 0);
    EXPECT_TRUE(Pump()) << c.name << ": the program quit";
    EXPECT_EQ(MessageBoxes(), c.shut_down_message ? std::vector<std::string>{kShutDown}
                                                  : std::vector<std::string>{})
        << c.name;
    EXPECT_TRUE(plat::is_window(main_)) << c.name;
  }
}

// New Check Master is not guarded by the open-window rule. With the deposit slot open it still
// runs without a box, and the new control record takes the balance from 12.00 to 0.
TEST_F(MainWindowTest, NewCheckMasterRunsWithAWindowOpen) {
  Start();
  window_slot(WindowKind::deposits).open = true;
  state().account.balance = 12.0;
  Command(cmd::new_checks);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(state().account.balance, 0.0);
}

// Both the close box and Exit must end the message loop when no window is open. State is reset
// before each pass, and the main window is shut down after it, so the second pass starts like a
// new launch.
TEST_F(MainWindowTest, ExitAndCloseQuitWithEveryWindowClosed) {
  for (plat::Msg m : {plat::msg::close, plat::msg::command}) {
    ResetState();
    Start();
    plat::post_message(main_, m, m == plat::msg::command ? cmd::exit : 0, 0);
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(MessageBoxes().empty());
    ShutDown(main_);
    main_ = 0;
  }
}

// The account data file ends up as 34 header bytes, one 137-byte record and the 6-byte end marker,
// 177 bytes in all. That is the default account alone, and title, data path and checks name return
// to it.
TEST_F(MainWindowTest, NewAccountMasterRetakesTheDefaultAccount) {
  Start();
  state().account.data_path = "elsewhere/";
  state().account.checks_name = "Other";
  plat::set_window_text(main_, "Vantrel - Old Name");
  Command(cmd::new_accounts);
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
  EXPECT_EQ(state().account.data_path, "");
  EXPECT_EQ(state().account.checks_name, "Checks");
  EXPECT_EQ(FileBytes("Accnt.IDT").size(), 34u + 137u + 6u);
}

// A New Account Master whose creation fails writes its error line and changes
// nothing more: the working account keeps its names and the title.
TEST_F(MainWindowTest, FailedNewAccountMasterKeepsTheWorkingAccount) {
  Start();
  state().account.working_id = "1";
  state().account.data_path = "elsewhere/";
  state().account.checks_name = "Other";
  plat::set_window_text(main_, "Vantrel - Old Name");
  // A directory where the data file would be makes the creation fail.
  std::filesystem::remove("Accnt.IDT");
  std::filesystem::create_directory("Accnt.IDT");
  // The working id is set to "1" beforehand so that the checks below can show it is not reset to
  // the default account.
  Command(cmd::new_accounts);
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Old Name");
  EXPECT_EQ(state().account.working_id, "1");
  EXPECT_EQ(state().account.data_path, "elsewhere/");
  EXPECT_EQ(state().account.checks_name, "Other");
}

// With the fixture answering Cancel, each command must stop after exactly one confirmation box
// with this text, caption and stop icon.
TEST_F(MainWindowTest, ConfirmationGuardsStartNewYearAndReorg) {
  Start();
  for (int id : {cmd::start_new_year, cmd::reorganise}) {
    plat::test::clear_message_box_calls();
    answer_ = plat::id::cancel;
    Command(id);
    ASSERT_EQ(plat::test::message_box_calls().size(), 1u);
    const auto& box = plat::test::message_box_calls()[0];
    EXPECT_EQ(box.text, "Are you REALLY SURE you want to do this?");
    EXPECT_EQ(box.caption, "Important !!");
    EXPECT_EQ(box.flags, plat::mb::ok_cancel | plat::mb::icon_stop);
  }
}

// Stand-ins for windows built elsewhere, counting how often they are made.
int created = 0;
// Each call counts itself, registers the "StandIn" template again and creates a modeless dialog
// whose procedure handles nothing and returns 0.
plat::Hwnd MakeWindow(plat::Hwnd owner) {
  ++created;
  plat::DialogTemplate t;
  t.caption = "stand-in";
  t.cx = 100;
  t.cy = 40;
  plat::register_dialog("StandIn", t);
  return plat::create_dialog(
      "StandIn", owner,
      [](plat::Hwnd, plat::Msg, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
}

TEST_F(MainWindowTest, OneWindowPerKind) {
  Start();
  created = 0;
  ReplaceWindowCreator(cmd::deposits, &MakeWindow);
  Command(cmd::deposits);
  const plat::Hwnd first = window_slot(WindowKind::deposits).hwnd;
  Command(cmd::deposits);
  EXPECT_EQ(created, 1);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(window_slot(WindowKind::deposits).hwnd, first);
  EXPECT_TRUE(window_slot(WindowKind::deposits).open);
  ReplaceWindowCreator(cmd::deposits, &CreateDepositWindow);
}

// While the clearing slot is open, Bank Balance neither creates its window nor marks its slot.
// Once clearing is closed, two commands create the window only once, because the second finds the
// bank balance slot already open.
TEST_F(MainWindowTest, BankBalanceWaitsForClearingAndItself) {
  Start();
  ReplaceWindowCreator(cmd::bank_balance, &MakeWindow);
  created = 0;
  window_slot(WindowKind::clearing).open = true;
  Command(cmd::bank_balance);
  EXPECT_EQ(created, 0);
  EXPECT_FALSE(window_slot(WindowKind::bank_balance).open);
  window_slot(WindowKind::clearing).open = false;
  Command(cmd::bank_balance);
  Command(cmd::bank_balance);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(window_slot(WindowKind::bank_balance).open);
  ReplaceWindowCreator(cmd::bank_balance, &CreateBalanceWindow);
}

// The first command sets the mark: one note box and a checked menu item. The second clears it
// without a further box (the count stays at 1) and unchecks the item. Reading the control record
// afterwards shows that clearing reaches the file as tax_item 0.
TEST_F(MainWindowTest, AutomaticTriggersCommandSwitchesTheMark) {
  Start();
  Command(cmd::automatic_triggers);
  EXPECT_EQ(MessageBoxes(),
            (std::vector<std::string>{"Note: Automatic trigger processing is now active for this "
                                      "account !!!"}));
  EXPECT_TRUE(plat::get_menu_state(plat::get_menu(main_), cmd::automatic_triggers) &
              plat::mf::checked);
  Command(cmd::automatic_triggers);
  EXPECT_EQ(MessageBoxes().size(), 1u);
  EXPECT_FALSE(plat::get_menu_state(plat::get_menu(main_), cmd::automatic_triggers) &
               plat::mf::checked);
  StoreHandle h{};
  CheckRecord control;
  ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
  ASSERT_EQ(ReadRecord(h, 1, kControlNumber, control), ISAM_OK);
  CloseAfterUse(h);
  EXPECT_EQ(control.tax_item, 0);
}

// Each pass restarts with the mark set and ends the dialog with a different button. The hook runs
// while the modal dialog is shown. Its list starts empty, and Process and Process All leave the
// dialog open. Afterwards the menu stays checked and only the balance line is drawn. With the mark
// at 0 no dialog may appear; the hook still ends any dialog it gets so the test cannot block.
TEST_F(MainWindowTest, PendingDialogOnlyWithTheTriggersMark) {
  Start();
  SetTriggersMark(1);
  struct Case {
    int button;
    bool ends;
  };
  for (const int ending : {pending_dlg::kStop, pending_dlg::kCancel}) {
    std::vector<std::string> shown;
    plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string& name) {
      shown.push_back(name);
      EXPECT_EQ(plat::list_get_count(plat::get_dlg_item(d, pending_dlg::kList)), 0);
      for (int idle : {pending_dlg::kProcess, pending_dlg::kProcessAll}) {
        plat::send_message(d, plat::msg::command, plat::make_long(idle, 0), 0);
        EXPECT_TRUE(plat::is_window(d)) << idle;
      }
      plat::send_message(d, plat::msg::command, plat::make_long(ending, 0), 0);
    });
    Restart();
    EXPECT_EQ(shown, std::vector<std::string>{"AutoProcDlg"});
    EXPECT_TRUE(plat::get_menu_state(plat::get_menu(main_), cmd::automatic_triggers) &
                plat::mf::checked);
    EXPECT_EQ(Screen().size(), 1u);
  }
  SetTriggersMark(0);
  std::vector<std::string> shown;
  plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string& name) {
    shown.push_back(name);
    plat::end_dialog(d, 0);
  });
  Restart();
  EXPECT_TRUE(shown.empty());
}

// The hook reads the four text fields of the About box and presses OK to end it. Each field must
// be non-empty and at most 20 characters, and the version field must match VANTREL_VERSION. The
// help search path points at the source resources, so New Features and Help Index can open
// vantrel.hlp at their keys.
TEST_F(MainWindowTest, AboutBoxAndHelp) {
  Start();
  std::map<int, std::string> texts;
  plat::test::set_modal_dialog_hook([&](plat::Hwnd d, const std::string& name) {
    EXPECT_EQ(name, "AboutBox");
    for (int id :
         {about_dlg::kVersion, about_dlg::kAuthor, about_dlg::kContact, about_dlg::kReleaseDate}) {
      texts[id] = plat::get_dlg_item_text(d, id);
    }
    plat::send_message(d, plat::msg::command, plat::make_long(plat::id::ok, 0), 0);
  });
  plat::post_message(main_, plat::msg::sys_command, cmd::about, 0);
  Pump();
  EXPECT_EQ(texts[about_dlg::kVersion], VANTREL_VERSION);
  for (const auto& [id, text] : texts) {
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_LE(text.size(), 20u) << id;
  }

  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  plat::post_message(main_, plat::msg::sys_command, cmd::new_features, 0);
  Pump();
  EXPECT_EQ(plat::help_state().key, "WHATS NEW");
  Command(cmd::help_index);
  EXPECT_EQ(plat::help_state().key, "INDEX");
}

// Help is closed first so that the open state seen afterwards can only come from F1 being handled
// through the posted key message.
TEST_F(MainWindowTest, F1ReachesTheHelpIndexThroughTheLoop) {
  Start();
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  plat::help_quit(main_, "vantrel.hlp");
  plat::post_message(main_, plat::msg::key_down, plat::vk::f1, 0);
  Pump();
  EXPECT_TRUE(plat::help_state().open);
  EXPECT_EQ(plat::help_state().key, "INDEX");
}

// Each key below must open a topic in the help file and leave that key as the current one.
TEST_F(MainWindowTest, HelpFileHasATopicForEveryKey) {
  Start();
  plat::set_help_search_path({VANTREL_SOURCE_RESOURCES});
  for (const char* key :
       {"WHATS NEW", "ACCOUNTS", "CATEGORIES", "PAYEES", "AUTOMATIC", "DEPOSITS", "WITHDRAWALS",
        "CORRECTIONS", "VOIDS", "CLEARING", "BALANCING", "INQUIRIES"}) {
    EXPECT_TRUE(plat::help_key(main_, "vantrel.hlp", key)) << key;
    EXPECT_EQ(plat::help_state().key, key);
  }
}

// The whole help file is read into one string. A balance line formatted from sample values must
// appear verbatim inside a pre block, so the help's example stays in step with FormatBalanceLine.
TEST(HelpFileText, ShowsTheBalanceLineAsTheProgramDrawsIt) {
  std::ifstream in(std::string(VANTREL_SOURCE_RESOURCES) + "/vantrel.hlp");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WorkingAccount wa;
  wa.balance = 1234.56;
  wa.next_check = 104;
  wa.next_olb = 12;
  wa.item_counter = 17;
  EXPECT_NE(text.find("<pre>" + FormatBalanceLine(wa) + "</pre>"), std::string::npos);
  // The help is read on the desktop: it sends nobody to the sources.
  EXPECT_EQ(text.find("README"), std::string::npos);
}

// Only text runs at x = 10 are kept, which separates the progress lines from the balance line. The
// lines are drawn at y 25 and 45. After a forced repaint only the balance line is left, so these
// direct progress lines do not survive a repaint.
TEST_F(MainWindowTest, ProgressLinesAreDrawnIntoTheWindowUntilItRepaints) {
  Start();
  state().account.data_path = "no/such/dir/";
  EXPECT_FALSE(CreateAutomaticDataSet(WindowProgress(main_)));
  std::vector<std::pair<int, std::string>> runs;
  for (const auto& run : plat::test::text_runs(main_)) {
    if (run.x == 10)
      runs.emplace_back(run.y, run.text);
  }
  EXPECT_EQ(runs,
            (std::vector<std::pair<int, std::string>>{{25, "Creating new automatic data set..."},
                                                      {45, "OS error on data create"}}));
  plat::invalidate_rect(main_, nullptr, true);
  Pump();
  EXPECT_EQ(Screen().size(), 1u);
}

TEST_F(MainWindowTest, CommandLinesStayUntilTheUsersNextAction) {
  // Each creation and maintenance command's lines survive the repaint that
  // follows the command, and any later repaint, until the next command or key.
  Start();
  // Each case lists the lines expected above the balance line after its command has run.
  const struct {
    int command;
    std::vector<std::string> lines;  // above the balance line
  } cases[] = {
      {cmd::new_categories, {"Creating new category data set...", "Loading default categories..."}},
      {cmd::new_payees, {"Creating new payee data set..."}},
      {cmd::new_automatic, {"Creating new automatic data set..."}},
      {cmd::new_checks,
       {"Creating new checks data set...", "Building control record...",
        "Control record was successfully created"}},
      {cmd::new_accounts,
       {"Creating new account data set...", "Building default record...",
        "Default account was successfully created"}},
      {cmd::rebuild_payees,
       {"Zeroing balances...", "Rebuilding balances...",
        "Payee balances sucessfully recalculated..."}},
      {cmd::start_new_year,
       {"Rebuilding Check Data, Please wait...", "Reorganization completed..."}},
      {cmd::reorganise, {"Rebuilding Check Data, Please wait...", "Reorganization completed..."}},
  };
  for (const auto& c : cases) {
    Command(c.command);
    std::vector<std::string> shown = Screen();
    ASSERT_FALSE(shown.empty()) << c.command;
    const std::string balance = shown.back();
    // rfind with position 0 can only match at the start, so this checks that the last line begins
    // with "Balance:".
    EXPECT_EQ(balance.rfind("Balance:", 0), 0u) << c.command;
    shown.pop_back();
    EXPECT_EQ(shown, c.lines) << c.command;
    plat::invalidate_rect(main_, nullptr, true);
    Pump();
    // After a forced repaint the same number of lines must still be drawn: the command's lines
    // plus the balance line.
    EXPECT_EQ(Screen().size(), shown.size() + 1) << c.command;
  }
  // A key press counts as the user's next action and clears the lines. New Automatic then brings
  // back its one line, and opening the categories window clears it again.
  plat::post_message(main_, plat::msg::key_down, 'A', 0);
  Pump();
  EXPECT_EQ(Screen().size(), 1u);
  Command(cmd::new_automatic);
  EXPECT_EQ(Screen().size(), 2u);
  Command(cmd::update_categories);  // opening a window is a next action too
  EXPECT_EQ(Screen().size(), 1u);
}

TEST_F(MainWindowTest, BalanceLineSkipsCounterNumbersThatTypedChecksHold) {
  // Typed checks hold 6001 and 6002 while the counter stands at 1: the
  // balance line shows 6003, the number the next counter-numbered item gets.
  Start();
  // The program is shut down before the test writes to its checks data set, and restarted
  // afterwards so start-up reads the typed checks.
  ShutDown(main_);
  main_ = 0;
  StoreHandle h{};
  ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
  for (int number : {6001, 6002}) {
    CheckRecord check;
    check.number = FormatItemNumber(number);
    check.payee = ".Misc";
    check.payee_key = FormatPayeeKey(".Misc", number);
    check.item_no = static_cast<std::int16_t>(number);
    check.amount = 1.0;
    ASSERT_EQ(StoreRecord(h, check), ISAM_OK);
  }
  CloseAfterUse(h);
  ResetState();
  Start();
  EXPECT_EQ(
      Screen(),
      (std::vector<std::string>{"Balance:      0.00 Next check:  100 Next OLB:    0 (6003)"}));
}

// The checks data file is cut to 20 bytes, shorter than the 34-byte header. Start-up must leave
// those bytes as they are, show one box naming the file and still open the main window.
TEST_F(MainWindowTest, DamagedChecksAtStartUpAreLeftAlone) {
  Start();
  ShutDown(main_);
  main_ = 0;
  std::filesystem::resize_file("Checks.IDT", 20);
  const std::string before = FileBytes("Checks.IDT");
  ResetState();
  Start();
  EXPECT_EQ(FileBytes("Checks.IDT"), before);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("Checks.IDT"), std::string::npos);
  EXPECT_EQ(plat::get_window_text(main_), "Vantrel - Checking Account");
}

// StartUp is called directly because Start would assert a non-zero window. A 3-byte account file
// must end the program with a non-zero exit code, leave the file unchanged and show one box naming
// it.
TEST_F(MainWindowTest, DamagedAccountsEndTheProgram) {
  Start();
  ShutDown(main_);
  main_ = 0;
  std::filesystem::resize_file("Accnt.IDT", 3);
  ResetState();
  const StartResult r = StartUp(plat::Show::normal);
  EXPECT_EQ(r.main, 0u);
  EXPECT_NE(r.exit_code, 0);
  EXPECT_EQ(FileBytes("Accnt.IDT").size(), 3u);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("Accnt.IDT"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
