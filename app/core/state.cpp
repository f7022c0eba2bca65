/*
 * Holds the single program state in a function-local static created on first use. From it derive
 * the open-window test, the main window's title and the base names of the account's data sets.
 */
#include "core/state.h"

#include "platform/window.h"

namespace vantrel {

ProgramState& state() {
  static ProgramState s;
  return s;
}

void ResetState() {
  // Every field, window slots and store handles included, gets its default value again.
  state() = ProgramState{};
}

bool AnyWindowOpen() {
  for (const auto& w : state().windows) {
    if (w.open)
      return true;
  }
  return false;
}

void SetAccountTitle(plat::Hwnd main, std::string_view name) {
  plat::set_window_text(main, "Vantrel - " + std::string(name));
}

std::string ChecksBaseName() {
  return BaseName(state().account, state().account.checks_name);
}
std::string CategoriesBaseName() {
  return BaseName(state().account, state().account.categories_name);
}
std::string PayeesBaseName() {
  return BaseName(state().account, state().account.payees_name);
}
std::string AutomaticBaseName() {
  return BaseName(state().account, state().account.automatic_name);
}

}  // namespace vantrel
