// The walk over the open items of the register: every CheckRecord whose
// `cleared` is 0, in number order (key 1), whatever its kind or date.
//
// The walk keeps a store handle and a record of its own on the checks data
// set. The entry, correction and void windows work through the program-wide
// handle and check buffer, so while they store, rewrite or delete items the
// walk's item and position stay as they were, and the record such a window
// has read last stays its current record for its own rewrite.
#pragma once

#include <string_view>

#include "core/records.h"
#include "core/store_io.h"

namespace vantrel {

class OpenItemWalk {
 public:
  OpenItemWalk() = default;
  OpenItemWalk(const OpenItemWalk&) = delete;
  OpenItemWalk& operator=(const OpenItemWalk&) = delete;
  ~OpenItemWalk() { Close(); }

  // Opens the checks data set of `base_name`; a failed open is kept as the
  // walk's status, so the walk finds nothing.
  Status Open(std::string_view base_name);
  void Close();

  // Positions before the first item and reads the first record, which is
  // the control record (cleared, so the walk passes over it).
  void Start();
  // Reads the record after the current one.
  void Advance();
  // Reads the first record numbered after `number`. Other windows may have
  // stored or deleted items since the walk last read, so the walk finds its
  // place again by the number (the item itself may be gone) before it reads on.
  void AdvancePast(std::string_view number);

  // Marks the item shown cleared: reads it again by its number (so changes
  // other windows made to it meanwhile are kept), sets `cleared` and
  // rewrites it. Returns the store status; the walk stays on the item.
  Status ClearItem();

  const CheckRecord& item() const { return record_; }
  Status status() const { return status_; }

 private:
  friend int NextOpenItem(OpenItemWalk& walk);
  Status ReadToOpenItem();

  // Where the little-endian `cleared` word lies in a CheckRecord's image.
  static constexpr std::size_t kClearedOffset = 115;

  StoreHandle handle_{};
  CheckRecord record_;
  Status status_ = ISAM_NOT_OPEN;
  bool open_ = false;
};

// Moves the walk from its current record to the first record whose
// `cleared` is 0, reading on in key order. Returns 0 when it stands on such
// an item and 1 when none is left (a read failed or the data set ended).
int NextOpenItem(OpenItemWalk& walk);

}  // namespace vantrel
