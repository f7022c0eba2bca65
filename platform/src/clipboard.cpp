// The clipboard, as plain text.
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core.h"
#include "platform/text.h"

namespace plat {
namespace {

// Tracks whether open_clipboard has been called without a matching close_clipboard;
// empty_clipboard and set_clipboard_text refuse to act while it is false.
bool open_now = false;

}  // namespace

bool open_clipboard(Hwnd) {
  detail::ensure_app();
  // Only one open at a time: a second open without a close fails.
  if (open_now)
    return false;
  open_now = true;
  return true;
}

bool empty_clipboard() {
  if (!open_now)
    return false;
  QGuiApplication::clipboard()->clear();
  return true;
}

bool set_clipboard_text(std::string_view text) {
  if (!open_now)
    return false;
  std::string out;
  out.reserve(text.size());
  // Each CRLF pair and each lone CR becomes a single LF before Qt sees the text, so "a\r\nb\rc" is
  // stored as "a\nb\nc".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += text[i];
    }
  }
  QGuiApplication::clipboard()->setText(from_cp1252(out));
  return true;
}

bool close_clipboard() {
  // Answers whether the clipboard was open and leaves it closed either way, so a second close
  // returns false.
  return std::exchange(open_now, false);
}

std::optional<std::string> get_clipboard_text() {
  detail::ensure_app();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText())
    return std::nullopt;
  std::string in = to_cp1252(data->text());
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    // Reading needs no open clipboard; each CRLF, lone LF or lone CR comes back as CRLF, so
    // "a\nb\r\nc" reads as "a\r\nb\r\nc".
    if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
      continue;
    if (in[i] == '\n' || in[i] == '\r') {
      out += "\r\n";
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace plat
