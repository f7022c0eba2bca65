#include "inquiry/text_format.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace vantrel {
namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

}  // namespace

std::string CFormat(const char* format, ...) {
  const locale_t previous = uselocale(CLocale());
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  uselocale(previous);
  if (n < 0)
    return {};
  return std::string(buffer, std::min<std::size_t>(std::size_t(n), sizeof buffer - 1));
}

}  // namespace vantrel
