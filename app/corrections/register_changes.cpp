#include "corrections/register_changes.h"

#include "core/register.h"

namespace vantrel::corr {
namespace {

// The register core's outcome as the correction windows report it: a payee
// not on file changes nothing and is no failure.
ChangeResult FromRegister(const RegisterResult& r, const CheckRecord& item) {
  ChangeResult result{r.status, {}};
  if (r.ok() && r.payee_status != ISAM_OK && r.payee_status != ISAM_NOT_FOUND)
    result.payee_not_updated = item.payee.str();
  return result;
}

}  // namespace

ChangeResult RewriteItem(const CheckRecord& before, const CheckRecord& after) {
  return FromRegister(vantrel::RewriteItem(before, after), before);
}

ChangeResult DeleteItem(const CheckRecord& before) {
  return FromRegister(vantrel::DeleteItem(before), before);
}

std::string ChangeText(const ChangeResult& result, const std::string& done) {
  if (result.status != ISAM_OK)
    return StatusText(result.status);
  if (!result.payee_not_updated.empty())
    return "Payee total not updated: " + result.payee_not_updated;
  return done;
}

}  // namespace vantrel::corr
