// Dialogs built from templates (data, registered by name), their loops, the
// keyboard interface of dialogs and dialog units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

enum class ControlKind {
  edit,          // single-line entry field (multi-line with cs::multi_line)
  static_text,   // a label; left-aligned text wraps, cs::align_center / align_right
  push_button,   // cs::default_button makes it the one Enter presses
  check_box,     // the program sets its mark itself (cs::auto_check toggles on click)
  radio_button,  // the program sets its mark itself (cs::auto_check toggles on click)
  group_box,     // a frame with a caption
  list_box,      // cs::sorted keeps entries in text order
  combo_box,     // drop-down with an edit part (cs::drop_list: no edit part)
};

// Control style bits.
namespace cs {
inline constexpr std::uint32_t tab_stop = 0x0001;  // Tab stops here
inline constexpr std::uint32_t group = 0x0002;     // first control of a group
inline constexpr std::uint32_t disabled = 0x0004;
inline constexpr std::uint32_t hidden = 0x0008;
inline constexpr std::uint32_t default_button = 0x0010;
inline constexpr std::uint32_t align_right = 0x0020;   // edit and static
inline constexpr std::uint32_t align_center = 0x0040;  // edit and static
inline constexpr std::uint32_t sorted = 0x0080;        // list box and combo box
inline constexpr std::uint32_t read_only = 0x0100;     // edit
inline constexpr std::uint32_t multi_line = 0x0200;    // edit
inline constexpr std::uint32_t drop_list = 0x0400;     // combo box without edit part
inline constexpr std::uint32_t auto_check = 0x0800;    // check/radio toggles itself on click
inline constexpr std::uint32_t border = 0x1000;        // edit frame (edits get one by default)
inline constexpr std::uint32_t vscroll = 0x2000;       // list box / multi-line edit scroll bar
inline constexpr std::uint32_t no_border = 0x4000;     // edit without a frame
}  // namespace cs

// Dialog style bits.
namespace ds {
inline constexpr std::uint32_t caption = 0x0001;      // a title bar with the caption
inline constexpr std::uint32_t sys_menu = 0x0002;     // a system menu (Alt+Space), close box
inline constexpr std::uint32_t sizing = 0x0004;       // the user may resize it
inline constexpr std::uint32_t modal_frame = 0x0008;  // a plain dialog frame, no caption
inline constexpr std::uint32_t visible = 0x0010;      // shown when created
}  // namespace ds

// One control. Position and size are in dialog units (see dialog_units_to_pixels).
struct ControlTemplate {
  int id = -1;  // -1 for labels and frames nobody addresses
  ControlKind kind = ControlKind::static_text;
  std::string text;  // caption or initial text, Windows-1252, '&' marks the mnemonic
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
};

// One dialog. The position is relative to the owner's client area (the
// screen when there is no owner), in dialog units like the size.
struct DialogTemplate {
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = ds::caption | ds::sys_menu | ds::visible;
  std::vector<ControlTemplate> controls;  // in tab order
};

// Registers (or replaces) a template under a name; names compare without case.
void register_dialog(std::string_view name, DialogTemplate tmpl);
// The registered template, or nullptr.
const DialogTemplate* find_dialog(std::string_view name);

// Creates a modeless dialog: controls, then msg::init_dialog to proc, then
// it is shown when the template says ds::visible. Returns 0 for an unknown
// name.
Hwnd create_dialog(std::string_view name, Hwnd owner, DlgProc proc, LParam init_param = 0);

// Runs a modal dialog: the owner is disabled, a loop serves messages until
// end_dialog, then the owner is enabled again. Returns the end_dialog value,
// or -1 when the name is unknown.
LResult dialog_box(std::string_view name, Hwnd owner, DlgProc proc, LParam init_param = 0);

// Ends a modal dialog with a result (destroys it once its loop returns); on a
// modeless dialog it just hides it. False when h is not a dialog.
bool end_dialog(Hwnd dialog, LResult result);

// Handles the dialog keyboard for a queued message aimed at the dialog or one
// of its controls: Tab / Shift+Tab, Enter (default push button, or the
// focused push button), Escape (command id::cancel), Alt+letter mnemonics.
// Returns true when the message belonged to the dialog and was handled or
// dispatched; false means the caller goes on with it.
bool is_dialog_message(Hwnd dialog, const Message& m);

// Default handling for dialogs (used when the dialog procedure returns 0):
// close sends command id::cancel; the rest as def_window_proc.
LResult def_dlg_proc(Hwnd dialog, Msg m, WParam w, LParam l);

// Dialog units: a horizontal unit is a quarter of the average character width
// of the dialog font, a vertical unit an eighth of its character height;
// pixels are rounded to the nearest.
Size dialog_base_units();
Rect dialog_units_to_pixels(const Rect& du);

// The dialog's control with this id, or 0.
Hwnd get_dlg_item(Hwnd dialog, int id);

}  // namespace plat
