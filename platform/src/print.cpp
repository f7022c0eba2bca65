// Printer device contexts: PDF files, PostScript files of our own and the
// system's print queues.
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "core.h"
#include "platform/print.h"
#include "platform/text.h"
#include "print_impl.h"
#include "ps_writer.h"

namespace plat {
namespace detail {

// Opens a page lazily on the first draw or frame. A failed begin is sticky: every later draw and
// frame of this document fails, and end reports -1.
bool PrinterJob::ensure_page() {
  if (!started_ || failed_)
    return false;
  if (page_open_)
    return true;
  if (!begin_page()) {
    failed_ = true;
    return false;
  }
  page_open_ = true;
  return true;
}

// Returns false before start_doc or after a failure. The Dc is unused.
bool PrinterJob::text(const Dc&, int x, int y, std::string_view bytes) {
  if (!ensure_page())
    return false;
  draw(x, y, bytes);
  return true;
}

// Fixed pitch: 5 bytes measure 120 by 50 units.
Size PrinterJob::extent(std::string_view bytes) const {
  return {int(bytes.size()) * kPrintCharWidth, kPrintLineHeight};
}

TextMetrics PrinterJob::metrics() const {
  TextMetrics tm;
  tm.height = kPrintLineHeight;
  tm.ascent = kPrintAscent;
  tm.descent = kPrintLineHeight - kPrintAscent;
  tm.ave_char_width = kPrintCharWidth;
  tm.max_char_width = kPrintCharWidth;
  return tm;
}

// Refuses a second start while a document is open. A failed open leaves the job unstarted.
int PrinterJob::start(std::string_view name) {
  if (started_)
    return -1;
  if (!open(from_cp1252(name)))
    return -1;
  started_ = true;
  failed_ = false;
  pages_ = 0;
  return 1;
}

// A frame with nothing drawn still opens and finishes a blank page, so each call adds one page.
int PrinterJob::frame() {
  if (!ensure_page())
    return -1;
  finish_page();
  page_open_ = false;
  ++pages_;
  return 1;
}

// An open page is finished and counted before closing. The result is -1 if the device fails to
// close or any page failed.
int PrinterJob::end() {
  if (!started_)
    return -1;
  if (page_open_) {
    finish_page();
    page_open_ = false;
    ++pages_;
  }
  started_ = false;
  bool ok = close() && !failed_;
  return ok ? 1 : -1;
}

namespace {

QFont print_font() {
  QFont f(QStringLiteral("Courier"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPixelSize(kPrintAscent);
  return f;
}

// Pages painted with QPainter on a PDF writer or a system printer.
class PainterJob : public PrinterJob {
 protected:
  virtual QPagedPaintDevice* device() = 0;
  // QPainter::begin starts the first page itself, so only later pages ask the device for a new
  // one.
  bool begin_page() override {
    if (painter_.isActive())
      return device()->newPage();
    if (!painter_.begin(device()))
      return false;
    painter_.setFont(print_font());
    painter_.setPen(Qt::black);
    return true;
  }
  void draw(int x, int y, std::string_view bytes) override {
    painter_.drawText(x, y + kPrintAscent, from_cp1252(bytes));
  }
  void finish_page() override {}
  bool close() override {
    // A document without pages still gets one blank page, so the output
    // is a valid file.
    if (!painter_.isActive() && !painter_.begin(device()))
      return false;
    return painter_.end();
  }
  // Letter paper with no margins, so device coordinates start at the paper's corner.
  void setup(QPagedPaintDevice* d) {
    d->setPageSize(QPageSize(QPageSize::Letter));
    d->setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  QPainter painter_;
};

class PdfJob : public PainterJob {
 public:
  explicit PdfJob(QString path) : path_(std::move(path)) {}

 protected:
  QPagedPaintDevice* device() override { return writer_.get(); }
  bool open(const QString& title) override {
    // The writer writes into file_, so it is destroyed before the file is closed and reopened.
    writer_.reset();
    file_.close();
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    writer_ = std::make_unique<QPdfWriter>(&file_);
    writer_->setResolution(printer_dpi);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("platform"));
    setup(writer_.get());
    return true;
  }
  // The writer does not tell when its output cannot be written (a full
  // disk), so the file it writes through is asked.
  bool close() override {
    bool ok = PainterJob::close();
    // Each check runs even when an earlier one failed, so the file is always flushed and closed.
    ok = file_.flush() && ok;
    ok = file_.error() == QFileDevice::NoError && ok;
    file_.close();
    return ok && file_.error() == QFileDevice::NoError;
  }

 private:
  QString path_;
  QFile file_;
  std::unique_ptr<QPdfWriter> writer_;
};

class QueueJob : public PainterJob {
 public:
  explicit QueueJob(QPrinterInfo info) : info_(std::move(info)) {}

 protected:
  QPagedPaintDevice* device() override { return printer_.get(); }
  bool open(const QString& title) override {
    // The explicit resolution replaces the one HighResolution picks, so device units follow
    // printer_dpi.
    printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
    printer_->setResolution(printer_dpi);
    printer_->setFullPage(true);
    printer_->setDocName(title);
    setup(printer_.get());
    // An unusable queue makes start_doc fail here rather than at the first page.
    return printer_->isValid();
  }

 private:
  QPrinterInfo info_;
  std::unique_ptr<QPrinter> printer_;
};

class PsJob : public PrinterJob {
 public:
  explicit PsJob(std::string path) : writer_(std::move(path)) {}

 protected:
  bool open(const QString& title) override { return writer_.open(to_cp1252(title)); }
  bool begin_page() override { return writer_.begin_page(); }
  // Passes the baseline: the cell top moved down by the ascent.
  void draw(int x, int y, std::string_view bytes) override {
    writer_.text(x, y + kPrintAscent, bytes);
  }
  void finish_page() override { writer_.end_page(); }
  bool close() override { return writer_.close(); }

 private:
  PsWriter writer_;
};

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Null for unknown handles and for device contexts that are not printers.
PrinterJob* job_of(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  return dc ? dc->printer : nullptr;
}

}  // namespace
}  // namespace detail

using namespace detail;

// The driver name is case-insensitive. PDF and PSCRIPT write to the file named by port, which must
// not be empty. Any other driver prints to the queue named by device, or to the default queue when
// device is empty. Returns 0 when no queue is found.
Hdc create_printer_dc(std::string_view driver, std::string_view device, std::string_view port) {
  ensure_app();
  std::string d = upper(driver);
  std::unique_ptr<PrinterJob> job;
  if (d == "PDF" || d == "PSCRIPT") {
    if (port.empty())
      return 0;
    if (d == "PDF") {
      job = std::make_unique<PdfJob>(QString::fromLocal8Bit(port.data(), qsizetype(port.size())));
    } else {
      job = std::make_unique<PsJob>(std::string(port));
    }
  } else {
    QPrinterInfo info = device.empty() ? QPrinterInfo::defaultPrinter()
                                       : QPrinterInfo::printerInfo(from_cp1252(device));
    if (info.isNull())
      return 0;
    job = std::make_unique<QueueJob>(info);
  }
  Dc dc;
  // The Dc takes the job as a raw pointer, and delete_dc is what frees it.
  dc.printer = job.release();
  return new_dc(dc);
}

// Only printer contexts are deleted here. An unfinished document is ended first so its output is
// closed.
bool delete_dc(Hdc hdc) {
  Dc* dc = find_dc(hdc);
  if (!dc || !dc->printer)
    return false;
  if (dc->printer->started())
    dc->printer->end();
  delete dc->printer;
  erase_dc(hdc);
  return true;
}

// Always Letter at 300 units per inch, 2550 by 3300, whatever the job writes to.
int printer_physical_page_size(Hdc hdc, Size& out) {
  if (!job_of(hdc))
    return -1;
  out = {kPageWidth, kPageHeight};
  return 1;
}

int start_doc(Hdc hdc, std::string_view document_name) {
  PrinterJob* j = job_of(hdc);
  return j ? j->start(document_name) : -1;
}

int new_frame(Hdc hdc) {
  PrinterJob* j = job_of(hdc);
  return j ? j->frame() : -1;
}

int end_doc(Hdc hdc) {
  PrinterJob* j = job_of(hdc);
  return j ? j->end() : -1;
}

int printer_page_count(Hdc hdc) {
  PrinterJob* j = job_of(hdc);
  return j ? j->pages() : 0;
}

}  // namespace plat
