// Hooks for tests: answer message boxes and drive modal dialogs without a
// person, read the text drawn into a window, and grab a window's image.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

class QImage;

namespace plat::test {

struct MessageBoxCall {
  Hwnd owner = 0;
  std::string text;
  std::string caption;
  std::uint32_t flags = 0;
};
// While a hook is set, message_box shows nothing: it records the call, calls
// the hook and returns the hook's answer. Pass nullptr to remove it.
void set_message_box_hook(std::function<int(const MessageBoxCall&)> hook);
// Every message box shown (or hooked) since the last clear.
const std::vector<MessageBoxCall>& message_box_calls();
void clear_message_box_calls();

// Called once each modal dialog is initialised and shown, with its handle and
// template name. The hook may send messages to it and end it; when it does
// not end it, the modal loop runs as usual. Pass nullptr to remove it.
void set_modal_dialog_hook(std::function<void(Hwnd dialog, const std::string& name)> hook);

// A piece of text drawn into a window's client area.
struct TextRun {
  std::string text;  // Windows-1252
  int x = 0;
  int y = 0;
  Color color = 0;
  Rect bounds;
};
// The runs visible in the client area: those drawn since the area under
// them was last erased or filled, moved along by scrolling, top to bottom.
std::vector<TextRun> text_runs(Hwnd h);
// The runs joined into lines (runs on the same y, by x, separated by blanks
// where the gap is wide), one string per line.
std::vector<std::string> screen_lines(Hwnd h);

// The window as it looks now (menu bar and controls included). A null image
// for an unknown handle.
QImage grab(Hwnd h);
// Saves grab(h) as PNG; false when it cannot.
bool save_screenshot(Hwnd h, const std::string& path);

// The controls of a dialog, in the order of its template (labels and frames,
// which have no id of their own, included).
std::vector<Hwnd> dialog_controls(Hwnd dialog);

// Runs every queued message as a plain loop would (accelerator table of
// `accel_window` first when given, then the dialog keyboard of each open
// dialog, then translate and dispatch) until the queue is empty. Returns
// false when a quit message was taken.
bool pump(Hwnd accel_window = 0, Haccel accel = 0);

}  // namespace plat::test
