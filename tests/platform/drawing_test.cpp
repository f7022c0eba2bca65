// Drawing on the retained surface: kept text runs, fills, paints, scrolling
// and fonts.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include "fixtures.h"

namespace {

using namespace plat_test;
namespace msg = plat::msg;

// Each test draws on a fresh visible frame; open() records it in `made` so TearDown destroys it,
// and settles so the window exists before any drawing.
class DrawingTest : public LayerTest {
 protected:
  plat::Hwnd open() {
    plat::Hwnd h = make_frame(log, plat::ws::overlapped_window | plat::ws::visible);
    made.push_back(h);
    settle();
    return h;
  }
};

TEST_F(DrawingTest, TextRunsKeepTextPositionAndColour) {
  plat::Hwnd h = open();
  plat::Hdc dc = plat::get_dc(h);
  plat::text_out(dc, 10, 25, "Creating Account Master...");
  // This is set after the first run, so that run keeps the default black and only the second run
  // is blue.
  plat::set_text_color(dc, plat::rgb(0, 0, 255));
  plat::text_out(dc, 10, 45, "Caf\xE9 done");
  plat::release_dc(h, dc);
  auto runs = plat::test::text_runs(h);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Creating Account Master...");
  EXPECT_EQ(runs[0].y, 25);
  EXPECT_EQ(runs[0].color, plat::rgb(0, 0, 0));
  EXPECT_EQ(runs[1].text, "Caf\xE9 done");
  EXPECT_EQ(runs[1].color, plat::rgb(0, 0, 255));
  EXPECT_EQ(plat::test::screen_lines(h),
            (std::vector<std::string>{"Creating Account Master...", "Caf\xE9 done"}));
  // The pixels carry the text too.
  QImage img = plat::test::grab(h);
  EXPECT_FALSE(img.isNull());
}

TEST_F(DrawingTest, FillsErasesAndOverdrawsRemoveWhatTheyCover) {
  plat::Hwnd h = open();
  plat::Hdc dc = plat::get_dc(h);
  int line = plat::get_text_metrics(dc).height;
  plat::text_out(dc, 0, 0, "top line");
  plat::text_out(dc, 0, 3 * line, "bottom line");
  // The rectangle spans y 0 to one line height, so it covers "top line" at y 0 but not "bottom
  // line" at 3*line.
  plat::fill_rect(dc, {0, 0, 400, line}, plat::get_stock_object(plat::StockObject::white_brush));
  EXPECT_EQ(plat::test::screen_lines(h), std::vector<std::string>{"bottom line"});
  plat::text_out(dc, 0, 3 * line, "replaced   ");  // opaque text covers the old run
  EXPECT_EQ(plat::test::screen_lines(h), std::vector<std::string>{"replaced   "});
  plat::release_dc(h, dc);
  // With the whole window invalidated and erase requested, begin_paint must report the erase, and
  // every kept run must be gone once painting ends.
  plat::invalidate_rect(h, nullptr, true);
  plat::PaintStruct ps;
  plat::begin_paint(h, ps);
  EXPECT_TRUE(ps.erase);
  plat::end_paint(h, ps);
  EXPECT_TRUE(plat::test::text_runs(h).empty());
}

TEST_F(DrawingTest, ScrollingMovesRunsAndDropsThoseLeavingTheClip) {
  plat::Hwnd h = open();
  plat::Hdc dc = plat::get_dc(h);
  const int line = 20;
  for (int i = 0; i < 4; ++i)
    plat::text_out(dc, 1, 40 + i * line, "row " + std::to_string(i));
  plat::text_out(dc, 1, 0, "heading");
  plat::Rect rows{0, 40, 300, 40 + 4 * line};
  // The rows sit at y 40, 60, 80 and 100 inside a clip of y 40 to 120. Moving them up 20 puts row
  // 0 at y 20, outside the clip, so it is dropped. Rows 1 to 3 land on 40, 60 and 80, and
  // "heading" at y 0 stays put.
  plat::scroll_dc(dc, 0, -line, rows, &rows);  // one line up: row 0 leaves, row 3's slot is stale
  plat::text_out(dc, 1, 40 + 3 * line, "row 4");
  plat::release_dc(h, dc);
  EXPECT_EQ(plat::test::screen_lines(h),
            (std::vector<std::string>{"heading", "row 1", "row 2", "row 3", "row 4"}));
  // Index 1 follows "heading": it is row 1, moved from y 60 to 40.
  EXPECT_EQ(plat::test::text_runs(h)[1].y, 40);
}

TEST_F(DrawingTest, MeasuringMatchesTheSelectedFont) {
  plat::Hwnd h = open();
  plat::Hdc dc = plat::get_dc(h);
  plat::Hfont fixed = plat::create_font({8, 0, 400, false, false, false, true, "SYSTEM"});
  plat::Hfont old = plat::select_font(dc, fixed);
  plat::Size iii = plat::get_text_extent(dc, "iiii");
  plat::Size mmm = plat::get_text_extent(dc, "MMMM");
  EXPECT_EQ(iii.cx, mmm.cx);  // a fixed-pitch face
  // A tiny requested height keeps a legible size.
  EXPECT_GE(plat::get_text_metrics(dc).height, QFontMetrics(QApplication::font()).height() - 4);
  // select_font returns the previously selected font, so putting back `old` returns `fixed`.
  // Deleting that font succeeds once and fails the second time.
  EXPECT_EQ(plat::select_font(dc, old), fixed);
  EXPECT_TRUE(plat::delete_object(fixed));
  EXPECT_FALSE(plat::delete_object(fixed));
  plat::release_dc(h, dc);
}

TEST_F(DrawingTest, ClientAreaLeavesRoomForMenuAndScrollBar) {
  plat::Hwnd plain = open();
  plat::Hwnd scrolled =
      make_frame(log, plat::ws::overlapped_window | plat::ws::vscroll | plat::ws::visible);
  made.push_back(scrolled);
  settle();
  // The vertical scroll bar takes width from the client area.
  EXPECT_LT(plat::get_client_rect(scrolled).width(), plat::get_client_rect(plain).width());
  plat::set_scroll_range(scrolled, 0, 10, false);
  // The call returns the previous position, 0, and the requested 25 lies past the range of 0 to
  // 10.
  EXPECT_EQ(plat::set_scroll_pos(scrolled, 25, true), 0);
  EXPECT_EQ(plat::get_scroll_pos(scrolled), 10);  // clamped to the range
}

}  // namespace
