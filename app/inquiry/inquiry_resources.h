// The inquiry mode's menu "InquiryMenu" and accelerator table "InquiryAcc".
#pragma once

#include "platform/menu.h"

namespace vantrel {

namespace inq_cmd {
inline constexpr int exit = 3;
inline constexpr int help = 410;
inline constexpr int page_up = 415;
inline constexpr int page_down = 420;
inline constexpr int home = 425;
inline constexpr int end = 430;
inline constexpr int line_up = 435;
inline constexpr int line_down = 440;
inline constexpr int triggers = 755;
inline constexpr int print = 920;
inline constexpr int copy = 945;
}  // namespace inq_cmd

inline constexpr const char kInquiryMenuName[] = "InquiryMenu";
inline constexpr const char kInquiryAccName[] = "InquiryAcc";
inline constexpr const char kInquiriesHelpKey[] = "INQUIRIES";

plat::MenuTemplate InquiryMenuTemplate();
plat::AcceleratorTable InquiryAccelerators();
// Registers both with the layer; safe to call more than once.
void RegisterInquiryResources();

}  // namespace vantrel
