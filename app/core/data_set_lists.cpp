/*
 * Fills the category and payee drop-downs from their data sets, reading each record into the
 * program state's shared record buffer through FillComboFromDataSet.
 */
#include "core/data_set_lists.h"

#include "core/field_rules.h"
#include "core/state.h"

namespace vantrel {

void FillCategoryList(plat::Hwnd combo) {
  FillComboFromDataSet<CategoryRecord>(
      combo, state().categories_handle, state().category_record, [](const CategoryRecord& c) {
        // A category without a description gets an empty text, so it is left out of the list.
        if (c.description.empty())
          return std::string();
        return CategoryEntry(CategoryCode(c.code.view()), c.description.view());
      });
}

void FillPayeeList(plat::Hwnd combo) {
  FillComboFromDataSet<PayeeRecord>(combo, state().payees_handle, state().payee_record,
                                    [](const PayeeRecord& p) { return p.name.str(); });
}

}  // namespace vantrel
