/*
 * Builds a sink that fetches the window's device context for each line, draws the text, then
 * releases it.
 */
#include "core/progress.h"

#include "platform/drawing.h"
#include "platform/window.h"

namespace vantrel {

ProgressSink WindowProgress(std::uintptr_t hwnd) {
  return [hwnd](int y, std::string_view text) {
    const plat::Hdc dc = plat::get_dc(hwnd);
    plat::text_out(dc, 10, y, text);
    plat::release_dc(hwnd, dc);
  };
}

}  // namespace vantrel
