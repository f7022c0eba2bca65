/*
 * Holds the single InquiryState, created on first use and shared by every inquiry file.
 */
#include "inquiry/inquiry_state.h"

namespace vantrel {

InquiryState& inquiry() {
  static InquiryState s;
  return s;
}

}  // namespace vantrel
