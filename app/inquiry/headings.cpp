/*
 * Builds the three heading lines of the register or payee listing and draws them through the
 * shared InquiryState. The printing flag picks the mode. On screen, Draw paints the background and
 * pushes client.top below the heading. When printing, it leaves the colour alone and counts up
 * page_number after each heading.
 */
#include "inquiry/headings.h"

#include "core/state.h"
#include "inquiry/inquiry_state.h"
#include "inquiry/listing_file.h"
#include "inquiry/listings.h"
#include "inquiry/text_format.h"
#include "platform/drawing.h"

namespace vantrel {
namespace {

const char* Date() {
  return state().current_date.c_str();
}

// The rows sit at y = 1, 2 × line_height and 3 × line_height, so heading_height becomes 3 ×
// line_height. Each screen call moves client.top down again; ClearClientArea re-reads the
// rectangle.
void Draw(plat::Hdc hdc, const HeadingLines& lines) {
  InquiryState& s = inquiry();
  if (!s.printing) {
    plat::fill_rect(hdc, s.client, s.brush);
    plat::set_text_color(hdc, kBlue);
  }
  plat::text_out(hdc, 1, 1, lines[0]);
  plat::text_out(hdc, 1, 2 * s.line_height, lines[1]);
  plat::text_out(hdc, 1, 3 * s.line_height, lines[2]);
  s.heading_height = 3 * s.line_height;
  if (s.printing) {
    ++s.page_number;
  } else {
    s.client.top += s.heading_height;
  }
}

}  // namespace

// A positive page adds the prefix and a right-aligned page number. Page 0 drops the prefix and
// shows "Page:  N/A" instead.
HeadingLines RegisterHeading(const std::string& prefix, int page) {
  const char* title = report_title().c_str();
  HeadingLines h;
  h[0] = page > 0 ? CFormat("%s%-5s%-22s %-15s %-23s %-5s%5d", prefix.c_str(), "Date:", Date(),
                            "Check Register ", title, "Page:", page)
                  : CFormat("%-5s%-22s %-15s %-23s %-10s", "Date:", Date(), "Check Register ",
                            title, "Page:  N/A");
  h[1] = CFormat("%s%-5s%-8s %-25s %7s %-4s %-30s", prefix.c_str(), "Numbr", "  Date", "Payee",
                 "Amount", "CCCT", "Memo");
  // 79 dashes padded to 80 columns, where the payee heading uses 80 dashes.
  h[2] = CFormat("%s%-80s", prefix.c_str(), std::string(79, '-').c_str());
  return h;
}

HeadingLines PayeeHeading(const std::string& prefix, int page) {
  HeadingLines h;
  h[0] = page > 0 ? CFormat("%s%-5s%-30s %-30s %-5s%5d", prefix.c_str(), "Date:", Date(),
                            "Payee Report", "Page:", page)
                  : CFormat("%-5s%-30s %-30s %10s", "Date:", Date(), "Payee Report", "Page:   N/A");
  h[1] = CFormat("%s%-25s %10s %-30s", prefix.c_str(), "Payee Name", "Amt Paid", "Description");
  h[2] = CFormat("%s%-80s", prefix.c_str(), std::string(80, '-').c_str());
  return h;
}

void DrawRegisterHeading(plat::Hdc hdc) {
  const InquiryState& s = inquiry();
  // Screen drawing always passes page 0, which selects the "N/A" form of the first line.
  Draw(hdc, RegisterHeading(s.print_prefix, s.printing ? s.page_number : 0));
}

void DrawPayeeHeading(plat::Hdc hdc) {
  const InquiryState& s = inquiry();
  Draw(hdc, PayeeHeading(s.print_prefix, s.printing ? s.page_number : 0));
}

void DrawHeading(plat::Hdc hdc) {
  // Kind 7 is the payee listing; every other kind gets the register heading.
  if (IsPayeeListing(inquiry())) {
    DrawPayeeHeading(hdc);
  } else {
    DrawRegisterHeading(hdc);
  }
}

}  // namespace vantrel
