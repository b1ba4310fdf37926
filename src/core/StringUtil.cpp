#include "core/StringUtil.h"

#include <cstdint>

namespace {

// The code point of the well-formed two-byte sequence at `at` (the only length whose letters the
// table below changes), or 0.
char32_t twoByteCodePoint(const std::string& text, std::size_t at) {
  if (at + 1 >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]), next = static_cast<unsigned char>(text[at + 1]);
  if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) return 0;
  return static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The capital of a letter of Basic Latin, the Latin-1 Supplement or Latin Extended-A; the letter
// itself when it has no single capital (ß is handled by the caller; ĸ and ŉ have none; µ, whose
// capital is Greek, stays the micro sign it is mostly typed as).
char32_t capitalOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return U'I';
  if (c == 0x17F) return U'S';
  // In 0100-0137 and 014A-0177 the capital comes first in each pair; in 0139-0148 and 0179-017E
  // the small letter does.
  if ((c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

constexpr char32_t kSharpS = 0xDF;

}  // namespace

std::string StringUtil::parseIntFromString(const std::string& val) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = 0;
  while (start < val.size() && !isDigit(val[start])) ++start;
  // With no digit found, start equals val.size(), which substr accepts.
  std::size_t end = start;
  while (end < val.size() && isDigit(val[end])) ++end;
  return val.substr(start, end - start);
}

std::size_t StringUtil::characterCount(const std::string& val) {
  std::size_t n = 0;
  for (unsigned char c : val) n += (c & 0xC0) != 0x80;
  return n;
}

std::string StringUtil::toUpper(const std::string& val, std::size_t maxCharacters) {
  std::size_t sharpS = 0;
  for (std::size_t i = 0; i + 1 < val.size(); ++i) sharpS += twoByteCodePoint(val, i) == kSharpS;
  const bool spellSharpS = maxCharacters == 0 || characterCount(val) + sharpS <= maxCharacters;
  std::string out;
  out.reserve(val.size() + sharpS);
  for (std::size_t i = 0; i < val.size();) {
    const auto byte = static_cast<unsigned char>(val[i]);
    if (byte < 0x80) {
      appendUtf8(out, capitalOf(byte));
      ++i;
      continue;
    }
    const char32_t c = twoByteCodePoint(val, i);
    if (c == 0) {
      // Longer sequences (no letter of the table) and malformed bytes are kept as they are.
      out += val[i++];
      continue;
    }
    if (c == kSharpS && spellSharpS) out += "SS";
    else appendUtf8(out, c == kSharpS ? c : capitalOf(c));
    i += 2;
  }
  return out;
}
