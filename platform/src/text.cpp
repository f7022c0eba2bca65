// Windows-1252 <-> Unicode.
#include "platform/text.h"

#include <QList>
#include <QString>

namespace plat {
namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes without a
// character keep their C1 control code point, so they round-trip.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for a code point, or -1 when there is none.
int byte_of(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
    return int(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u)
      return 0x80 + i;
  return -1;
}

}  // namespace

QString from_cp1252(std::string_view bytes) {
  QString out;
  out.reserve(qsizetype(bytes.size()));
  for (unsigned char b : bytes) {
    out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b)));
  }
  return out;
}

std::string to_cp1252(const QString& text) {
  std::string out;
  out.reserve(size_t(text.size()));
  for (char32_t u : text.toUcs4()) {
    int b = byte_of(u);
    out.push_back(b < 0 ? '?' : char(b));
  }
  return out;
}

bool is_cp1252(const QString& text) {
  for (char32_t u : text.toUcs4())
    if (byte_of(u) < 0)
      return false;
  return true;
}

std::string utf8_from_cp1252(std::string_view bytes) {
  return from_cp1252(bytes).toUtf8().toStdString();
}

}  // namespace plat
