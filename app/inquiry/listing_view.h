// The listing on the screen: the heading, the rows, scrolling and copying.
#pragma once

#include <string>

#include "platform/types.h"

namespace vantrel {

// Redraws the whole client area: the heading and the rows from line `top`.
void RepaintListing(int top);
// Draws rows 1 to rows - 1 from listing line `first`; the heading stays.
void DrawListingRows(int first, int rows);
// Answers a scroll code of the vertical scroll bar or the keyboard.
void ScrollListing(plat::WParam code, int thumb_position);
// The text of the rows shown, each followed by a carriage return.
std::string ShownRowsText();
// Command 945: puts the rows shown on the clipboard as text.
void CopyRowsToClipboard();

}  // namespace vantrel
