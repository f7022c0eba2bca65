// Window device contexts on the retained surface, brushes, fonts and the
// text runs kept for tests.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "core.h"
#include "drawing_impl.h"
#include "platform/print.h"
#include "platform/text.h"
#include "print_impl.h"
#include "widgets.h"

namespace plat {
namespace detail {
namespace {

// Keeps brushes and fonts in one table and device contexts in another, both keyed by plain numeric
// handles, and paints onto the retained QImage surface of frame windows. Contexts come from
// get_dc, begin_paint or make_control_dc through new_dc; text_out, fill_rect and scroll_dc then
// paint the surface, keep the window's list of text runs in step with what is visible, and ask the
// client widget to repaint the touched area. Contexts that carry a printer are handed to it
// instead. The test functions read the runs back as sorted runs or joined lines.
enum class ObjKind { brush, font };
struct DrawObject {
  ObjKind kind = ObjKind::brush;
  Color color = 0;
  QFont font;
  bool stock = false;
};

// Handle to object: stock objects sit at kStockBase plus their enum value, system colour brushes
// at kSysBrushBase plus the colour's index, and created brushes and fonts at handles taken from
// next_object.
std::map<std::uintptr_t, DrawObject>& objects() {
  static std::map<std::uintptr_t, DrawObject> o;
  return o;
}
std::map<Hdc, Dc>& dcs() {
  static std::map<Hdc, Dc> d;
  return d;
}
// Each creation adds 4 before use, so the first created object is 0x100004, then 0x100008;
// contexts likewise start at 0x200004.
std::uintptr_t next_object = 0x100000;
Hdc next_dc = 0x200000;

constexpr std::uintptr_t kStockBase = 0x10;
constexpr std::uintptr_t kSysBrushBase = 0x40;

QFont fixed_font() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

// The stock entries are filled once; the system brushes take the palette colours read at that
// moment, one per SysColor up to gray_text.
void ensure_stock() {
  if (objects().count(kStockBase))
    return;
  ensure_app();
  auto brush = [](Color c) { return DrawObject{ObjKind::brush, c, {}, true}; };
  auto font = [](QFont f) { return DrawObject{ObjKind::font, 0, f, true}; };
  objects()[kStockBase + int(StockObject::white_brush)] = brush(rgb(255, 255, 255));
  objects()[kStockBase + int(StockObject::black_brush)] = brush(rgb(0, 0, 0));
  objects()[kStockBase + int(StockObject::gray_brush)] = brush(rgb(128, 128, 128));
  objects()[kStockBase + int(StockObject::system_font)] = font(dialog_font());
  objects()[kStockBase + int(StockObject::system_fixed_font)] = font(fixed_font());
  objects()[kStockBase + int(StockObject::ansi_fixed_font)] = font(fixed_font());
  objects()[kStockBase + int(StockObject::ansi_var_font)] = font(dialog_font());
  for (int c = 0; c <= int(SysColor::gray_text); ++c)
    objects()[kSysBrushBase + c] = brush(get_sys_color(SysColor(c)));
}

// Without a class brush the surface is erased with the system window colour.
Hbrush class_background(Window* w) {
  return w->background ? w->background : get_sys_color_brush(SysColor::window);
}

QRect qrect(const Rect& r) {
  return QRect(r.left, r.top, r.width(), r.height());
}
Rect rect_of(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Text runs under an area that is filled or overdrawn are gone from the screen.
void drop_runs(Window* w, const QRegion& area) {
  // Any overlap removes the whole run, even when only part of its cell is covered.
  std::erase_if(w->runs, [&](const test::TextRun& r) { return area.intersects(qrect(r.bounds)); });
}

// Only frame windows whose surface has been sized can be drawn on; printer contexts, unknown
// handles, dialogs and controls give null, and the drawing calls then return false.
Window* surface_window(Dc* dc) {
  if (!dc || dc->printer)
    return nullptr;
  Window* w = find(dc->hwnd);
  return w && w->kind == WinKind::frame && !w->surface.isNull() ? w : nullptr;
}

void show_area(Window* w, const QRect& r) {
  if (w->client)
    w->client->update(r);
}

// The repaint request covers the region's bounding rectangle, which may be larger than the region
// itself.
void fill_surface(Window* w, const QRegion& area, QColor c) {
  QPainter p(&w->surface);
  for (const QRect& r : area)
    p.fillRect(r, c);
  drop_runs(w, area);
  show_area(w, area.boundingRect());
}

}  // namespace

Dc* find_dc(Hdc hdc) {
  auto it = dcs().find(hdc);
  return it == dcs().end() ? nullptr : &it->second;
}

// A context without a font gets the stock system font and one without a brush the stock white
// brush.
Hdc new_dc(Dc dc) {
  ensure_stock();
  if (!dc.font)
    dc.font = kStockBase + int(StockObject::system_font);
  if (!dc.brush)
    dc.brush = kStockBase + int(StockObject::white_brush);
  Hdc h = next_dc += 4;
  dcs()[h] = dc;
  return h;
}

void erase_dc(Hdc hdc) {
  dcs().erase(hdc);
}

QFont font_of(Hfont f) {
  ensure_stock();
  auto it = objects().find(f);
  if (it == objects().end() || it->second.kind != ObjKind::font)
    return dialog_font();
  return it->second.font;
}

QColor brush_color(Hbrush b, QColor fallback) {
  ensure_stock();
  auto it = objects().find(b);
  if (it == objects().end() || it->second.kind != ObjKind::brush)
    return fallback;
  return to_qcolor(it->second.color);
}

// The old image is copied to the top-left of the new one, so growing keeps the content and fills
// the new strips with the background, while shrinking crops it.
void resize_surface(Window* w, const QSize& size) {
  if (size.isEmpty() || w->surface.size() == size)
    return;
  QImage next(size, QImage::Format_RGB32);
  next.fill(brush_color(class_background(w), Qt::white));
  if (!w->surface.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, w->surface);
  }
  w->surface = next;
  // A 2^20-pixel square minus the new size stands for everything outside it: shrinking from
  // 200x100 to 100x100 drops a run whose bounds start at x=150.
  QRegion outside = QRegion(0, 0, 1 << 20, 1 << 20) - QRegion(0, 0, size.width(), size.height());
  drop_runs(w, outside);
}

// Takes the palette's WindowText and Window colours, where get_dc uses the system window colours.
Hdc make_control_dc(Hwnd control) {
  QPalette pal = QApplication::palette();
  Dc dc;
  dc.hwnd = control;
  dc.text = from_qcolor(pal.color(QPalette::WindowText));
  dc.bk = from_qcolor(pal.color(QPalette::Window));
  return new_dc(dc);
}

void free_dc(Hdc hdc) {
  erase_dc(hdc);
}

Color dc_text_color(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  return dc ? dc->text : 0;
}

Color dc_bk_color(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  return dc ? dc->bk : 0;
}

}  // namespace detail

using namespace detail;

// Works on the frame or dialog the handle belongs to; the paint rectangle is the bounding box of
// the invalid region, and clearing that region afterwards makes a second call before new
// invalidation report an empty rectangle.
Hdc begin_paint(Hwnd h, PaintStruct& ps) {
  ps = {};
  Window* w = top_of(h);
  if (!w)
    return 0;
  ps.hdc = get_dc(w->handle);
  ps.paint = rect_of(w->invalid.boundingRect());
  // The erase is done only when one is pending and the surface exists; ps.erase tells the caller
  // it happened.
  if (w->erase_pending && !w->surface.isNull()) {
    fill_surface(w, w->invalid, brush_color(class_background(w), Qt::white));
    ps.erase = true;
  }
  w->invalid = QRegion();
  w->erase_pending = false;
  return ps.hdc;
}

// Repaints the whole client widget, not just the paint rectangle.
void end_paint(Hwnd h, const PaintStruct& ps) {
  release_dc(h, ps.hdc);
  if (Window* w = top_of(h); w && w->client)
    w->client->update();
}

Hdc get_dc(Hwnd h) {
  Window* w = top_of(h);
  if (!w)
    return 0;
  Dc dc;
  dc.hwnd = w->handle;
  dc.bk = get_sys_color(SysColor::window);
  dc.text = get_sys_color(SysColor::window_text);
  return new_dc(dc);
}

// Printer contexts are left in place and false is returned.
bool release_dc(Hwnd, Hdc hdc) {
  Dc* dc = find_dc(hdc);
  if (!dc || dc->printer)
    return false;
  erase_dc(hdc);
  return true;
}

// The run's cell is the text's advance width by the font's line height, with the baseline at y
// plus the ascent.
bool text_out(Hdc hdc, int x, int y, std::string_view text) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return false;
  if (dc->printer)
    return dc->printer->text(*dc, x, y, text);
  Window* w = surface_window(dc);
  if (!w)
    return false;
  QFont f = font_of(dc->font);
  QFontMetrics fm(f);
  QString s = from_cp1252(text);
  QRect cell(x, y, fm.horizontalAdvance(s), fm.height());
  QPainter p(&w->surface);
  // Only an opaque background removes the runs under the cell; in transparent mode older runs stay
  // listed beneath the new text.
  if (dc->mode == BkMode::opaque) {
    p.fillRect(cell, to_qcolor(dc->bk));
    drop_runs(w, QRegion(cell));
  }
  p.setFont(f);
  p.setPen(to_qcolor(dc->text));
  p.drawText(x, y + fm.ascent(), s);
  // The run keeps the caller's original bytes, not the converted QString.
  w->runs.push_back({std::string(text), x, y, dc->text, rect_of(cell)});
  show_area(w, cell);
  return true;
}

