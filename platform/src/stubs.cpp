// Placeholder definitions so the program links while the layer is built.
#include <QImage>
#include <QString>

#include "platform/platform.h"

namespace plat {

// initialize ignores its arguments and creates no Qt application, so nothing here needs a running
// Qt event loop.
void initialize(int&, char**) {}
// register_class reports failure for every class, so a caller that checks the result stops before
// creating any window.
bool register_class(const WindowClass&) {
  return false;
}
// create_window returns handle 0 for every request, the same value get_focus, get_parent and the
// other lookups here return for "no window".
Hwnd create_window(std::string_view, std::string_view, std::uint32_t, int, int, int, int, Hwnd,
                   Hmenu) {
  return 0;
}
bool destroy_window(Hwnd) {
  return false;
}
// is_window answers false for any handle, 0 included, which agrees with create_window never
// handing one out.
bool is_window(Hwnd) {
  return false;
}
bool is_window_visible(Hwnd) {
  return false;
}
bool show_window(Hwnd, Show) {
  return false;
}
void update_window(Hwnd) {}
bool set_window_text(Hwnd, std::string_view) {
  return false;
}
std::string get_window_text(Hwnd, int) {
  return {};
}
bool move_window(Hwnd, int, int, int, int, bool) {
  return false;
}
Rect get_window_rect(Hwnd) {
  return {};
}
Rect get_client_rect(Hwnd) {
  return {};
}
void invalidate_rect(Hwnd, const Rect*, bool) {}
void validate_rect(Hwnd, const Rect*) {}
Hwnd set_focus(Hwnd) {
  return 0;
}
Hwnd get_focus() {
  return 0;
}
bool enable_window(Hwnd, bool) {
  return false;
}
bool is_window_enabled(Hwnd) {
  return false;
}
bool bring_window_to_top(Hwnd) {
  return false;
}
Hwnd get_next_window(Hwnd) {
  return 0;
}
Hwnd get_active_window() {
  return 0;
}
Hwnd set_active_window(Hwnd) {
  return 0;
}
Hwnd get_parent(Hwnd) {
  return 0;
}
int get_dlg_ctrl_id(Hwnd) {
  return 0;
}
// Both set_window_proc and get_window_proc return an empty WndProc, so a caller that chains to the
// previous procedure must test it before calling it.
WndProc set_window_proc(Hwnd, WndProc) {
  return {};
}
WndProc get_window_proc(Hwnd) {
  return {};
}
LResult def_window_proc(Hwnd, Msg, WParam, LParam) {
  return 0;
}
void set_scroll_range(Hwnd, int, int, bool) {}
int set_scroll_pos(Hwnd, int, bool) {
  return 0;
}
int get_scroll_pos(Hwnd) {
  return 0;
}
// post_message drops the message and returns false; nothing is queued, so peek_message and
// get_message never see it.
bool post_message(Hwnd, Msg, WParam, LParam) {
  return false;
}
LResult send_message(Hwnd, Msg, WParam, LParam) {
  return 0;
}
void post_quit_message(int) {}
// m is value-initialised and then marked as a quit message, so a loop of the form while
// (get_message(m)) ends on its first call with m.message equal to msg::quit.
bool get_message(Message& m) {
  m = {};
  m.message = msg::quit;
  return false;
}
// peek_message returns false without writing to its argument, so the caller's message keeps
// whatever it held before.
bool peek_message(Message&, bool) {
  return false;
}
bool translate_message(const Message&) {
  return false;
}
LResult dispatch_message(const Message&) {
  return 0;
}
// The previous cursor is reported as arrow whatever cursor is passed in.
Cursor set_cursor(Cursor) {
  return Cursor::arrow;
}
int get_system_metric(Metric) {
  return 0;
}

void register_dialog(std::string_view, DialogTemplate) {}
const DialogTemplate* find_dialog(std::string_view) {
  return nullptr;
}
Hwnd create_dialog(std::string_view, Hwnd, DlgProc, LParam) {
  return 0;
}
// dialog_box returns -1, which is distinct from the 0 that create_dialog and create_window return.
LResult dialog_box(std::string_view, Hwnd, DlgProc, LParam) {
  return -1;
}
bool end_dialog(Hwnd, LResult) {
  return false;
}
bool is_dialog_message(Hwnd, const Message&) {
  return false;
}
LResult def_dlg_proc(Hwnd, Msg, WParam, LParam) {
  return 0;
}
Size dialog_base_units() {
  return {};
}
Rect dialog_units_to_pixels(const Rect&) {
  return {};
}
Hwnd get_dlg_item(Hwnd, int) {
  return 0;
}

bool set_dlg_item_text(Hwnd, int, std::string_view) {
  return false;
}
std::string get_dlg_item_text(Hwnd, int, int) {
  return {};
}
bool set_dlg_item_int(Hwnd, int, long, bool) {
  return false;
}
// ok is written only when a pointer is passed, and then set to false, so the 0 returned reads as
// "no number" to a caller that checks ok.
long get_dlg_item_int(Hwnd, int, bool* ok, bool) {
  if (ok)
    *ok = false;
  return 0;
}
bool check_dlg_button(Hwnd, int, bool) {
  return false;
}
bool is_dlg_button_checked(Hwnd, int) {
  return false;
}
bool check_radio_button(Hwnd, int, int, int) {
  return false;
}
LResult send_dlg_item_message(Hwnd, int, Msg, WParam, LParam) {
  return 0;
}
bool edit_limit_text(Hwnd, int) {
  return false;
}
bool edit_set_sel(Hwnd, int, int) {
  return false;
}
bool button_set_check(Hwnd, bool) {
  return false;
}
bool button_get_check(Hwnd) {
  return false;
}
bool button_set_default(Hwnd, int) {
  return false;
}
bool combo_reset(Hwnd) {
  return false;
}
// The combo and list calls that return an index or a count give -1, so a loop bounded by
// combo_get_count or list_get_count runs no times.
int combo_add_string(Hwnd, std::string_view) {
  return -1;
}
int combo_get_count(Hwnd) {
  return -1;
}
int combo_get_cur_sel(Hwnd) {
  return -1;
}
int combo_set_cur_sel(Hwnd, int) {
  return -1;
}
std::string combo_get_lb_text(Hwnd, int) {
  return {};
}
int combo_find_string(Hwnd, int, std::string_view) {
  return -1;
}
bool combo_limit_text(Hwnd, int) {
  return false;
}
bool combo_show_dropdown(Hwnd, bool) {
  return false;
}
bool list_reset(Hwnd) {
  return false;
}
int list_add_string(Hwnd, std::string_view) {
  return -1;
}
int list_get_count(Hwnd) {
  return -1;
}
int list_get_cur_sel(Hwnd) {
  return -1;
}
int list_set_cur_sel(Hwnd, int) {
  return -1;
}
std::string list_get_text(Hwnd, int) {
  return {};
}

void register_menu(std::string_view, MenuTemplate) {}
Hmenu load_menu(std::string_view) {
  return 0;
}
Hmenu set_menu(Hwnd, Hmenu) {
  return 0;
}
Hmenu get_menu(Hwnd) {
  return 0;
}
bool destroy_menu(Hmenu) {
  return false;
}
void draw_menu_bar(Hwnd) {}
// check_menu_item, enable_menu_item and get_menu_state all return -1 for every item.
int check_menu_item(Hmenu, int, bool) {
  return -1;
}
int enable_menu_item(Hmenu, int, std::uint32_t) {
  return -1;
}
int get_menu_state(Hmenu, int) {
  return -1;
}
std::string get_menu_string(Hmenu, int) {
  return {};
}
Hmenu get_system_menu(Hwnd) {
  return 0;
}
bool append_menu(Hmenu, std::uint32_t, int, std::string_view) {
  return false;
}
void register_accelerators(std::string_view, AcceleratorTable) {}
Haccel load_accelerators(std::string_view) {
  return 0;
}
bool destroy_accelerators(Haccel) {
  return false;
}
bool translate_accelerator(Hwnd, Haccel, const Message&) {
  return false;
}

// The caller's PaintStruct is value-initialised before the null Hdc is returned, so the struct
// later passed to end_paint holds defined fields.
Hdc begin_paint(Hwnd, PaintStruct& ps) {
  ps = {};
  return 0;
}
void end_paint(Hwnd, const PaintStruct&) {}
Hdc get_dc(Hwnd) {
  return 0;
}
bool release_dc(Hwnd, Hdc) {
  return false;
}
bool text_out(Hdc, int, int, std::string_view) {
  return false;
}
Size get_text_extent(Hdc, std::string_view) {
  return {};
}
TextMetrics get_text_metrics(Hdc) {
  return {};
}
Color set_text_color(Hdc, Color) {
  return 0;
}
Color set_bk_color(Hdc, Color) {
  return 0;
}
// The previous background mode is always reported as opaque.
BkMode set_bk_mode(Hdc, BkMode) {
  return BkMode::opaque;
}
Color get_sys_color(SysColor) {
  return 0;
}
std::uintptr_t get_stock_object(StockObject) {
  return 0;
}
Hbrush create_solid_brush(Color) {
  return 0;
}
Hbrush get_sys_color_brush(SysColor) {
  return 0;
}
bool delete_object(std::uintptr_t) {
  return false;
}
Hbrush select_brush(Hdc, Hbrush) {
  return 0;
}
Hfont select_font(Hdc, Hfont) {
  return 0;
}
Hfont get_current_font(Hdc) {
  return 0;
}
bool fill_rect(Hdc, const Rect&, Hbrush) {
  return false;
}
Hfont create_font(const FontSpec&) {
  return 0;
}
bool scroll_dc(Hdc, int, int, const Rect&, const Rect*) {
  return false;
}

Hdc create_printer_dc(std::string_view, std::string_view, std::string_view) {
  return 0;
}
bool delete_dc(Hdc) {
  return false;
}
int printer_physical_page_size(Hdc, Size&) {
  return 0;
}
int start_doc(Hdc, std::string_view) {
  return 0;
}
int new_frame(Hdc) {
  return 0;
}
int end_doc(Hdc) {
  return 0;
}
int printer_page_count(Hdc) {
  return 0;
}

// message_box shows nothing and answers id::ok for every box, so code that asks for confirmation
// goes on as if the user accepted.
int message_box(Hwnd, std::string_view, std::string_view, std::uint32_t) {
  return id::ok;
}

void set_profile_file(std::string_view) {}
std::string profile_path() {
  return {};
}
// The default is returned as a fresh copy, so every setting reads as its default, and
// write_profile_string drops what it is given.
std::string get_profile_string(std::string_view, std::string_view, std::string_view def) {
  return std::string(def);
}
bool write_profile_string(std::string_view, std::string_view, std::string_view) {
  return false;
}

void set_help_search_path(std::vector<std::string>) {}
bool help_index(Hwnd, std::string_view) {
  return false;
}
bool help_key(Hwnd, std::string_view, std::string_view) {
  return false;
}
bool help_quit(Hwnd, std::string_view) {
  return false;
}
HelpState help_state() {
  return {};
}

bool open_clipboard(Hwnd) {
  return false;
}
bool empty_clipboard() {
  return false;
}
bool set_clipboard_text(std::string_view) {
  return false;
}
bool close_clipboard() {
  return false;
}
std::optional<std::string> get_clipboard_text() {
  return std::nullopt;
}

QString from_cp1252(std::string_view) {
  return {};
}
std::string to_cp1252(const QString&) {
  return {};
}
// is_cp1252 accepts every string, while from_cp1252 and to_cp1252 return empty strings for any
// input, so text that passes the check still converts to nothing.
bool is_cp1252(const QString&) {
  return true;
}

namespace test {
void set_message_box_hook(std::function<int(const MessageBoxCall&)>) {}
// The vector is a function-local static that nothing here fills, so the reference returned stays
// valid for the program's life and the vector is always empty.
const std::vector<MessageBoxCall>& message_box_calls() {
  static std::vector<MessageBoxCall> none;
  return none;
}
void clear_message_box_calls() {}
void set_modal_dialog_hook(std::function<void(Hwnd, const std::string&)>) {}
std::vector<TextRun> text_runs(Hwnd) {
  return {};
}
std::vector<std::string> screen_lines(Hwnd) {
  return {};
}

QImage grab(Hwnd) {
  return {};
}
bool save_screenshot(Hwnd, const std::string&) {
  return false;
}
// pump returns true, the result that means no quit message was taken from the queue.
bool pump(Hwnd, Haccel) {
  return true;
}
}  // namespace test

}  // namespace plat
