// Little-endian encoding of the integers kept in store files. Every field is
// encoded byte by byte, so the files are the same on every build.
#ifndef QUENDEX_CODING_H
#define QUENDEX_CODING_H

#include <bit>
#include <cstdint>
#include <cstring>

namespace quendex {

inline void PutInt16(uint8_t* out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits & 0xff);
  out[1] = static_cast<uint8_t>(bits >> 8);
}

inline int16_t GetInt16(const uint8_t* in) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

inline void PutInt32(uint8_t* out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xff);
}

inline int32_t GetInt32(const uint8_t* in) {
  // Key blocks hold fifty of these; on little-endian hosts one load does it.
  if constexpr (std::endian::native == std::endian::little) {
    int32_t value;
    std::memcpy(&value, in, sizeof value);
    return value;
  }
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

}  // namespace quendex

#endif  // QUENDEX_CODING_H