Size get_text_extent(Hdc hdc, std::string_view text) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return {};
  if (dc->printer)
    return dc->printer->extent(text);
  QFontMetrics fm(font_of(dc->font));
  return {fm.horizontalAdvance(from_cp1252(text)), fm.height()};
}

TextMetrics get_text_metrics(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return {};
  if (dc->printer)
    return dc->printer->metrics();
  QFont f = font_of(dc->font);
  QFontMetrics fm(f);
  TextMetrics tm;
  tm.height = fm.height();
  tm.ascent = fm.ascent();
  tm.descent = fm.descent();
  // The part of the line height above the font's pixel size, never negative.
  tm.internal_leading = std::max(0, fm.height() - QFontInfo(f).pixelSize());
  tm.external_leading = std::max(0, fm.leading());
  tm.ave_char_width = fm.averageCharWidth();
  tm.max_char_width = fm.maxWidth();
  return tm;
}

Color set_text_color(Hdc hdc, Color c) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return 0;
  return std::exchange(dc->text, c);
}

Color set_bk_color(Hdc hdc, Color c) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return 0;
  return std::exchange(dc->bk, c);
}

BkMode set_bk_mode(Hdc hdc, BkMode mode) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return BkMode::opaque;
  return std::exchange(dc->mode, mode);
}

