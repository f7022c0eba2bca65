// Saves pictures of the frame's windows into <build>/screenshots for a person
// to look at: the main window, the About box, the pending-transactions
// dialog and the help window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <filesystem>

#include "app_fixture.h"
#include "core/state.h"
#include "masters/pending_dialog.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/install_paths.h"
#include "shell/startup.h"

namespace vantrel {
namespace {

// Each picture goes to SCREENSHOT_DIR as NAME.png. SaveModal must be called before the action that
// opens a dialog, because the hook it installs is what captures that dialog and closes it.
class FrameScreenshotTest : public testing::DataDirTest {
 protected:
  std::string Path(const char* name) {
    // The directory is created on every call, so the first save finds it in place; an existing
    // directory is left as it is.
    std::filesystem::create_directories(SCREENSHOT_DIR);
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
  }
  void SaveModal(const char* name) {
    // The hook saves the dialog and ends it with result 1, so the dialog's modal loop returns and
    // the test goes on. name is a string literal, so capturing the pointer keeps it valid.
    plat::test::set_modal_dialog_hook([this, name](plat::Hwnd d, const std::string&) {
      EXPECT_TRUE(plat::test::save_screenshot(d, Path(name)));
      plat::end_dialog(d, 1);
    });
  }
};

TEST_F(FrameScreenshotTest, FrameWindows) {
  const StartResult r = StartUp(plat::Show::normal);
  ASSERT_NE(r.main, 0u);
  plat::test::pump(r.main, state().main_accel);
  EXPECT_TRUE(plat::test::save_screenshot(r.main, Path("main_window")));

  SaveModal("about_box");
  // The About box opens only when the pump dispatches this posted system command, and that is when
  // the hook fires.
  plat::post_message(r.main, plat::msg::sys_command, cmd::about, 0);
  plat::test::pump(r.main, state().main_accel);

  SaveModal("pending_transactions");
  // The hook set just above catches the dialog this call opens.
  RunPendingDialog(r.main);

  plat::set_help_search_path(ResourceDirs());
  ASSERT_TRUE(plat::help_key(r.main, "vantrel.hlp", "DEPOSITS"));
  plat::test::pump();
  bool saved = false;
  // The help window is found among the top-level widgets by its visible title and grabbed through
  // Qt. saved stays false if no such window is shown.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == "Vantrel Help - Deposits")
      saved = w->grab().save(QString::fromStdString(Path("help_window")));
  }
  EXPECT_TRUE(saved);
  // Help is closed before ShutDown.
  plat::help_quit(r.main, "vantrel.hlp");
  ShutDown(r.main);
}

}  // namespace
}  // namespace vantrel
