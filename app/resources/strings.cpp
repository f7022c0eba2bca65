// The string table. The version comes from the build.
#include "resources/resources.h"

namespace vantrel {

std::string LoadResourceString(int id) {
  switch (id) {
    case str::version:
      return VANTREL_VERSION;
    case str::author:
      return "The Vantrel team";
    case str::contact:
      return "vantrel@example.org";
    case str::release_date:
      return "December 2026";
    default:
      return {};
  }
}

}  // namespace vantrel
