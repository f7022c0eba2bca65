// Conversion between the program's Windows-1252 bytes and Qt's Unicode.
//
// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in
// Windows-1252; they map to the control characters U+0081 etc. and back, so
// any byte string survives a round trip. A Unicode character with no
// Windows-1252 form becomes '?' in to_cp1252; edit controls refuse such
// characters instead, so typed text is never silently changed.
#pragma once

#include <string>
#include <string_view>

class QString;

namespace plat {

QString from_cp1252(std::string_view bytes);
std::string to_cp1252(const QString& text);
// True when every character of text has a Windows-1252 form.
bool is_cp1252(const QString& text);
// The UTF-8 form of Windows-1252 bytes, for files read by other programs.
std::string utf8_from_cp1252(std::string_view bytes);

}  // namespace plat
