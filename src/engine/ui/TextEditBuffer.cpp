#include "engine/ui/TextEditBuffer.h"

namespace engine {
namespace {

bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the well-formed UTF-8 sequence at `at` in `text`, or 0 when none starts there: a stray
// continuation byte, a lead byte that no code point uses (C0, C1, F5-FF), an overlong form, a UTF-16
// surrogate (ED A0-BF), a code point beyond U+10FFFF, or a sequence cut short.
std::size_t wellFormedLength(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  // The range the second byte must lie in; the later ones are plain continuation bytes.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + n > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (!continuationByte(byte(k))) return 0;
  }
  return n;
}

// C0 controls, DEL and the C1 controls (U+0080-U+009F, C2 80-9F in UTF-8).
bool controlCharacter(const std::string& text, std::size_t at, std::size_t n) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (n == 1) return lead < 0x20 || lead == 0x7F;
  return n == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

}  // namespace

void TextEditBuffer::setText(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
}

std::size_t TextEditBuffer::length() const {
  std::size_t n = 0;
  for (unsigned char c : text_) n += continuationByte(c) ? 0 : 1;
  return n;
}

bool TextEditBuffer::insert(const std::string& typed) {
  std::size_t count = length();
  bool changed = false;
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t n = wellFormedLength(typed, i);
    // Malformed bytes are dropped one at a time, so the well-formed text after them still goes in.
    if (n == 0) {
      ++i;
      continue;
    }
    if (!controlCharacter(typed, i, n)) {
      if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
      text_.insert(caret_, typed, i, n);
      caret_ += n;
      ++count;
      changed = true;
    }
    i += n;
  }
  return changed;
}

bool TextEditBuffer::backspace() {
  if (caret_ == 0) return false;
  std::size_t start = caret_ - 1;
  while (start > 0 && continuationByte(static_cast<unsigned char>(text_[start]))) --start;
  text_.erase(start, caret_ - start);
  caret_ = start;
  return true;
}

void TextEditBuffer::moveLeft() {
  if (caret_ == 0) return;
  --caret_;
  while (caret_ > 0 && continuationByte(static_cast<unsigned char>(text_[caret_]))) --caret_;
}

void TextEditBuffer::moveRight() {
  if (caret_ >= text_.size()) return;
  ++caret_;
  while (caret_ < text_.size() && continuationByte(static_cast<unsigned char>(text_[caret_]))) ++caret_;
}

}  // namespace engine
