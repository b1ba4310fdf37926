#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The text of a single-line input field being edited: UTF-8 text with a caret between code points.
// Typed text goes in at the caret up to the character limit (in code points; 0 = no limit); line
// breaks and other control characters are dropped, as a single line takes none, and so is every byte
// that is not part of well-formed UTF-8, so the text always is.
class TextEditBuffer {
 public:
  const std::string& text() const { return text_; }
  // Replaces the text (as given, whatever the limit) and puts the caret at its end.
  void setText(std::string text);
  // Byte offset of the caret in text(), always on a code point boundary.
  std::size_t caret() const { return caret_; }
  int characterLimit() const { return limit_; }
  void setCharacterLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }
  // Code points in the text.
  std::size_t length() const;

  // Inserts typed text at the caret; returns whether anything went in.
  bool insert(const std::string& typed);
  // Deletes the code point before the caret; returns whether anything went.
  bool backspace();
  void moveLeft();
  void moveRight();
  void moveHome() { caret_ = 0; }
  void moveEnd() { caret_ = text_.size(); }

 private:
  std::string text_;
  std::size_t caret_ = 0;
  int limit_ = 0;
};

}  // namespace engine
