// The three heading lines above a listing, on the screen and on each
// printed page.
#pragma once

#include <array>
#include <string>

#include "platform/types.h"

namespace vantrel {

using HeadingLines = std::array<std::string, 3>;

// The lines of the register or payee heading. On the screen (page 0) the
// first line says "N/A" for the page; printed ones carry the prefix and the
// page number.
HeadingLines RegisterHeading(const std::string& prefix, int page);
HeadingLines PayeeHeading(const std::string& prefix, int page);

// Draw the heading of the listing kind shown. On the screen they fill the
// client area with the background, draw in blue and move the top of the
// client rectangle below the heading; on the printer they print the page
// number and count it up.
void DrawRegisterHeading(plat::Hdc hdc);
void DrawPayeeHeading(plat::Hdc hdc);
void DrawHeading(plat::Hdc hdc);

}  // namespace vantrel
