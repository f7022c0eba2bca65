// Progress and error lines of the long-running steps (creating data sets,
// the rebuilds). The steps write to a ProgressSink, so they run without a
// window in tests; the main window passes one that draws into its client area.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vantrel {

// Receives one progress or error line, drawn at x 10 and the given y.
using ProgressSink = std::function<void(int y, std::string_view text)>;

// A sink that draws the lines straight into a window's client area, over
// whatever it shows, until its next repaint.
ProgressSink WindowProgress(std::uintptr_t hwnd);

}  // namespace vantrel
