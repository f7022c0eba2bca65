// Basic types shared by every part of the windowing layer: handles, geometry,
// colours, message records and procedure signatures.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// Opaque handles. The value 0 always means "none".
using Hwnd = std::uintptr_t;    // a window, dialog or control
using Hmenu = std::uintptr_t;   // a menu bar or popup menu
using Haccel = std::uintptr_t;  // a loaded accelerator table
using Hdc = std::uintptr_t;     // a device context (window or printer)
using Hbrush = std::uintptr_t;  // a solid brush
using Hfont = std::uintptr_t;   // a font

using Msg = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A window procedure: returns the message's result.
using WndProc = std::function<LResult(Hwnd, Msg, WParam, LParam)>;
// A dialog procedure: returns nonzero when it handled the message (for
// msg::init_dialog: nonzero lets the layer focus the first tab stop; for
// msg::ctl_color: the Hbrush to paint the control's background, 0 = default).
using DlgProc = std::function<LResult(Hwnd, Msg, WParam, LParam)>;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

// Rectangles are half-open: right and bottom lie just outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// Colours are 0x00BBGGRR, the layout the program stores in its files.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
  return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr int red_of(Color c) {
  return int(c & 0xFF);
}
constexpr int green_of(Color c) {
  return int((c >> 8) & 0xFF);
}
constexpr int blue_of(Color c) {
  return int((c >> 16) & 0xFF);
}

// Packing helpers for message parameters (16-bit halves).
constexpr std::uint16_t loword(std::uintptr_t v) {
  return std::uint16_t(v & 0xFFFF);
}
constexpr std::uint16_t hiword(std::uintptr_t v) {
  return std::uint16_t((v >> 16) & 0xFFFF);
}
constexpr std::uintptr_t make_long(std::uint16_t lo, std::uint16_t hi) {
  return std::uintptr_t(lo) | (std::uintptr_t(hi) << 16);
}

// One entry of the layer's message queue.
struct Message {
  Hwnd hwnd = 0;
  Msg message = 0;
  WParam wparam = 0;
  LParam lparam = 0;
};

}  // namespace plat
