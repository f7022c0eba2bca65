/*
 * Draws the listing file in the inquiry window and scrolls it, all through the shared
 * InquiryState. RepaintListing measures the client area and sets rows_per_page, the scroll
 * rectangle and the scroll bar range. DrawListingRows then paints rows 1 to rows_per_page - 1 from
 * top_line, with the heading above them. ScrollListing moves top_line by a line, a page, the thumb
 * or to an end and redraws. A single-line move scrolls the device context and reads only the line
 * coming into view. ShownRowsText and CopyRowsToClipboard read the visible lines back from the
 * file as text.
 */
#include "inquiry/listing_view.h"

#include <algorithm>

#include "inquiry/headings.h"
#include "inquiry/inquiry_state.h"
#include "platform/clipboard.h"
#include "platform/drawing.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

constexpr std::size_t kShownColumns = 80;

int RowTop(const InquiryState& s, int row) {
  // Row 0 never holds a listing line, so row 1 starts one line below the heading: with
  // heading_height 30 and line_height 10, row 1 is at y 40.
  return s.heading_height + row * s.line_height;
}

// Draws one listing line (80 blanks past the end) in a row, on a row
// cleared first so no longer line drawn there before shows through.
void DrawRow(InquiryState& s, int row, int index, plat::Color& color) {
  ListingLine line;
  std::string text;
  // When the line is past the end or cannot be read, color keeps its previous value, so blank rows
  // draw in the last colour used.
  if (index < s.line_count && s.listing.Read(index, line)) {
    text = line.text;
    color = line.color;
  }
  if (text.size() < kShownColumns)
    text.resize(kShownColumns, ' ');
  const int y = RowTop(s, row);
  plat::fill_rect(s.dc, {s.client.left, y, s.client.right, y + s.line_height}, s.brush);
  plat::set_text_color(s.dc, color);
  plat::text_out(s.dc, 1, y, text);
}

// Moves the rows by one line within the rows area and draws the line that
// comes into view. Without two rows there is no area to move.
void ScrollOneLine(InquiryState& s, int direction) {
  if (s.rows_per_page < 2)
    return;
  plat::scroll_dc(s.dc, 0, -direction * s.line_height, s.scroll, &s.scroll);
  plat::Color color = 0;
  // top_line still holds the old top here. Scrolling up draws the line above it into row 1.
  // Scrolling down draws line top_line + rows_per_page - 1, the one just below the old last row,
  // into the last row.
  if (direction < 0) {
    DrawRow(s, 1, s.top_line - 1, color);
  } else {
    DrawRow(s, s.rows_per_page - 1, s.top_line + s.rows_per_page - 1, color);
  }
}

void LineUp(InquiryState& s) {
  // At the first line nothing scrolls; the top is only held at 0.
  if (s.top_line - 1 < 0) {
    s.top_line = 0;
    return;
  }
  ScrollOneLine(s, -1);
  --s.top_line;
}

void LineDown(InquiryState& s) {
  // The top can go down to the last line, leaving only that line shown; with no lines it stays 0.
  if (s.top_line + 1 > s.line_count - 1) {
    s.top_line = std::max(s.line_count - 1, 0);
    return;
  }
  ScrollOneLine(s, 1);
  ++s.top_line;
}

}  // namespace

void RepaintListing(int top) {
  InquiryState& s = inquiry();
  s.client = plat::get_client_rect(s.window);
  plat::fill_rect(s.dc, s.client, s.brush);
  DrawHeading(s.dc);
  // A zero line height gives no rows instead of dividing by zero. For example, a client 400 high
  // with 16-pixel lines gives 25 rows, 24 of them for lines.
  s.rows_per_page = s.line_height > 0 ? (s.client.bottom - s.client.top) / s.line_height : 0;
  s.scroll = s.client;
  s.scroll.top += s.line_height;
  s.scroll.bottom = s.scroll.top + std::max(s.rows_per_page - 1, 0) * s.line_height;
  s.top_line = top;
  plat::set_text_color(s.dc, 0);
  DrawListingRows(top, s.rows_per_page);
  plat::set_scroll_range(s.window, 0, std::max(s.line_count - 1, 0), false);
  plat::set_scroll_pos(s.window, s.top_line, true);
}

void DrawListingRows(int first, int rows) {
  InquiryState& s = inquiry();
  s.top_line = first;
  plat::Color color = 0;
  for (int r = 1; r <= rows - 1; ++r)
    DrawRow(s, r, first + r - 1, color);
}

void ScrollListing(plat::WParam code, int thumb_position) {
  InquiryState& s = inquiry();
  int top = 0;
  switch (code) {
    case plat::scroll::line_up:
      LineUp(s);
      plat::set_scroll_pos(s.window, s.top_line, true);
      return;
    case plat::scroll::line_down:
      LineDown(s);
      plat::set_scroll_pos(s.window, s.top_line, true);
      return;
    case plat::scroll::page_up:
      // A page moves by the rows_per_page - 1 lines that are shown.
      top = s.top_line - (s.rows_per_page - 1);
      break;
    case plat::scroll::page_down:
      top = s.top_line + (s.rows_per_page - 1);
      break;
    case plat::scroll::thumb_position:
      top = thumb_position;
      break;
    case plat::scroll::top:
      top = 0;
      break;
    case plat::scroll::bottom:
      top = s.line_count - 1;
      break;
    default:
      return;
  }
  // The new top is clamped between 0 and the last line, then every row is redrawn from it.
  if (top <= 0) {
    top = 0;
  } else if (top >= s.line_count - 1) {
    top = s.line_count - 1;
  }
  DrawListingRows(top, s.rows_per_page);
  plat::set_scroll_pos(s.window, s.top_line, true);
}

std::string ShownRowsText() {
  InquiryState& s = inquiry();
  std::string text;
  for (int r = 1; r <= s.rows_per_page - 1; ++r) {
    const int index = s.top_line + r - 1;
    ListingLine line;
    if (index < s.line_count && s.listing.Read(index, line)) {
      text += line.text;
      // Lines are separated by a carriage return alone; lines past the end are left out.
      text += '\r';
    }
  }
  return text;
}

void CopyRowsToClipboard() {
  InquiryState& s = inquiry();
  // The wait cursor covers reading the shown lines from the file; the text reaches the clipboard
  // only if it could be opened.
  plat::set_cursor(plat::Cursor::wait);
  const std::string text = ShownRowsText();
  if (plat::open_clipboard(s.window)) {
    plat::empty_clipboard();
    plat::set_clipboard_text(text);
    plat::close_clipboard();
  }
  plat::set_cursor(plat::Cursor::arrow);
}

}  // namespace vantrel
