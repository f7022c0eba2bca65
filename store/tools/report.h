// The quendex tool's listings of a loaded store.
#ifndef QUENDEX_TOOL_REPORT_H
#define QUENDEX_TOOL_REPORT_H

#include <ostream>

#include "store_image.h"

namespace quendex {

// The header, every slot with its number, and every key in key order.
void PrintDump(const StoreImage& image, std::ostream& out);
// Records, deleted slots, and the blocks and fill of each key.
void PrintStat(const StoreImage& image, std::ostream& out);

}  // namespace quendex

#endif  // QUENDEX_TOOL_REPORT_H
