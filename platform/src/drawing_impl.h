// Device contexts, brushes and fonts, shared by window drawing and printing.
#pragma once

#include <QFont>
#include <string_view>

#include "platform/drawing.h"

namespace plat::detail {

class PrinterJob;

struct Dc {
  Hwnd hwnd = 0;                  // a window DC
  PrinterJob* printer = nullptr;  // a printer DC (owned here)
  Color text = 0;
  Color bk = 0xFFFFFF;
  BkMode mode = BkMode::opaque;
  Hbrush brush = 0;
  Hfont font = 0;
};

Dc* find_dc(Hdc hdc);
Hdc new_dc(Dc dc);
void erase_dc(Hdc hdc);
// The Qt font of a font handle (0 or unknown: the system font).
QFont font_of(Hfont f);

}  // namespace plat::detail
