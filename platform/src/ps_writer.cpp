/*
 * Writes a PostScript file page by page for PsJob. open writes the header and a prolog with a
 * Courier font re-encoded for Windows-1252, and begin_page, text and end_page frame each page.
 * close writes the trailer with the page count. The FILE handle and page counter persist across
 * calls, which must come in that order; once no file is open, each call does nothing or fails.
 * Write errors are gathered into ok_ and reported by open and close.
 */
#include "ps_writer.h"

#include "print_impl.h"

namespace plat::detail {
namespace {

// Glyph names of the Windows-1252 bytes 0x80..0x9F; the rest of the upper
// half matches ISO Latin-1.
const char* const kHighGlyphs[32] = {"Euro",
                                     "space",
                                     "quotesinglbase",
                                     "florin",
                                     "quotedblbase",
                                     "ellipsis",
                                     "dagger",
                                     "daggerdbl",
                                     "circumflex",
                                     "perthousand",
                                     "Scaron",
                                     "guilsinglleft",
                                     "OE",
                                     "space",
                                     "Zcaron",
                                     "space",
                                     "space",
                                     "quoteleft",
                                     "quoteright",
                                     "quotedblleft",
                                     "quotedblright",
                                     "bullet",
                                     "endash",
                                     "emdash",
                                     "tilde",
                                     "trademark",
                                     "scaron",
                                     "guilsinglright",
                                     "oe",
                                     "space",
                                     "zcaron",
                                     "Ydieresis"};

// Builds a PostScript string literal. Parentheses and backslashes are escaped, and control bytes
// and bytes from 0x7F up go out as three-digit octal. Example: the bytes a, ( and 0x80 give
// (a\(\200).
std::string ps_string(std::string_view bytes) {
  std::string out = "(";
  for (unsigned char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + ")";
}

}  // namespace

// Closes a file left open when close was never called; no trailer is written in that case.
PsWriter::~PsWriter() {
  if (f_)
    std::fclose(f_);
}

bool PsWriter::open(std::string_view title) {
  f_ = std::fopen(path_.c_str(), "wb");
  if (!f_)
    return false;
  // Line breaks would end the Title comment line early, so they become spaces.
  std::string t(title);
  for (char& c : t)
    if (c == '\n' || c == '\r')
      c = ' ';
  std::fprintf(f_,
               "%%!PS-Adobe-3.0\n%%%%Title: %s\n%%%%Creator: platform\n"
               "%%%%BoundingBox: 0 0 612 792\n%%%%Pages: (atend)\n%%%%EndComments\n"
               "%%%%BeginProlog\n"
               "/CodePageEncoding ISOLatin1Encoding 256 array copy def\n",
               t.c_str());
  // Bytes 0x80 to 0x9F get these glyph names over their Latin-1 entries, matching the Windows-1252
  // text the job passes.
  for (int i = 0; i < 32; ++i)
    std::fprintf(f_, "CodePageEncoding %d /%s put\n", 0x80 + i, kHighGlyphs[i]);
  std::fprintf(f_,
               "/Courier findfont dup length dict begin\n"
               "  {1 index /FID ne {def} {pop pop} ifelse} forall\n"
               "  /Encoding CodePageEncoding def currentdict end\n"
               "/Courier-Win exch definefont pop\n"
               "/T {moveto show} bind def\n"
               "%%%%EndProlog\n");
  ok_ = !std::ferror(f_);
  return ok_;
}

bool PsWriter::begin_page() {
  if (!f_)
    return false;
  // Pages are numbered from 1 for the Page comment and the trailer. The scale 0.24 is 72/300
  // points per unit, so the 3300-unit page height maps to 792 points. The font matrix's negative y
  // undoes the flipped axis.
  ++pages_;
  // Page units are 1/300 inch from the top-left corner, y growing down;
  // the font is flipped back so text stands upright.
  std::fprintf(f_,
               "%%%%Page: %d %d\nsave\n0 792 translate 0.24 -0.24 scale\n"
               "/Courier-Win findfont [%d 0 0 -%d 0 0] makefont setfont\n",
               pages_, pages_, kPrintAscent, kPrintAscent);
  return true;
}

void PsWriter::text(int x, int y, std::string_view bytes) {
  if (f_)
    std::fprintf(f_, "%s %d %d T\n", ps_string(bytes).c_str(), x, y);
}

// restore undoes the page's save, dropping its transform and font before the next page.
void PsWriter::end_page() {
  if (f_)
    std::fputs("restore showpage\n", f_);
}

bool PsWriter::close() {
  if (!f_)
    return false;
  // The trailer supplies the page count that the header promised as (atend).
  std::fprintf(f_, "%%%%Trailer\n%%%%Pages: %d\n%%%%EOF\n", pages_);
  ok_ = ok_ && !std::ferror(f_);
  ok_ = std::fclose(f_) == 0 && ok_;
  // Cleared so that the destructor does not close the file again and later calls fail.
  f_ = nullptr;
  return ok_;
}

}  // namespace plat::detail
