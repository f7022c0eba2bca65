// Application set-up, window classes, top-level windows, the message queue
// and the program's loops.
#pragma once

#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/types.h"

namespace plat {

// Creates the QApplication when none exists yet (a test may make its own) and
// installs the layer's keyboard routing. Safe to call more than once.
void initialize(int& argc, char** argv);

// ---- Window classes --------------------------------------------------------

// Window style bits for create_window.
namespace ws {
inline constexpr std::uint32_t overlapped = 0x0001;  // caption, system menu, sizing border
inline constexpr std::uint32_t vscroll = 0x0002;     // a vertical scroll bar at the client's right
inline constexpr std::uint32_t visible = 0x0004;     // shown at once
inline constexpr std::uint32_t popup = 0x0008;       // a window without the overlapped decorations
inline constexpr std::uint32_t overlapped_window = overlapped;
}  // namespace ws

inline constexpr int use_default = -0x8000;  // position or size chosen by the layer

struct WindowClass {
  std::string name;
  WndProc proc;
  Hbrush background = 0;  // 0 = the system window colour
  std::string icon_path;  // a file or Qt resource path; empty = none
  std::string menu_name;  // a registered menu given to each new window; empty = none
};

// Registers a class by name; false when the name is empty, the proc missing
// or the name taken.
bool register_class(const WindowClass& cls);

// Creates a top-level window of a registered class (sends msg::create, then
// msg::size and msg::move). Returns 0 when the class is unknown or the
// procedure answers create with -1. Size use_default gives 640 x 480 pixels
// of window. The menu overrides the class's menu when nonzero.
Hwnd create_window(std::string_view class_name, std::string_view title, std::uint32_t style, int x,
                   int y, int width, int height, Hwnd owner = 0, Hmenu menu = 0);

// Destroys a window, its dialog controls and its owned windows (each gets
// msg::destroy first). False when h is not a window.
bool destroy_window(Hwnd h);

bool is_window(Hwnd h);
bool is_window_visible(Hwnd h);

// Shows, hides, minimises or maximises; returns whether it was visible.
// Showing sends msg::show_window, then activation when it becomes active.
bool show_window(Hwnd h, Show how);
// Sends msg::paint now when the window has an invalid area.
void update_window(Hwnd h);

// Title of a top-level window or text of a control (Windows-1252 bytes).
bool set_window_text(Hwnd h, std::string_view text);
// At most max_chars characters (max_chars < 0: all).
std::string get_window_text(Hwnd h, int max_chars = -1);

// Moves and sizes a window (pixels); for a top-level window the rectangle is
// the window without the desktop's frame, for a control relative to its dialog.
bool move_window(Hwnd h, int x, int y, int width, int height, bool repaint = true);
Rect get_window_rect(Hwnd h);
// The client area: (0, 0, width, height), below the menu bar and left of the
// scroll bar.
Rect get_client_rect(Hwnd h);

// Marks (part of) the client area invalid; rect nullptr = all. erase makes
// the next begin_paint fill it with the class background first.
void invalidate_rect(Hwnd h, const Rect* rect, bool erase);
void validate_rect(Hwnd h, const Rect* rect);

// Keyboard focus: returns the previous focus window.
Hwnd set_focus(Hwnd h);
Hwnd get_focus();

// Enables or disables a window or control; returns true when it was disabled.
bool enable_window(Hwnd h, bool enable);
bool is_window_enabled(Hwnd h);

// Raises a top-level window (or a control's window) and activates it.
bool bring_window_to_top(Hwnd h);
// The top-level window that follows h in the layer's z-order (most recently
// activated first); 0 when h is the last.
Hwnd get_next_window(Hwnd h);
// The active top-level window, 0 when none.
Hwnd get_active_window();
Hwnd set_active_window(Hwnd h);

// The dialog of a control, or the owner of a top-level window.
Hwnd get_parent(Hwnd h);
// The id of a control (0 for other windows).
int get_dlg_ctrl_id(Hwnd h);

// Replaces a window's procedure and returns the previous one; the program
// keeps it to put it back, or to pass messages on.
WndProc set_window_proc(Hwnd h, WndProc proc);
WndProc get_window_proc(Hwnd h);

// The default handling of a message: close destroys the window, the system
// close command sends close, paint validates, set/get text use the title,
// minimise/maximise/restore/move/size act on the window.
LResult def_window_proc(Hwnd h, Msg m, WParam w, LParam l);

// ---- Vertical scroll bar (windows created with ws::vscroll) -----------------

void set_scroll_range(Hwnd h, int min, int max, bool redraw);
// Returns the previous position; the position is clamped to the range.
int set_scroll_pos(Hwnd h, int pos, bool redraw);
int get_scroll_pos(Hwnd h);

// ---- Message queue ----------------------------------------------------------

// Appends a message; false when h is neither 0 nor a window.
bool post_message(Hwnd h, Msg m, WParam w, LParam l);
// Calls the window's procedure (or dialog handling) now and returns its result.
LResult send_message(Hwnd h, Msg m, WParam w, LParam l);
// Posts msg::quit with the exit code.
void post_quit_message(int exit_code);

// Takes the next message, waiting and pumping Qt events until there is one.
// Paint messages are made when nothing else is queued. Returns false for
// msg::quit (its exit code in out.wparam).
bool get_message(Message& out);
// Like get_message without waiting; false when nothing is there. remove
// false leaves the message in the queue.
bool peek_message(Message& out, bool remove = true);
// Posts msg::key_char after a key_down that produces a character.
bool translate_message(const Message& m);
// Hands a message to its window's procedure; returns the result.
LResult dispatch_message(const Message& m);

// ---- Cursors ---------------------------------------------------------------

enum class Cursor { arrow, wait };
// Sets the application-wide cursor; returns the previous one.
Cursor set_cursor(Cursor c);

// ---- System metrics --------------------------------------------------------

enum class Metric { menu_height, screen_width, screen_height, scroll_bar_width, caption_height };
int get_system_metric(Metric m);

}  // namespace plat
