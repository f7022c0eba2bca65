#include "corrections/item_lookup.h"

#include <cstdio>

#include "core/control_record.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/working_account.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace vantrel::corr {

std::string ItemEntry(const CheckRecord& item) {
  char text[64];
  const std::string payee = item.payee.str();
  std::snprintf(text, sizeof text, "%04d-(%5.2f)%-20.20s", item.item_no, item.amount,
                payee.c_str());
  return text;
}

std::optional<int> ReadItemNumber(std::string_view field) {
  const std::string text(field.substr(0, kNumberChars));
  int number = 0;
  if (std::sscanf(text.c_str(), "%d", &number) != 1 || number < 1)
    return std::nullopt;
  return number;
}

Status ReadItem(int item_no, CheckRecord& out) {
  if (item_no < 1)
    return ISAM_NOT_FOUND;
  CheckRecord item;
  const Status s = ReadRecord(state().checks_handle, 1, FormatItemNumber(item_no), item);
  // Only an item stored under its own number counts; the control record's
  // "0000" can never answer, whatever was typed.
  if (s == ISAM_OK && item.number == kControlNumber)
    return ISAM_NOT_FOUND;
  if (s == ISAM_OK)
    out = item;
  return s;
}

void FillItemList(plat::Hwnd combo) {
  plat::set_cursor(plat::Cursor::wait);
  ProgramState& st = state();
  // The control record sorts first, but it is left out by its number rather
  // than by its place, so no item is lost when it is missing.
  FillComboFromDataSet<CheckRecord>(combo, st.checks_handle, st.check_record,
                                    [](const CheckRecord& item) {
                                      if (item.number == kControlNumber)
                                        return std::string();
                                      return ItemEntry(item);
                                    });
  plat::set_cursor(plat::Cursor::arrow);
}

Reread ReadAgain(int item_no) {
  Reread r;
  CheckRecord item;
  const Status s = ReadItem(item_no, item);
  if (s == ISAM_OK) {
    r.item = item;
    return r;
  }
  char text[96];
  if (s == ISAM_NOT_FOUND)
    std::snprintf(text, sizeof text, "Item %04d is no longer on file; nothing changed", item_no);
  else
    std::snprintf(text, sizeof text, "Item %04d not read: %s", item_no, StatusText(s).c_str());
  r.error = text;
  return r;
}

}  // namespace vantrel::corr
