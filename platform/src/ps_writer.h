// A small PostScript (DSC 3.0) writer for text pages in Windows-1252.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace plat::detail {

class PsWriter {
 public:
  explicit PsWriter(std::string path) : path_(std::move(path)) {}
  ~PsWriter();
  // Creates the file and writes the prolog; false when it cannot be created.
  bool open(std::string_view title);
  bool begin_page();
  // Shows text with its baseline at (x, y) in 300-per-inch units from the
  // page's top-left corner.
  void text(int x, int y, std::string_view bytes);
  void end_page();
  // Writes the trailer; false when any write failed.
  bool close();

 private:
  std::string path_;
  std::FILE* f_ = nullptr;
  int pages_ = 0;
  bool ok_ = true;
};

}  // namespace plat::detail
