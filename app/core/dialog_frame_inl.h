// Template part of dialog_frame.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace vantrel {

template <class R>
void FillComboFromDataSet(plat::Hwnd combo, StoreHandle& handle, R& buffer,
                          const std::function<std::string(const R&)>& entry) {
  plat::combo_reset(combo);
  // The entries are gathered first and added in one go: a register's list
  // holds thousands of them.
  std::vector<std::string> texts;
  PositionAtStart(handle, 1);
  while (ReadNextRecord(handle, 1, buffer) == ISAM_OK) {
    std::string text = entry(buffer);
    if (!text.empty())
      texts.push_back(std::move(text));
  }
  plat::combo_add_strings(combo, texts);
}

}  // namespace vantrel
