// printf-style formatting that always writes numbers with a "." decimal
// point, whatever locale the desktop gave the program.
#pragma once

#include <string>

namespace vantrel {

std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vantrel
