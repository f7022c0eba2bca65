// The conventions every modeless dialog of the program follows, in one piece.
//
// A dialog keeps one DialogFrame (for example a static in its .cpp) built
// from its DialogConvention, and hands it its messages with the window's own
// hooks:
//
//   plat::LResult DEPOSITWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
//     return frame.Dispatch(d, m, w, l, {&Init, &Command});
//   }
//
// A dialog with more to do than init_dialog and its commands calls Handle()
// first and goes on with its own switch where it returns false.
//
// Handle() takes care of: WM_INITDIALOG's shared part (open the data sets,
// clear the status line, attach "SubHelpMenu" with the window grown by one
// menu bar) before returning false so the dialog prepares its own fields;
// the status line's colours; command 410 (help on the dialog's key); the
// focus step on move, size, activation and show; the close path (control
// record write-back, close the data sets, destroy, clear the open flag); and
// on destroy raising another window and clearing the handle. Command 2
// (Cancel) is left to the dialog, which abandons its entry and calls
// ShowCancelText().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialog_utils.h"
#include "core/state.h"
#include "core/store_io.h"
#include "platform/dialog.h"
#include "platform/types.h"
#include "resources/resources.h"

namespace vantrel {

inline constexpr int kStatusLineId = 999;

// The data sets a dialog opens when it is created and closes when it closes.
namespace data_set {
inline constexpr unsigned accounts = 1;
inline constexpr unsigned checks = 2;
inline constexpr unsigned categories = 4;
inline constexpr unsigned payees = 8;
inline constexpr unsigned automatic = 16;
}  // namespace data_set

// What a dialog writes into the ControlRecord when it closes.
enum class ControlWriteBack { none, balance_and_counter, all_counters };

// A control drawn in a colour of its own (the status line is one).
struct ColouredControl {
  int id;
  plat::Color text;
};

struct DialogConvention {
  WindowKind kind;
  const char* help_key;     // "DEPOSITS"
  const char* cancel_text;  // "Deposit Cancelled"; nullptr when the dialog has none
  unsigned data_sets = 0;   // data_set:: bits
  ControlWriteBack write_back = ControlWriteBack::none;
  // Controls coloured on the window colour; the status line in red for every
  // dialog but the bank balance, which gives none.
  std::vector<ColouredControl> coloured = {{kStatusLineId, plat::rgb(255, 0, 0)}};
  // The dialog's refresh-and-focus step, run on move, size, activation and
  // show; empty for dialogs that have none.
  std::function<void(plat::Hwnd dialog)> focus_step = {};
};

// What a window's dialog procedure adds to the frame's shared messages.
struct DialogHooks {
  // Prepares the window's own fields once the frame has done its part of
  // init_dialog.
  void (*init)(plat::Hwnd dialog);
  // Runs a command with its id and notification code; its answer is the
  // procedure's (0 lets the default dialog handling see the command).
  plat::LResult (*command)(plat::Hwnd dialog, int id, int code);
  // The answer to init_dialog: 1 gives the focus to the first tab stop, 0
  // says `init` set the focus itself.
  plat::LResult init_answer = 1;
  // A command whose click is posted once `init` ran, so the window opens
  // ready for it; 0 for none.
  int first_click = 0;
};

class DialogFrame {
 public:
  explicit DialogFrame(DialogConvention convention);

  // Handles the shared messages; true when the message is fully handled and
  // `result` is the dialog procedure's answer. For init_dialog it does the
  // shared part and returns false, so the dialog goes on with its own.
  bool Handle(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l,
              plat::LResult& result);

  // A whole dialog procedure: the shared messages through Handle(), then
  // init_dialog and the commands through `hooks`; any other message answers 0.
  plat::LResult Dispatch(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l,
                         const DialogHooks& hooks);

  // Shows a message in the status line (control 999); it stays until replaced.
  void SetStatus(std::string_view text);
  const std::string& status() const { return status_; }
  // Shows the dialog's Cancel text in the status line.
  void ShowCancelText();
  // Has the main window repaint its balance line (after every change of the
  // balance or the counters).
  static void RefreshBalanceLine();

  const DialogConvention& convention() const { return convention_; }
  plat::Hwnd hwnd() const { return hwnd_; }

 private:
  void Init(plat::Hwnd dialog);
  plat::LResult ColourControl(plat::WParam hdc, plat::LParam control);
  void FocusStep(plat::Hwnd dialog, plat::Msg m, plat::WParam w);
  void Close(plat::Hwnd dialog);
  void Destroyed(plat::Hwnd dialog);
  void OpenDataSets();
  void CloseDataSets();
  void WriteControlRecord();

  DialogConvention convention_;
  plat::Hwnd hwnd_ = 0;
  plat::Hbrush brush_ = 0;
  std::string status_;
  unsigned opened_ = 0;  // data sets this dialog holds open
};

}  // namespace vantrel
