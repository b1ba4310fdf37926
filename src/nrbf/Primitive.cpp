#include "nrbf/Primitive.h"

#include <algorithm>
#include <bit>

namespace nrbf {

std::optional<Primitive> Primitive::decimal(std::string_view text) {
  Primitive p;
  p.type_ = PrimitiveType::Decimal;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    p.negative_ = true;
    ++i;
  }
  // As the platform's parser does, "1." and ".5" are accepted (and print back as "1" and "0.5").
  // The magnitude in three 32-bit words, multiplied by ten and added to digit by digit.
  std::uint64_t words[3] = {0, 0, 0};
  bool digits = false;
  bool point = false;
  int scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (point && ++scale > 28) return std::nullopt;
    std::uint64_t carry = static_cast<std::uint64_t>(c - '0');
    for (std::uint64_t& word : words) {
      const std::uint64_t next = word * 10 + carry;
      word = next & 0xFFFFFFFFu;
      carry = next >> 32;
    }
    if (carry != 0) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  p.scale_ = static_cast<std::uint8_t>(scale);
  p.bits_ = words[0] | words[1] << 32;
  p.high_ = static_cast<std::uint32_t>(words[2]);
  return p;
}

std::string Primitive::decimalText() const {
  std::uint64_t words[3] = {bits_ & 0xFFFFFFFFu, bits_ >> 32, high_};
  std::string digits;
  // Divide the magnitude by ten until it is zero, collecting remainders.
  while (words[0] != 0 || words[1] != 0 || words[2] != 0) {
    std::uint64_t remainder = 0;
    for (int w = 2; w >= 0; --w) {
      const std::uint64_t value = remainder << 32 | words[w];
      words[w] = value / 10;
      remainder = value % 10;
    }
    digits.push_back(static_cast<char>('0' + remainder));
  }
  while (digits.size() <= scale_) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
  return negative_ ? "-" + digits : digits;
}

}  // namespace nrbf
