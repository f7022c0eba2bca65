// Control operations. Texts are Windows-1252 bytes. Each call returns quietly
// (false / -1 / empty) when the handle is not a control of the right kind.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// ---- By dialog and id -------------------------------------------------------

// Sets a control's text; sends no edit-change notification.
bool set_dlg_item_text(Hwnd dialog, int id, std::string_view text);
// At most max_chars characters (max_chars < 0: all).
std::string get_dlg_item_text(Hwnd dialog, int id, int max_chars = -1);
// Shows a number in decimal (unsigned when is_signed is false and value >= 0).
bool set_dlg_item_int(Hwnd dialog, int id, long value, bool is_signed = true);
// Reads a decimal number (leading and trailing blanks allowed); *ok false and
// 0 when the text is not a number in range.
long get_dlg_item_int(Hwnd dialog, int id, bool* ok = nullptr, bool is_signed = true);
// Check box / radio button marks.
bool check_dlg_button(Hwnd dialog, int id, bool checked);
bool is_dlg_button_checked(Hwnd dialog, int id);
// Checks `check` and unchecks the other radio buttons with ids first..last.
bool check_radio_button(Hwnd dialog, int first, int last, int check);
LResult send_dlg_item_message(Hwnd dialog, int id, Msg m, WParam w, LParam l);

// ---- Edit controls (also the edit part of a combo box) ---------------------

// Limits the characters the user may type (0 = no limit). Text set from code
// (set_dlg_item_text, a combo selection) is not cut: it shows whole, and
// the user may shorten it but not lengthen it.
bool edit_limit_text(Hwnd edit, int max_chars);
// Selects characters start..end (end -1 = to the end) of an edit.
bool edit_set_sel(Hwnd edit, int start, int end);

// ---- Buttons ---------------------------------------------------------------

bool button_set_check(Hwnd button, bool checked);
bool button_get_check(Hwnd button);
// Makes this push button the one Enter presses (others lose the mark).
bool button_set_default(Hwnd dialog, int id);

// ---- Combo boxes ------------------------------------------------------------

// Empties the list (the edit part keeps its text).
bool combo_reset(Hwnd combo);
// Adds an entry, in text order for a sorted box (case-insensitive) or at the
// end; returns its index.
int combo_add_string(Hwnd combo, std::string_view text);
// Adds many entries at once, as combo_add_string adds each in turn (a
// sorted box keeps them in text order, each after the entries equal to it),
// but with one change of the list, so a list of thousands fills fast.
// Returns the number of entries added, -1 when combo is no combo box.
int combo_add_strings(Hwnd combo, std::span<const std::string> texts);
int combo_get_count(Hwnd combo);
int combo_get_cur_sel(Hwnd combo);  // -1 when none
// Selects an entry and shows it in the edit part (-1 clears); no notification.
int combo_set_cur_sel(Hwnd combo, int index);
std::string combo_get_lb_text(Hwnd combo, int index);
// First entry after `start` (-1 = from the top) beginning with prefix,
// case-insensitive; -1 when none.
int combo_find_string(Hwnd combo, int start, std::string_view prefix);
bool combo_limit_text(Hwnd combo, int max_chars);
// Opens or closes the list (opening sends the drop-down notification first).
bool combo_show_dropdown(Hwnd combo, bool show);

// ---- List boxes --------------------------------------------------------------

bool list_reset(Hwnd list);
int list_add_string(Hwnd list, std::string_view text);
int list_get_count(Hwnd list);
int list_get_cur_sel(Hwnd list);
int list_set_cur_sel(Hwnd list, int index);  // no notification
std::string list_get_text(Hwnd list, int index);

}  // namespace plat
