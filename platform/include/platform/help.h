// The help engine: a help window that shows topics of a help file.
//
// Help file format (UTF-8 text). Each topic starts with a line
//     === KEY ===
// followed by a title line and a body in simple HTML (Qt rich text) up to the
// next topic line. The first topic is the index and has the key INDEX; its
// title names the whole help in the window's title. Escape closes the window. Links
// to other topics are written <a href="topic:KEY">...</a>. Keys compare
// without case; lines before the first topic line are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

// Directories searched, in order, for a help file named without a '/'.
void set_help_search_path(std::vector<std::string> dirs);

// Opens (or raises) the help window on the file's index; false when the file
// is not found or has no topics.
bool help_index(Hwnd owner, std::string_view file);
// Opens the topic with this key (Windows-1252); false when the file or key is
// not found (the window then shows the index, when it could be read).
bool help_key(Hwnd owner, std::string_view file, std::string_view key);
// Closes the help window opened for this file.
bool help_quit(Hwnd owner, std::string_view file);

// For tests and screenshots: the help window's handle-free state.
struct HelpState {
  bool open = false;
  std::string file;   // resolved path
  std::string key;    // key of the topic shown
  std::string title;  // its title line
  // The window's title: the index's title line, then " - " and the topic's
  // title line unless the index is shown ("Vantrel Help - Deposits").
  std::string window_title;
};
HelpState help_state();

}  // namespace plat
