#include "masters/category_dialog.h"

#include <string>

#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/field_rules.h"
#include "core/state.h"
#include "core/store_io.h"
#include "masters/master_common.h"
#include "masters/master_fields.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace category_dlg;

enum class Mode { retrieve, update, add, remove };

constexpr int kDescriptionChars = decltype(CategoryRecord::description)::kChars;
constexpr const char kNoCode[] = "You must select or enter a Category";
constexpr const char kBadCode[] = "Category may not be ~ or non-ASCII";

// The window's own mode; there is at most one category window.
Mode g_mode = Mode::retrieve;

DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::categories,
                            "CATEGORIES",
                            "Category update cancelled",
                            data_set::categories,
                            ControlWriteBack::none,
                            {{kStatusLineId, plat::rgb(255, 0, 0)}},
                            [](plat::Hwnd d) { FocusItem(d, kCategory); }});
  return frame;
}

void SetMode(plat::Hwnd h, Mode mode) {
  static constexpr const char* kCaptions[] = {"Retrieve", "Update", "Add", "Delete"};
  g_mode = mode;
  plat::set_dlg_item_text(h, kAction, kCaptions[static_cast<int>(mode)]);
}

// After a completed update, add or delete: ready for the next code.
void UnlockCode(plat::Hwnd h) {
  EnableFields(h, {kCategory}, true);
  plat::combo_limit_text(plat::get_dlg_item(h, kCategory), 1);
  FocusItem(h, kCategory);
}

void ResetForm(plat::Hwnd h) {
  ClearFields(h, {kDescription}, false);
  plat::set_dlg_item_text(h, kCategory, "");
  UnlockCode(h);
  SetMode(h, Mode::retrieve);
}

// Shows a category for editing: the code field locked, the description open.
void ShowForEdit(plat::Hwnd h, std::string_view description, Mode mode) {
  EnableFields(h, {kCategory}, false);
  plat::set_dlg_item_text(h, kDescription, description);
  EnableFields(h, {kDescription}, true);
  FocusItem(h, kDescription);
  SetMode(h, mode);
}

void Lookup(plat::Hwnd h, const std::string& code, Status read) {
  plat::set_dlg_item_text(h, kCategory, code);
  if (read == ISAM_OK) {
    ShowForEdit(h, state().category_record.description.view(), Mode::update);
  } else {
    ShowForEdit(h, "", Mode::add);
  }
}

// Runs the mode's store call and returns its status text; empty when the
// call failed in a way the user cannot correct here.
std::string Change(plat::Hwnd h, const std::string& code) {
  ProgramState& st = state();
  CategoryRecord& c = st.category_record;
  const std::string description = plat::get_dlg_item_text(h, kDescription, kDescriptionChars);
  Status s = ISAM_OK;
  const char* done = "";
  if (g_mode == Mode::update) {
    c.description = description;
    s = ModifyRecord(st.categories_handle, c);
    done = "Category was updated";
  } else {
    c.code = code;
    c.description = description;
    s = g_mode == Mode::add ? StoreRecord(st.categories_handle, c)
                            : DeleteRecord(st.categories_handle, c);
    done = g_mode == Mode::add ? "Category was added" : "Category was deleted";
  }
  if (s != ISAM_OK)
    return StatusText(s);
  if (g_mode == Mode::remove)
    plat::check_dlg_button(h, kDelete, false);
  ResetForm(h);
  return done;
}

void Action(plat::Hwnd h) {
  const std::string code = plat::get_dlg_item_text(h, kCategory, 1);
  if (code.empty() || code == " ") {
    Frame().SetStatus(kNoCode);
    return;
  }
  if (!IsFileableKey(code)) {
    Frame().SetStatus(kBadCode);
    FocusItem(h, kCategory);
    return;
  }
  ProgramState& st = state();
  // The read also makes a found category the record the store rewrites.
  const Status read = ReadRecord(st.categories_handle, 1, code, st.category_record);
  if (g_mode == Mode::retrieve) {
    Lookup(h, code, read);
    return;
  }
  Frame().SetStatus(Change(h, code));
}

// The box marks a delete and the button's caption follows the mark
// ("Delete", or "Update" when unmarked). In Update and Delete mode it also
// switches the action; in Retrieve and Add mode the action stays the lookup
// or the add, and the next lookup puts the mode's caption back.
void ToggleDelete(plat::Hwnd h) {
  const bool checked = !plat::is_dlg_button_checked(h, kDelete);
  plat::check_dlg_button(h, kDelete, checked);
  if (g_mode == Mode::update || g_mode == Mode::remove) {
    SetMode(h, checked ? Mode::remove : Mode::update);
  } else {
    plat::set_dlg_item_text(h, kAction, checked ? "Delete" : "Update");
  }
}

void CategoryNotification(plat::Hwnd h, std::uint16_t code) {
  ProgramState& st = state();
  if (code == plat::notify::drop_down) {
    FillCategoryList(plat::get_dlg_item(h, kCategory));
  } else if (code == plat::notify::sel_change) {
    const std::string chosen = ChosenEntry(h, kCategory);
    if (chosen.empty())
      return;
    const Status read =
        ReadRecord(st.categories_handle, 1, chosen.substr(0, 1), st.category_record);
    // The field shows the whole entry while it is locked; only its first
    // character counts, and the one-character limit returns with the field.
    plat::combo_limit_text(plat::get_dlg_item(h, kCategory), 0);
    plat::set_dlg_item_text(h, kCategory, chosen);
    if (read == ISAM_OK) {
      ShowForEdit(h, st.category_record.description.view(), Mode::update);
    } else {
      ShowForEdit(h, "", Mode::add);
    }
  }
}

// The data set is open and the status line clear (the frame's part).
void Init(plat::Hwnd h) {
  plat::set_dlg_item_text(h, kCategory, "");
  plat::set_dlg_item_text(h, kDescription, "");
  LimitEditFields(h, {{kDescription, kDescriptionChars}});
  SetMode(h, Mode::retrieve);
  plat::combo_limit_text(plat::get_dlg_item(h, kCategory), 1);
  FocusItem(h, kCategory);
}

plat::LResult Command(plat::Hwnd h, int id, int code) {
  switch (id) {
    case kAction:
      Action(h);
      break;
    case kCancel:
      // The texts and the delete mark stay, so the user sees what was abandoned.
      Frame().ShowCancelText();
      EnableFields(h, {kDescription}, false);
      UnlockCode(h);
      SetMode(h, Mode::retrieve);
      break;
    case kDelete:
      ToggleDelete(h);
      break;
    case kCategory:
      CategoryNotification(h, code);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

plat::LResult CATEGORYWNDPROC(plat::Hwnd h, plat::Msg m, plat::WParam w, plat::LParam l) {
  return Frame().Dispatch(h, m, w, l, {&Init, &Command, 0});
}

plat::Hwnd CreateCategoryWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kCategoryTemplateName, &CategoryTemplate, owner, CATEGORYWNDPROC);
}

}  // namespace vantrel
