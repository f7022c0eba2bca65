// Printer jobs behind printer device contexts.
#pragma once

#include <QString>
#include <string_view>

#include "drawing_impl.h"

namespace plat::detail {

// Device-unit metrics of the printer font: a fixed-pitch face of 40 units
// (9.6 points) on lines 50 units apart, 24 units per character.
inline constexpr int kPrintLineHeight = 50;
inline constexpr int kPrintAscent = 40;
inline constexpr int kPrintCharWidth = 24;
inline constexpr int kPageWidth = 2550;   // 8.5 inches at 300 per inch
inline constexpr int kPageHeight = 3300;  // 11 inches

class PrinterJob {
 public:
  virtual ~PrinterJob() = default;
  bool text(const Dc& dc, int x, int y, std::string_view bytes);
  Size extent(std::string_view bytes) const;
  TextMetrics metrics() const;
  int start(std::string_view name);
  int frame();
  int end();
  int pages() const { return pages_; }
  bool started() const { return started_; }

 protected:
  virtual bool open(const QString& title) = 0;
  virtual bool begin_page() = 0;
  // Draws text whose cell's top-left corner is at (x, y).
  virtual void draw(int x, int y, std::string_view bytes) = 0;
  virtual void finish_page() = 0;
  virtual bool close() = 0;

 private:
  bool ensure_page();
  bool started_ = false;
  bool page_open_ = false;
  bool failed_ = false;
  int pages_ = 0;
};

}  // namespace plat::detail
