/*
 * Gives each test a fresh, empty data directory under the system temporary directory as its
 * working directory, with program state reset, the current date fixed at 03/07/91, and message
 * boxes logged and answered with answer_. TearDown closes each data set handle still open, returns
 * to the earlier working directory and deletes the data directory.
 */
#include "app_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/state.h"

namespace vantrel::testing {

void DataDirTest::SetUp() {
  // The process id and this per-process count keep apart the directories of concurrent runs and of
  // successive tests.
  static int counter = 0;
  previous_dir_ = std::filesystem::current_path();
  dir_ = std::filesystem::temp_directory_path() /
         ("vantrel-data-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
  ResetState();
  state().current_date = "03/07/91";
  plat::test::clear_message_box_calls();
  // The lambda reads answer_ on every call, so a test can change the answer after SetUp.
  plat::test::set_message_box_hook([this](const plat::test::MessageBoxCall&) { return answer_; });
}

void DataDirTest::TearDown() {
  plat::test::set_message_box_hook(nullptr);
  plat::test::set_modal_dialog_hook(nullptr);
  for (StoreHandle* h :
       {&state().accounts_handle, &state().checks_handle, &state().categories_handle,
        &state().payees_handle, &state().automatic_handle}) {
    // CLOSEISAM is repeated until the count reaches zero, so a handle that was opened twice is
    // still fully closed.
    while (h->open_count > 0)
      CLOSEISAM(h);
  }
  std::filesystem::current_path(previous_dir_);
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing during teardown.
  std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> DataDirTest::MessageBoxes() const {
  std::vector<std::string> out;
  for (const auto& call : plat::test::message_box_calls())
    out.push_back(call.caption + ": " + call.text);
  return out;
}

std::vector<std::string> DataDirTest::Files() const {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    out.push_back(e.path().filename().string());
  }
  // Sorted because directory_iterator gives no fixed order.
  std::sort(out.begin(), out.end());
  return out;
}

std::string DataDirTest::FileBytes(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vantrel::testing
