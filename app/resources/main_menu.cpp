// "MainMenu", "SubHelpMenu" and "MainAcc".
#include "platform/messages.h"
#include "resources/resources.h"

namespace vantrel {

using plat::MenuItem;
namespace mf = plat::mf;

namespace {

// Makes a command item whose flags default to none; the empty child list marks it as a leaf.
MenuItem Item(const char* text, int id, std::uint32_t flags = mf::none) {
  return MenuItem{text, id, flags, {}};
}
// A separator has no text and id 0; only its flag matters.
MenuItem Separator() {
  return MenuItem{"", 0, mf::separator, {}};
}
// A popup carries id 0 because choosing it opens its child list rather than sending a command.
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
  return MenuItem{text, 0, mf::popup, std::move(items)};
}

}  // namespace

// The top level holds five popups and then a direct "F1=Help" item that sends help_index. "New
// Automatic Master", "Update Automatic Triggers" and "Automatic Triggers" start grayed.
// ShowPendingIfActive and ToggleTriggers change only the check mark of "Automatic Triggers".
plat::MenuTemplate MainMenuTemplate() {
  return {
      Popup(
          "&Maintenance",
          {Popup("&Initialize Data", {Item("New &Account Master", cmd::new_accounts),
                                      Item("New &Payee Master", cmd::new_payees),
                                      Item("New Cate&gory Master", cmd::new_categories),
                                      Item("New Auto&matic Master", cmd::new_automatic, mf::grayed),
                                      Item("New &Check Master", cmd::new_checks)}),
           Popup("&Update Control Data",
                 {Item("Update &Accounts", cmd::update_accounts),
                  Item("Update Cate&gories", cmd::update_categories),
                  Item("Update &Payees", cmd::update_payees),
                  Item("Update Auto&matic Triggers", cmd::update_automatic, mf::grayed)}),
           Separator(), Item("Automatic Triggers", cmd::automatic_triggers, mf::grayed),
           Item("C&hange Working Account", cmd::change_account), Separator(),
           Item("Start New &Year", cmd::start_new_year),
           Item("Re&build Payee Balances", cmd::rebuild_payees),
           Item("Re&org Check Data Set", cmd::reorganise), Separator(), Item("E&xit", cmd::exit)}),
      Popup("&Transactions",
            {Item("&Deposits", cmd::deposits), Item("&Withdrawals", cmd::withdrawals)}),
      Popup("&Lists", {Item("&Inquiries/Repts", cmd::inquiries)}),
      Popup("&Corrections",
            {Item("&Data Corrections", cmd::corrections), Item("&Void/Unvoid Check", cmd::voids)}),
      Popup("&Balancing",
            {Item("&Clear Checks", cmd::clearing), Item("&Bal Bank Stmt", cmd::bank_balance)}),
      Item("\bF1=Help", cmd::help_index),
  };
}

// Its single item sends kHelpCommandId (410). ShowHelp sends the same command to the active
// modeless window when F1 is pressed there.
plat::MenuTemplate SubHelpMenuTemplate() {
  return {Item("\bTransaction &Help", kHelpCommandId)};
}

// F1 with no modifier maps to help_index (400), which RunCommand passes to ShowHelp.
plat::AcceleratorTable MainAccelerators() {
  return {{plat::vk::f1, 0, cmd::help_index}};
}

}  // namespace vantrel
