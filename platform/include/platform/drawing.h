// Device contexts: drawing and measuring text, colours, brushes, fonts and
// scrolling on a window's retained surface or on a printer page.
//
// A window's client area is a retained image: painting and drawing outside
// a paint both write into it, and it survives until the program draws over
// it. Coordinates are pixels of the client area; on a printer they are
// device units of 300 per inch (see print.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// ---- Paint cycle and window DCs ---------------------------------------------

struct PaintStruct {
  Hdc hdc = 0;
  bool erase = false;  // the background was filled by begin_paint
  Rect paint;          // the invalid area being painted
};

// Starts painting: fills the invalid area with the class background when it
// was invalidated with erase, validates it, and returns a DC for the whole
// client area (drawing is not clipped to the invalid area). end_paint
// releases the DC and shows the result.
Hdc begin_paint(Hwnd h, PaintStruct& ps);
void end_paint(Hwnd h, const PaintStruct& ps);
// A DC for drawing into the window outside a paint; release it after.
Hdc get_dc(Hwnd h);
bool release_dc(Hwnd h, Hdc hdc);

// ---- Text ----------------------------------------------------------------

// Draws Windows-1252 text with its top-left corner at (x, y) in the current
// font and text colour; with an opaque background mode the text cell is
// filled with the background colour first.
bool text_out(Hdc hdc, int x, int y, std::string_view text);
// Width and height of the text in the DC's current font.
Size get_text_extent(Hdc hdc, std::string_view text);

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int ave_char_width = 0;
  int max_char_width = 0;
};
TextMetrics get_text_metrics(Hdc hdc);

// Each returns the previous value.
Color set_text_color(Hdc hdc, Color c);
Color set_bk_color(Hdc hdc, Color c);
enum class BkMode { transparent, opaque };
BkMode set_bk_mode(Hdc hdc, BkMode mode);

// ---- Colours and brushes ----------------------------------------------------

enum class SysColor { window, window_text, button_face, button_text, highlight, gray_text };
Color get_sys_color(SysColor c);

enum class StockObject {
  white_brush,
  black_brush,
  gray_brush,
  system_font,
  system_fixed_font,
  ansi_fixed_font,
  ansi_var_font
};
// Stock objects belong to the layer; delete_object ignores them.
std::uintptr_t get_stock_object(StockObject o);

Hbrush create_solid_brush(Color c);
// A brush of a system colour, owned by the layer.
Hbrush get_sys_color_brush(SysColor c);
// Deletes a brush or font the program created; false for unknown handles.
bool delete_object(std::uintptr_t obj);
// Selects a brush or font into the DC and returns the previous one.
Hbrush select_brush(Hdc hdc, Hbrush brush);
Hfont select_font(Hdc hdc, Hfont font);
Hfont get_current_font(Hdc hdc);

// Fills a rectangle with a brush.
bool fill_rect(Hdc hdc, const Rect& r, Hbrush brush);

// ---- Fonts --------------------------------------------------------------

// A font for window DCs. The height is the character cell in pixels; a
// height below the desktop's own font size keeps that size, so text stays
// legible on today's screens. Printer DCs always print in their own font.
struct FontSpec {
  int height = 0;  // character height in DC units; 0 = the default size
  int width = 0;   // average width; 0 = from the height
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool fixed_pitch = false;
  std::string face;  // empty or unknown: a family chosen by pitch
};
Hfont create_font(const FontSpec& spec);

// ---- Scrolling ------------------------------------------------------------

// Moves the pixels (and the kept text runs) of `scroll` by (dx, dy), keeping
// everything inside `clip` (nullptr = the scroll rectangle). The uncovered
// strip keeps its old pixels until the program draws it.
bool scroll_dc(Hdc hdc, int dx, int dy, const Rect& scroll, const Rect* clip = nullptr);

}  // namespace plat
