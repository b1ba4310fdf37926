/*
 * Edits UTF-8 text by whole code points while keeping the caret as a byte offset. Deleting and
 * moving step over continuation bytes, so in well-formed text the caret lands between characters.
 * Typed text is filtered on its way in, whereas setText takes its string unchecked.
 */
#include "engine/ui/TextEditBuffer.h"

namespace engine {
namespace {

bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so bad input still moves).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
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
    const auto lead = static_cast<unsigned char>(typed[i]);
    std::size_t n = sequenceLength(lead);
    // A sequence cut short by the end of the input, or a stray continuation byte, is taken as one
    // byte; being 0x80 or above, it then counts as malformed and is dropped.
    if (i + n > typed.size() || continuationByte(lead)) n = 1;
    bool wellFormed = n == 1 ? lead < 0x80 : true;
    for (std::size_t k = 1; k < n && wellFormed; ++k) wellFormed = continuationByte(static_cast<unsigned char>(typed[i + k]));
    const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
    if (wellFormed && !control) {
      // Tested per code point, so text that is too long goes in up to the limit.
      if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
      text_.insert(caret_, typed, i, n);
      caret_ += n;
      ++count;
      changed = true;
    }
    // Malformed input advances one byte only, so C3 41 drops C3 and still inserts the 'A'.
    i += wellFormed ? n : 1;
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