Color get_sys_color(SysColor c) {
  ensure_app();
  QPalette pal = QApplication::palette();
  switch (c) {
    case SysColor::window:
      return from_qcolor(pal.color(QPalette::Base));
    case SysColor::window_text:
      return from_qcolor(pal.color(QPalette::Text));
    case SysColor::button_face:
      return from_qcolor(pal.color(QPalette::Button));
    case SysColor::button_text:
      return from_qcolor(pal.color(QPalette::ButtonText));
    case SysColor::highlight:
      return from_qcolor(pal.color(QPalette::Highlight));
    case SysColor::gray_text:
      return from_qcolor(pal.color(QPalette::Disabled, QPalette::Text));
  }
  return 0;
}

std::uintptr_t get_stock_object(StockObject o) {
  ensure_stock();
  return kStockBase + int(o);
}

Hbrush create_solid_brush(Color c) {
  ensure_stock();
  Hbrush h = next_object += 4;
  objects()[h] = {ObjKind::brush, c, {}, false};
  return h;
}

Hbrush get_sys_color_brush(SysColor c) {
  ensure_stock();
  return kSysBrushBase + int(c);
}

// Stock objects report success but stay in the table; an unknown handle gives false. A context
// still holding a deleted font falls back to the dialog font in font_of.
bool delete_object(std::uintptr_t obj) {
  auto it = objects().find(obj);
  if (it == objects().end())
    return false;
  if (it->second.stock)
    return true;
  objects().erase(it);
  return true;
}

Hbrush select_brush(Hdc hdc, Hbrush brush) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return 0;
  return std::exchange(dc->brush, brush);
}

Hfont select_font(Hdc hdc, Hfont font) {
  Dc* dc = find_dc(hdc);
  if (!dc)
    return 0;
  return std::exchange(dc->font, font);
}

Hfont get_current_font(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  return dc ? dc->font : 0;
}

