#include "corrections/item_lookup.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "core/control_record.h"
#include "core/data_set_lists.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "core/working_account.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace vantrel::corr {

// Built by hand rather than with snprintf: the list of a full register
// formats ten thousand entries each time it drops down.
std::string ItemEntry(const CheckRecord& item) {
  char amount[48];
  const auto [end, ec] =
      std::to_chars(amount, amount + sizeof amount, item.amount, std::chars_format::fixed, 2);
  const std::string_view amount_text(amount, ec == std::errc() ? end - amount : 0);
  std::string entry = FormatItemNumber(item.item_no);
  entry += "-(";
  entry.append(amount_text.size() < 5 ? 5 - amount_text.size() : 0, ' ');
  entry += amount_text;
  entry += ')';
  const std::string_view payee = item.payee.view().substr(0, 20);
  entry += payee;
  entry.append(20 - payee.size(), ' ');
  return entry;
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
  if (s == ISAM_OK && IsControlRecord(item))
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
                                      if (IsControlRecord(item))
                                        return std::string();
                                      return ItemEntry(item);
                                    });
  plat::set_cursor(plat::Cursor::arrow);
}

Reread ReadAgain(int item_no, std::string_view payee_key) {
  Reread r;
  CheckRecord item;
  Status s = ReadItem(item_no, item);
  if (s == ISAM_OK && item.payee_key.view() != payee_key)
    s = ISAM_NOT_FOUND;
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
