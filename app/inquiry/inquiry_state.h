// State of the inquiry mode, program-wide while the mode runs.
#pragma once

#include <string>

#include "inquiry/listing_file.h"
#include "platform/types.h"

namespace vantrel {

struct InquiryState {
  int line_count = 0;      // lines of the listing file; 0 = no listing shown
  int top_line = 0;        // listing line in the first row
  int rows_per_page = 0;   // the window shows rows_per_page - 1 rows
  int line_height = 0;     // of the device drawn on last
  int heading_height = 0;  // 3 x line_height
  int listing_kind = 0;    // 1 to 6 the register orders, 7 the payees

  plat::Hwnd window = 0;
  plat::Hdc dc = 0;
  plat::Hfont font = 0;
  plat::Hfont previous_font = 0;
  plat::Hbrush brush = 0;
  plat::Hbrush previous_brush = 0;
  plat::Rect client;  // its top lies below the heading once one is drawn
  plat::Rect scroll;  // the rows moved by a line scroll
  ListingFile listing;
  plat::Hmenu menu = 0;       // "InquiryMenu"
  plat::Hmenu main_menu = 0;  // the main window's menu, put back at the end
  plat::Haccel accel = 0;     // "InquiryAcc"

  bool printing = false;
  std::string print_prefix;  // five blanks on a PostScript printer
  int page_number = 0;
};

InquiryState& inquiry();

// True when the listing shown (or printed) is the payee listing.
inline bool IsPayeeListing(const InquiryState& s) {
  return s.listing_kind == 7;
}

}  // namespace vantrel