bool fill_rect(Hdc hdc, const Rect& r, Hbrush brush) {
  Dc* dc = find_dc(hdc);
  if (!dc || r.empty())
    return false;
  if (dc->printer)
    return true;  // printed pages have no background fills
  Window* w = surface_window(dc);
  if (!w)
    return false;
  fill_surface(w, QRegion(qrect(r)), brush_color(brush, Qt::white));
  return true;
}

// Starts from the fixed or dialog font and takes the requested face only when the font database
// knows it.
Hfont create_font(const FontSpec& req) {
  ensure_stock();
  QFont f = req.fixed_pitch ? fixed_font() : dialog_font();
  if (!req.face.empty()) {
    QString face = QString::fromStdString(req.face);
    if (QFontDatabase::hasFamily(face))
      f.setFamily(face);
  }
  // Weights are clamped to 100..900, so 0 becomes 100.
  f.setWeight(QFont::Weight(std::clamp(req.weight, 100, 900)));
  f.setItalic(req.italic);
  f.setUnderline(req.underline);
  f.setStrikeOut(req.strike_out);
  // Heights below the desktop's own legible size keep that size; larger
  // ones are met with the largest size whose cell fits.
  int want = std::abs(req.height);
  // Only heights above the base font's cell are honoured: with a 16-pixel base, height 10 keeps
  // the base size, while 30 starts at 30 pixels and steps down until the cell is at most 30,
  // stopping at 6. Negative heights count by their magnitude.
  if (want > QFontMetrics(f).height()) {
    int px = want;
    f.setPixelSize(px);
    while (px > 6 && QFontMetrics(f).height() > want)
      f.setPixelSize(--px);
  }
  Hfont h = next_object += 4;
  objects()[h] = {ObjKind::font, 0, f, false};
  return h;
}

// The source is the scroll rectangle clipped to the surface; the moved pixels are drawn only
// inside the clip rectangle, or the scroll rectangle when there is none. The strip the move leaves
// behind is not erased or invalidated here.
bool scroll_dc(Hdc hdc, int dx, int dy, const Rect& scroll, const Rect* clip) {
  Window* w = surface_window(find_dc(hdc));
  if (!w)
    return false;
  QRect src = qrect(scroll) & w->surface.rect();
  QRect keep = (clip ? qrect(*clip) : qrect(scroll)) & w->surface.rect();
  QRect dest = src.translated(dx, dy) & keep;
  QImage moved = w->surface.copy(src);
  {
    QPainter p(&w->surface);
    p.setClipRect(keep);
    p.drawImage(src.topLeft() + QPoint(dx, dy), moved);
  }
  std::vector<test::TextRun> kept;
  // A run whose origin lies in the source moves with it and is kept only if its new origin is
  // inside the kept area; other runs survive unless the moved image lands on them. Scrolling
  // rectangle 0,0,100,100 by dy=-20 drops a run at y=10 (now -10) and moves one at y=50 to 30.
  for (test::TextRun r : w->runs) {
    if (src.contains(r.x, r.y)) {
      r.x += dx;
      r.y += dy;
      r.bounds = {r.bounds.left + dx, r.bounds.top + dy, r.bounds.right + dx, r.bounds.bottom + dy};
      if (keep.contains(r.x, r.y))
        kept.push_back(r);
    } else if (!dest.intersects(qrect(r.bounds))) {
      kept.push_back(r);
    }
  }
  w->runs = std::move(kept);
  show_area(w, keep);
  return true;
}

namespace test {

// The stable sort orders by row then column and keeps drawing order for runs at the same spot.
std::vector<TextRun> text_runs(Hwnd h) {
  Window* w = top_of(h);
  if (!w)
    return {};
  std::vector<TextRun> out = w->runs;
  std::stable_sort(out.begin(), out.end(), [](const TextRun& a, const TextRun& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return out;
}

// Runs on the same y join into one line, with a space wherever a run starts past the previous
// run's right edge: "A" ending at 10 then "B" at 12 gives "A B", at 10 gives "AB".
std::vector<std::string> screen_lines(Hwnd h) {
  std::vector<std::string> lines;
  int last_y = -1 << 30;
  int last_right = 0;
  for (const TextRun& r : text_runs(h)) {
    if (lines.empty() || r.y != last_y) {
      lines.push_back(r.text);
    } else {
      if (r.x > last_right)
        lines.back() += ' ';
      lines.back() += r.text;
    }
    last_y = r.y;
    last_right = r.bounds.right;
  }
  return lines;
}

}  // namespace test
}  // namespace plat
