// Painting the balance line at the bottom of the main window.
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "core/state.h"
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/main_window.h"
#include "shell/main_window_impl.h"

namespace vantrel {
namespace {
bool quit_after_paint = false;

// The progress and completion lines of the last creation or maintenance
// command, by their y (a later line at the same y replaces the earlier).
std::map<int, std::string>& command_lines() {
  static std::map<int, std::string> lines;
  return lines;
}
}  // namespace

ProgressSink CommandProgress(plat::Hwnd main) {
  const ProgressSink draw = WindowProgress(main);
  return [draw](int y, std::string_view text) {
    command_lines()[y] = std::string(text);
    draw(y, text);
  };
}

void ForgetCommandLines() {
  command_lines().clear();
}

void QuitAfterFirstBalancePaint(bool enable) {
  quit_after_paint = enable;
}

std::optional<plat::Point> BalanceLinePosition(const plat::Rect& client, plat::Size line) {
  const int x = (client.width() - line.cx) / 2;
  const int y = client.bottom - line.cy;
  if (y > 15 && x > 0)
    return plat::Point{x, y};
  return std::nullopt;
}

void PaintBalanceLine(plat::Hwnd h) {
  plat::PaintStruct ps;
  const plat::Hdc dc = plat::begin_paint(h, ps);
  const plat::Rect client = plat::get_client_rect(h);
  const plat::Hbrush brush = plat::create_solid_brush(plat::get_sys_color(plat::SysColor::window));
  plat::fill_rect(dc, client, brush);
  plat::delete_object(brush);
  // The last command's lines stay until the user's next action.
  for (const auto& [y, text] : command_lines())
    plat::text_out(dc, 10, y, text);
  const std::string line = FormatBalanceLine(state().account);
  const plat::Size extent = plat::get_text_extent(dc, line);
  const std::optional<plat::Point> at = BalanceLinePosition(client, extent);
  const bool drawn = at.has_value();
  if (drawn)
    plat::text_out(dc, at->x, at->y, line);
  plat::end_paint(h, ps);
  if (drawn && quit_after_paint) {
    // A timing run reads this line to know the balance is on the screen.
    quit_after_paint = false;
    std::fputs("balance line painted\n", stdout);
    std::fflush(stdout);
    plat::post_quit_message(0);
  }
}

}  // namespace vantrel
