#ifndef QUENDEX_STATUS_H
#define QUENDEX_STATUS_H

#include <cstdint>

namespace quendex {

// The text of a status code ("Unknown error" for codes the store never gives).
const char* StatusText(int16_t status);

}  // namespace quendex

#endif  // QUENDEX_STATUS_H
