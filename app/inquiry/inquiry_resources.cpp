/*
 * Builds the inquiry menu and accelerator table in code and registers them under the names the
 * inquiry window loads them by. Menu entries carry the inq_cmd ids and the select_cmd ids of the
 * retrieval module, and the window procedure dispatches on these. The accelerators map unmodified
 * navigation keys to scroll commands.
 */
#include "inquiry/inquiry_resources.h"

#include "inquiry/retrieval.h"
#include "platform/messages.h"

namespace vantrel {
namespace {

namespace mf = plat::mf;
using plat::MenuItem;

// A plain entry with no submenu; flags default to none.
MenuItem Item(const char* text, int id, std::uint32_t flags = mf::none) {
  return MenuItem{text, id, flags, {}};
}

}  // namespace

plat::MenuTemplate InquiryMenuTemplate() {
  const MenuItem separator{"", 0, mf::separator, {}};
  return {
      MenuItem{"&File",
               0,
               mf::popup,
               {Item("&Print to report", inq_cmd::print), separator, Item("&Exit", inq_cmd::exit)}},
      MenuItem{"&Edit", 0, mf::popup, {Item("&Copy", inq_cmd::copy)}},
      MenuItem{"&Select",
               0,
               mf::popup,
               {Item("by &Payee", select_cmd::by_payee), Item("by &Number", select_cmd::by_number),
                Item("by &Date", select_cmd::by_date), Item("by C&R/DR", select_cmd::by_credit),
                Item("by &Category", select_cmd::by_category),
                Item("by &Tax Item", select_cmd::by_tax_item), separator,
                Item("Pa&yee Inquiry", select_cmd::payee_inquiry),
                Item("Auto&matic Triggers", inq_cmd::triggers, mf::grayed)}},
      Item("\bTransaction &Help", inq_cmd::help),
  };
}

plat::AcceleratorTable InquiryAccelerators() {
  namespace vk = plat::vk;
  // Each key has no modifier; Command turns these ids into vertical scroll messages.
  return {{vk::page_up, 0, inq_cmd::page_up}, {vk::page_down, 0, inq_cmd::page_down},
          {vk::home, 0, inq_cmd::home},       {vk::end, 0, inq_cmd::end},
          {vk::up, 0, inq_cmd::line_up},      {vk::down, 0, inq_cmd::line_down}};
}

void RegisterInquiryResources() {
  plat::register_menu(kInquiryMenuName, InquiryMenuTemplate());
  plat::register_accelerators(kInquiryAccName, InquiryAccelerators());
}

}  // namespace vantrel
