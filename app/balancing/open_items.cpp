#include "balancing/open_items.h"

#include <string>

#include "core/register.h"

#include "platform/window.h"

namespace vantrel {

Status OpenItemWalk::Open(std::string_view base_name) {
  Close();
  status_ = OpenDataSet(handle_, base_name);
  open_ = status_ == ISAM_OK;
  record_ = CheckRecord{};
  return status_;
}

void OpenItemWalk::Close() {
  if (open_)
    CloseAfterUse(handle_);
  open_ = false;
  handle_ = StoreHandle{};
  status_ = ISAM_NOT_OPEN;
}

void OpenItemWalk::Start() {
  if (!open_)
    return;
  record_ = CheckRecord{};
  record_.cleared = 1;
  status_ = ReadFirstRecord(handle_, 1, "", record_);
  if (status_ == ISAM_OK)
    Advance();
}

void OpenItemWalk::Advance() {
  if (open_)
    status_ = ReadNextRecord(handle_, 1, record_);
}

void OpenItemWalk::AdvancePast(std::string_view number) {
  if (!open_)
    return;
  const std::string after(number);
  CheckRecord found;
  if (ReadRecord(handle_, 1, after, found) == ISAM_OK) {
    Advance();
    return;
  }
  // The item is gone: read from the start up to the first record after it.
  status_ = ReadFirstRecord(handle_, 1, "", record_);
  while (status_ == ISAM_OK) {
    status_ = ReadNextRecord(handle_, 1, record_);
    if (status_ == ISAM_OK && record_.number.view() > after)
      return;
  }
}

Status OpenItemWalk::ClearItem() {
  if (!open_)
    return status_;
  CheckRecord fresh;
  Status s = ReadRecord(handle_, 1, record_.number.view(), fresh);
  if (s == ISAM_OK) {
    CheckRecord cleared = fresh;
    cleared.cleared = 1;
    // The cleared mark counts for neither the balance nor a payee's total,
    // so the rewrite moves nothing else.
    s = RewriteItem(handle_, fresh, cleared).status;
    if (s == ISAM_OK)
      record_ = cleared;
  }
  return s;
}

// Reads on from the current record to the next open one. Only the cleared
// flag of each record is looked at until one is open, so passing over a
// long run of cleared items costs little more than the reads themselves.
Status OpenItemWalk::ReadToOpenItem() {
  RecordImage<CheckRecord> image{};
  while (true) {
    const Status s = READNEXTISAM(&handle_, 1, image.data());
    if (s != ISAM_OK)
      return s;
    if (image[kClearedOffset] == 0 && image[kClearedOffset + 1] == 0) {
      record_ = Decode<CheckRecord>(image);
      return ISAM_OK;
    }
  }
}

int NextOpenItem(OpenItemWalk& walk) {
  const plat::Cursor previous = plat::set_cursor(plat::Cursor::wait);
  if (walk.record_.cleared != 0 && walk.status_ == ISAM_OK)
    walk.status_ = walk.ReadToOpenItem();
  plat::set_cursor(previous);
  return walk.status_ == ISAM_OK ? 0 : 1;
}

}  // namespace vantrel
