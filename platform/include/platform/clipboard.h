// The clipboard (plain text). Text is Windows-1252; line ends are converted:
// CR LF and a lone CR become the desktop's LF when set, and LF becomes CR LF
// when read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// Opens the clipboard for a window; false when it is already open.
bool open_clipboard(Hwnd owner);
// Empties it; false when not open.
bool empty_clipboard();
// Puts text on it; false when not open.
bool set_clipboard_text(std::string_view text);
bool close_clipboard();
// The clipboard's text, or nothing when it holds none. Characters without a
// Windows-1252 form become '?'.
std::optional<std::string> get_clipboard_text();

}  // namespace plat
