/*
 * Wraps the store's C calls for creating, opening and closing data sets. It also tests for a data
 * file on disk and turns status codes into text.
 */
#include "core/store_io.h"

#include <filesystem>

namespace vantrel {

StoreDefinition MakeDefinition(const DataSetLayout& layout) {
  StoreDefinition def{};
  def.record_size = layout.record_size;
  def.key_count = static_cast<std::int16_t>(layout.keys.size());
  // The layouts in records.h have one or two keys each.
  for (std::size_t i = 0; i < layout.keys.size() && i < ISAM_MAX_KEYS; ++i) {
    def.keys[i] = {layout.keys[i].offset, layout.keys[i].length, 0};
  }
  return def;
}

Status CreateDataSet(std::string_view base_name, const DataSetLayout& layout) {
  const StoreDefinition def = MakeDefinition(layout);
  // The base name is copied into a std::string because the C call needs a terminated string, and a
  // string_view need not be one.
  return CREATEISAM(std::string(base_name).c_str(), &def);
}

Status OpenDataSet(StoreHandle& handle, std::string_view base_name) {
  return OPENISAM(&handle, std::string(base_name).c_str());
}

Status CloseDataSet(StoreHandle& handle) {
  return CLOSEISAM(&handle);
}

void CloseAfterUse(StoreHandle& handle) {
  (void)CLOSEISAM(&handle);
}

bool DataSetExists(std::string_view base_name) {
  std::error_code ec;
  // The error_code overload reports a failing check as false instead of throwing.
  return std::filesystem::exists(std::string(base_name) + ".IDT", ec);
}

std::string StatusText(Status status) {
  char text[128] = {};
  ERRORISAM(status, text);
  return text;
}

}  // namespace vantrel
