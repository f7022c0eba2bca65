// Message boxes.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace plat {

// Button sets and icons, combined with |.
namespace mb {
inline constexpr std::uint32_t ok = 0x00;
inline constexpr std::uint32_t ok_cancel = 0x01;
inline constexpr std::uint32_t abort_retry_ignore = 0x02;
inline constexpr std::uint32_t yes_no_cancel = 0x03;
inline constexpr std::uint32_t yes_no = 0x04;
inline constexpr std::uint32_t retry_cancel = 0x05;
inline constexpr std::uint32_t buttons_mask = 0x0F;
inline constexpr std::uint32_t icon_stop = 0x10;
inline constexpr std::uint32_t icon_question = 0x20;
inline constexpr std::uint32_t icon_exclamation = 0x30;
inline constexpr std::uint32_t icon_information = 0x40;
inline constexpr std::uint32_t icon_mask = 0xF0;
inline constexpr std::uint32_t default_button2 = 0x100;  // the second button is the default
}  // namespace mb

// Shows a modal message box owned by `owner` (texts are Windows-1252) and
// returns the id of the button pressed (id::ok, id::cancel, id::yes, ...).
// Closing the box without a button answers id::cancel where there is one,
// else id::ok (or id::no for yes/no).
int message_box(Hwnd owner, std::string_view text, std::string_view caption, std::uint32_t flags);

}  // namespace plat
