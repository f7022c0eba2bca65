// Little-endian field encoding for the program's fixed-layout records.
// Records are packed byte arrays; every field is read and written explicitly
// so the files are identical on every host.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// A zero-terminated text field of N bytes holding at most N - 1 characters
// (Windows-1252 bytes, as the records store them).
template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;
  // Characters the field holds, without its terminating zero.
  static constexpr int kChars = static_cast<int>(N) - 1;

  FixedText() = default;
  FixedText(std::string_view s) { set(s); }  // NOLINT: texts convert freely

  // Stores s cut to N - 1 bytes and clears the rest of the field.
  void set(std::string_view s) {
    std::memset(bytes_, 0, N);
    std::memcpy(bytes_, s.data(), s.size() < N - 1 ? s.size() : N - 1);
  }
  FixedText& operator=(std::string_view s) {
    set(s);
    return *this;
  }
  // The text up to the first zero byte, or all N bytes when there is none.
  std::string_view view() const { return {bytes_, ::strnlen(bytes_, N)}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return bytes_[0] == 0; }
  const char* raw() const { return bytes_; }
  char* raw() { return bytes_; }
  bool operator==(const FixedText& o) const { return std::memcmp(bytes_, o.bytes_, N) == 0; }
  bool operator==(std::string_view s) const { return view() == s; }

 private:
  char bytes_[N] = {};
};

// Writes fields one after another into a record image.
class FieldWriter {
 public:
  explicit FieldWriter(std::span<std::uint8_t> out) : out_(out) {}

  void i16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out_[pos_++] = std::uint8_t(u & 0xFF);
    out_[pos_++] = std::uint8_t(u >> 8);
  }
  void f64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
      out_[pos_++] = std::uint8_t(u >> (8 * i));
  }
  void ch(char c) { out_[pos_++] = static_cast<std::uint8_t>(c); }
  template <std::size_t N>
  void text(const FixedText<N>& t) {
    std::memcpy(out_.data() + pos_, t.raw(), N);
    pos_ += N;
  }
  void operator()(std::int16_t v) { i16(v); }
  void operator()(double v) { f64(v); }
  void operator()(char c) { ch(c); }
  template <std::size_t N>
  void operator()(const FixedText<N>& t) {
    text(t);
  }
  std::size_t position() const { return pos_; }

 private:
  std::span<std::uint8_t> out_;
  std::size_t pos_ = 0;
};

// Reads fields one after another from a record image.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> in) : in_(in) {}

  std::int16_t i16() {
    const std::uint16_t u = std::uint16_t(in_[pos_] | (in_[pos_ + 1] << 8));
    pos_ += 2;
    return static_cast<std::int16_t>(u);
  }
  double f64() {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
      u |= std::uint64_t(in_[pos_ + i]) << (8 * i);
    pos_ += 8;
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  char ch() { return static_cast<char>(in_[pos_++]); }
  template <std::size_t N>
  void text(FixedText<N>& t) {
    std::memcpy(t.raw(), in_.data() + pos_, N);
    pos_ += N;
  }
  void operator()(std::int16_t& v) { v = i16(); }
  void operator()(double& v) { v = f64(); }
  void operator()(char& c) { c = ch(); }
  template <std::size_t N>
  void operator()(FixedText<N>& t) {
    text(t);
  }
  std::size_t position() const { return pos_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
};

}  // namespace vantrel
