// The program's own resources: menus, accelerator tables, the dialog
// templates of the About box and the pending-transactions dialog, the string
// table, and the help menu every modeless dialog attaches. Each lives in
// app/resources/; a modeless window's template lives beside the window, in
// its feature folder.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/menu.h"

namespace vantrel {

// Command ids of the main menu and the system menu additions.
namespace cmd {
inline constexpr int about = 100;         // system menu "A&bout Checkbook..."
inline constexpr int new_features = 102;  // system menu "&New Features..."
inline constexpr int start_new_year = 200;
inline constexpr int new_accounts = 203;
inline constexpr int new_checks = 205;
inline constexpr int new_payees = 210;
inline constexpr int new_categories = 215;
inline constexpr int update_accounts = 217;
inline constexpr int update_categories = 220;
inline constexpr int update_payees = 225;
inline constexpr int change_account = 227;
inline constexpr int reorganise = 228;
inline constexpr int rebuild_payees = 229;
inline constexpr int deposits = 230;
inline constexpr int withdrawals = 235;
inline constexpr int inquiries = 245;
inline constexpr int corrections = 250;
inline constexpr int voids = 255;
inline constexpr int clearing = 260;
inline constexpr int bank_balance = 265;
inline constexpr int exit = 299;
inline constexpr int new_automatic = 381;
inline constexpr int update_automatic = 382;
inline constexpr int automatic_triggers = 385;
inline constexpr int help_index = 400;
}  // namespace cmd

// String table entries shown by the About box.
namespace str {
inline constexpr int version = 400;
inline constexpr int author = 405;
inline constexpr int contact = 410;
inline constexpr int release_date = 415;
}  // namespace str

// Controls of the About box that receive the string table entries.
namespace about_dlg {
inline constexpr int kVersion = 846;
inline constexpr int kAuthor = 847;
inline constexpr int kContact = 848;
inline constexpr int kReleaseDate = 805;
}  // namespace about_dlg

// Controls of the pending automatic transactions dialog.
namespace pending_dlg {
inline constexpr int kList = 812;
inline constexpr int kProcess = 160;
inline constexpr int kProcessAll = 165;
inline constexpr int kCancel = 2;
inline constexpr int kStop = 170;
}  // namespace pending_dlg

// The one item of "SubHelpMenu", the help menu of every modeless dialog.
inline constexpr int kHelpCommandId = 410;
// The help file the main window and the dialogs open.
inline constexpr const char kHelpFile[] = "vantrel.hlp";
// The help topic of the system menu's "&New Features..." (command 102).
inline constexpr const char kWhatsNewKey[] = "WHATS NEW";

inline constexpr const char kMainMenuName[] = "MainMenu";
inline constexpr const char kSubHelpMenuName[] = "SubHelpMenu";
inline constexpr const char kMainAccName[] = "MainAcc";
inline constexpr const char kAboutBoxName[] = "AboutBox";
inline constexpr const char kPendingDialogName[] = "AutoProcDlg";

plat::MenuTemplate MainMenuTemplate();
plat::MenuTemplate SubHelpMenuTemplate();
plat::AcceleratorTable MainAccelerators();
plat::DialogTemplate AboutBoxTemplate();
plat::DialogTemplate PendingTemplate();

// A string table entry, at most 20 characters; empty for an unknown id.
std::string LoadResourceString(int id);

// Registers the menus, accelerators and frame dialogs with the layer; safe
// to call more than once.
void RegisterProgramResources();

}  // namespace vantrel
