// Menus and accelerator tables from templates (data, registered by name), and
// the system menu of top-level windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

// Menu item flags (also the result of get_menu_state).
namespace mf {
inline constexpr std::uint32_t none = 0x0000;
inline constexpr std::uint32_t grayed = 0x0001;     // shown gray, cannot be chosen
inline constexpr std::uint32_t disabled = 0x0002;   // cannot be chosen
inline constexpr std::uint32_t checked = 0x0008;    // a check mark in front
inline constexpr std::uint32_t popup = 0x0010;      // opens `items`
inline constexpr std::uint32_t separator = 0x0800;  // a line between items
}  // namespace mf

// One item. A text beginning with the backspace character "\b" (code 8) puts
// this and every later item of the menu bar at its right end.
struct MenuItem {
  std::string text;  // Windows-1252, '&' marks the mnemonic, "\t" starts a shortcut label
  int id = 0;        // command id (0 for popups and separators)
  std::uint32_t flags = mf::none;
  std::vector<MenuItem> items;  // the popup's items
};
using MenuTemplate = std::vector<MenuItem>;

// Registers (or replaces) a menu bar template; names compare without case.
void register_menu(std::string_view name, MenuTemplate tmpl);
// A new menu bar built from a registered template; 0 for an unknown name.
Hmenu load_menu(std::string_view name);
// Attaches a menu bar to a window (0 removes it) and returns the previous
// one, which stays valid until destroy_menu. Picks post msg::command with
// make_long(id, notify::clicked) to the window.
Hmenu set_menu(Hwnd h, Hmenu menu);
Hmenu get_menu(Hwnd h);
bool destroy_menu(Hmenu menu);
// Redraws the window's menu bar (changes show at once anyway).
void draw_menu_bar(Hwnd h);

// Sets or clears the check mark of the item with this command id anywhere in
// the menu; returns the previous mf::checked state, or -1 when not found.
int check_menu_item(Hmenu menu, int id, bool checked);
// Enables (mf::none), grays (mf::grayed) or disables (mf::disabled) an item;
// returns the previous flags, or -1 when not found.
int enable_menu_item(Hmenu menu, int id, std::uint32_t flags);
// The item's flags, or -1 when not found.
int get_menu_state(Hmenu menu, int id);
// The item's text, empty when not found.
std::string get_menu_string(Hmenu menu, int id);

// The system menu of a top-level window (Restore, Move, Size, Minimize,
// Maximize, separator, Close Alt+F4). Items the program appends send
// msg::sys_command with their id.
Hmenu get_system_menu(Hwnd h);
// Appends an item (flags mf::separator for a line) to a menu or popup.
bool append_menu(Hmenu menu, std::uint32_t flags, int id, std::string_view text);

// ---- Accelerators -------------------------------------------------------------

namespace accel_mod {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t shift = 1;
inline constexpr std::uint32_t control = 2;
inline constexpr std::uint32_t alt = 4;
}  // namespace accel_mod

struct Accelerator {
  WParam key = 0;  // a vk code
  std::uint32_t modifiers = accel_mod::none;
  int id = 0;  // the command it gives
};
using AcceleratorTable = std::vector<Accelerator>;

void register_accelerators(std::string_view name, AcceleratorTable table);
// 0 for an unknown name.
Haccel load_accelerators(std::string_view name);
bool destroy_accelerators(Haccel accel);
// When m is a key_down matching the table, sends msg::command with
// make_long(id, notify::accelerator) to h and returns true.
bool translate_accelerator(Hwnd h, Haccel accel, const Message& m);

}  // namespace plat
