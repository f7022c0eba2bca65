// Message ids, notification codes and the other named constants that travel
// in messages. The values are this layer's own; use the names.
#pragma once

#include "platform/types.h"

namespace plat {

namespace msg {
inline constexpr Msg null = 0x0000;
inline constexpr Msg create = 0x0001;    // sent once, before the window is shown
inline constexpr Msg destroy = 0x0002;   // sent while the window still exists
inline constexpr Msg move = 0x0003;      // lparam: make_long(client x, client y)
inline constexpr Msg size = 0x0005;      // wparam: size_type; lparam: make_long(cx, cy)
inline constexpr Msg activate = 0x0006;  // wparam: activation (loword); lparam: other window
inline constexpr Msg set_focus = 0x0007;
inline constexpr Msg kill_focus = 0x0008;
inline constexpr Msg enable = 0x000A;    // wparam: 1 enabled, 0 disabled
inline constexpr Msg set_text = 0x000C;  // lparam: const char* (Windows-1252)
inline constexpr Msg get_text = 0x000D;  // wparam: buffer size; lparam: char*; returns length
inline constexpr Msg get_text_length = 0x000E;
inline constexpr Msg paint = 0x000F;  // generated when the queue is empty and an area is invalid
inline constexpr Msg close = 0x0010;  // default: destroy the window
inline constexpr Msg quit = 0x0012;   // wparam: exit code; get_message returns false
inline constexpr Msg erase_background = 0x0014;
inline constexpr Msg show_window = 0x0018;  // wparam: 1 shown, 0 hidden
inline constexpr Msg ctl_color = 0x0019;    // wparam: Hdc of the control; lparam: control Hwnd
inline constexpr Msg key_down = 0x0100;     // wparam: vk code; lparam: key_flag bits
inline constexpr Msg key_up = 0x0101;
inline constexpr Msg key_char = 0x0102;      // wparam: Windows-1252 character code
inline constexpr Msg sys_key_down = 0x0104;  // key_down with Alt held
inline constexpr Msg init_dialog = 0x0110;   // wparam: focus control; lparam: creation data
inline constexpr Msg command =
    0x0111;  // wparam: make_long(id, notify code); lparam: control Hwnd or 0
inline constexpr Msg sys_command = 0x0112;  // wparam: sys_cmd id or the program's own item id
inline constexpr Msg vscroll = 0x0115;      // wparam: scroll code; lparam: loword = thumb position
inline constexpr Msg user = 0x0400;         // first id free for the program's own messages

// Control messages; each also has a function in controls.h.
inline constexpr Msg edit_limit_text = 0x0500;   // wparam: max characters (0 = no limit)
inline constexpr Msg button_set_check = 0x0510;  // wparam: 1 check, 0 uncheck
inline constexpr Msg button_get_check = 0x0511;  // returns 1 or 0
inline constexpr Msg cb_reset_content = 0x0520;
inline constexpr Msg cb_add_string = 0x0521;  // lparam: const char*; returns index or -1
inline constexpr Msg cb_get_count = 0x0522;
inline constexpr Msg cb_get_cur_sel = 0x0523;  // returns index or -1
inline constexpr Msg cb_set_cur_sel = 0x0524;  // wparam: index (-1 clears); returns index or -1
inline constexpr Msg cb_get_lb_text = 0x0525;  // wparam: index; lparam: char* (large enough)
inline constexpr Msg cb_find_string =
    0x0526;                                   // wparam: start after (-1 = from top); lparam: prefix
inline constexpr Msg cb_limit_text = 0x0527;  // wparam: max characters of the edit part
inline constexpr Msg lb_reset_content = 0x0530;
inline constexpr Msg lb_add_string = 0x0531;
inline constexpr Msg lb_get_count = 0x0532;
inline constexpr Msg lb_get_cur_sel = 0x0533;
inline constexpr Msg lb_set_cur_sel = 0x0534;
inline constexpr Msg lb_get_text = 0x0535;
}  // namespace msg

// Notification codes in the high word of a command's wparam.
namespace notify {
inline constexpr std::uint16_t clicked = 0;      // push button, check box, radio button; also menus
inline constexpr std::uint16_t accelerator = 1;  // command came from an accelerator table
inline constexpr std::uint16_t edit_change = 2;  // the user altered an edit or a combo's edit part
inline constexpr std::uint16_t sel_change = 3;   // the user changed a list or combo selection
inline constexpr std::uint16_t drop_down = 4;    // a combo list is about to open (fill it now)
inline constexpr std::uint16_t dbl_click = 5;    // double click in a list box
inline constexpr std::uint16_t set_focus = 6;
inline constexpr std::uint16_t kill_focus = 7;
}  // namespace notify

// Standard command ids.
namespace id {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;  // also sent by Escape in a dialog
inline constexpr int abort = 3;
inline constexpr int retry = 4;
inline constexpr int ignore = 5;
inline constexpr int yes = 6;
inline constexpr int no = 7;
}  // namespace id

// System command ids (wparam of msg::sys_command).
namespace sys_cmd {
inline constexpr WParam size = 0xF000;
inline constexpr WParam move = 0xF010;
inline constexpr WParam minimize = 0xF020;
inline constexpr WParam maximize = 0xF030;
inline constexpr WParam close = 0xF060;  // default: sends msg::close
inline constexpr WParam restore = 0xF120;
}  // namespace sys_cmd

// Scroll codes (wparam of msg::vscroll).
namespace scroll {
inline constexpr WParam line_up = 0;
inline constexpr WParam line_down = 1;
inline constexpr WParam page_up = 2;
inline constexpr WParam page_down = 3;
inline constexpr WParam thumb_position = 4;  // lparam loword: the position dropped at
inline constexpr WParam thumb_track = 5;
inline constexpr WParam top = 6;
inline constexpr WParam bottom = 7;
inline constexpr WParam end_scroll = 8;
}  // namespace scroll

// Activation states (loword of msg::activate's wparam).
namespace activation {
inline constexpr WParam inactive = 0;
inline constexpr WParam active = 1;
inline constexpr WParam click_active = 2;
}  // namespace activation

// Size types (wparam of msg::size).
namespace size_type {
inline constexpr WParam restored = 0;
inline constexpr WParam minimized = 1;
inline constexpr WParam maximized = 2;
}  // namespace size_type

// Modifier bits in the lparam of key messages.
namespace key_flag {
inline constexpr LParam shift = 0x1;
inline constexpr LParam control = 0x2;
inline constexpr LParam alt = 0x4;
inline constexpr LParam repeat = 0x8;
}  // namespace key_flag

// Virtual key codes (wparam of key messages). Letters and digits are their
// upper-case ASCII codes, 'A'..'Z' and '0'..'9'.
namespace vk {
inline constexpr WParam back = 0x08;
inline constexpr WParam tab = 0x09;
inline constexpr WParam enter = 0x0D;
inline constexpr WParam shift = 0x10;
inline constexpr WParam control = 0x11;
inline constexpr WParam alt = 0x12;
inline constexpr WParam escape = 0x1B;
inline constexpr WParam space = 0x20;
inline constexpr WParam page_up = 0x21;
inline constexpr WParam page_down = 0x22;
inline constexpr WParam end = 0x23;
inline constexpr WParam home = 0x24;
inline constexpr WParam left = 0x25;
inline constexpr WParam up = 0x26;
inline constexpr WParam right = 0x27;
inline constexpr WParam down = 0x28;
inline constexpr WParam insert = 0x2D;
inline constexpr WParam del = 0x2E;
inline constexpr WParam f1 = 0x70;  // f1 + n - 1 is function key n, up to F12
inline constexpr WParam f12 = 0x7B;
}  // namespace vk

// Show commands for show_window.
enum class Show { hide, normal, show, minimize, maximize, restore, show_no_activate };

}  // namespace plat
