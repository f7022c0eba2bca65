// Template part of dialog_frame.h.
#pragma once

#include "platform/controls.h"

namespace vantrel {

template <class R>
void FillComboFromDataSet(plat::Hwnd combo, StoreHandle& handle, R& buffer,
                          const std::function<std::string(const R&)>& entry) {
  plat::combo_reset(combo);
  ReadFirstRecord(handle, 1, "", buffer);
  while (ReadNextRecord(handle, 1, buffer) == ISAM_OK) {
    const std::string text = entry(buffer);
    if (!text.empty())
      plat::combo_add_string(combo, text);
  }
}

}  // namespace vantrel
