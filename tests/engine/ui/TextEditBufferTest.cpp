/*
 * Checks a one-line text buffer whose caret, length and limit count whole UTF-8 characters, not
 * bytes.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextEditBuffer.h"

namespace engine {
namespace {

TEST(TextEditBuffer, TypesAtTheCaretAndDeletesWholeCharacters) {
  TextEditBuffer b;
  b.setText("TM");
  // The caret stood at the end after setText, so this puts it between "T" and "M".
  b.moveLeft();
  EXPECT_TRUE(b.insert("o"));
  EXPECT_EQ(b.text(), "ToM");
  b.moveEnd();
  b.insert("\xC3\xA9");  // é, two bytes
  EXPECT_EQ(b.length(), 4u);
  EXPECT_TRUE(b.backspace());
  EXPECT_EQ(b.text(), "ToM") << "both bytes went";
  b.moveHome();
  EXPECT_FALSE(b.backspace());
  b.moveRight();
  b.moveRight();
  EXPECT_EQ(b.caret(), 2u);
}

TEST(TextEditBuffer, KeepsToTheLimitAndToOneLine) {
  TextEditBuffer b;
  b.setCharacterLimit(5);
  EXPECT_TRUE(b.insert("ab\ncd\tef\xC3\xA9gh"));
  EXPECT_EQ(b.text(), "abcde") << "control characters dropped, the rest cut at the limit";
  EXPECT_FALSE(b.insert("x"));
  b.backspace();
  // Four characters are left, so one of the two fits and the other is refused.
  b.insert("\xC3\xA9\xC3\xA9");
  EXPECT_EQ(b.text(), "abcd\xC3\xA9") << "the limit counts characters, not bytes";
  // Zero means no limit: the "z" becomes a sixth character.
  b.setCharacterLimit(0);
  b.insert("\xFF\x80z");
  EXPECT_EQ(b.text(), "abcd\xC3\xA9z") << "malformed bytes are dropped";
}

}  // namespace
}  // namespace engine
