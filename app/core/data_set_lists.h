// Drop-down lists filled from a data set: any data set in key order, and the
// category and payee lists the entry and master windows offer.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/store_io.h"
#include "platform/controls.h"
#include "platform/types.h"

namespace vantrel {

// Empties a drop-down list and adds one entry per record of a data set, in
// key order of key 1; `entry` gives an entry's text, or an empty string to
// leave the record out. The data set must be open in `handle`.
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

// The category list: "D - Deposit" for every category with a description.
void FillCategoryList(plat::Hwnd combo);
// The payee list: every payee's name in key order.
void FillPayeeList(plat::Hwnd combo);

}  // namespace vantrel
