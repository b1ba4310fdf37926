/*
 * Checks the editing rules of TextEditBuffer: where typing and deleting act, how the character
 * limit cuts input, and which bytes are refused. Positions and lengths count characters while the
 * text is UTF-8, so the tests use multi-byte characters to tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextEditBuffer.h"

namespace engine {
namespace {

TEST(TextEditBuffer, TypesAtTheCaretAndDeletesWholeCharacters) {
  TextEditBuffer b;
  b.setText("TM");
  b.moveLeft();
  EXPECT_TRUE(b.insert("o"));
  EXPECT_EQ(b.text(), "ToM");
  b.moveEnd();
  b.insert("\xC3\xA9");  // é, two bytes
  // Four characters in five bytes, as the last one takes two.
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
  // A partial insert still returns true; false comes below, when the buffer is full and nothing
  // goes in.
  EXPECT_TRUE(b.insert("ab\ncd\tef\xC3\xA9gh"));
  EXPECT_EQ(b.text(), "abcde") << "control characters dropped, the rest cut at the limit";
  EXPECT_FALSE(b.insert("x"));
  b.backspace();
  // There is room for one more character, so the first of the two is kept whole and the second
  // dropped.
  b.insert("\xC3\xA9\xC3\xA9");
  EXPECT_EQ(b.text(), "abcd\xC3\xA9") << "the limit counts characters, not bytes";
  // A limit of 0 means no limit: a sixth character is accepted next.
  b.setCharacterLimit(0);
  b.insert("\xFF\x80z");
  EXPECT_EQ(b.text(), "abcd\xC3\xA9z") << "malformed bytes are dropped";
}

// Bad bytes vanish while their neighbours stay: in "cut short inside the text" the z ends the
// unfinished sequence and is kept. The C1 control is well formed but dropped as a control
// character.
TEST(TextEditBuffer, TakesOnlyWellFormedUtf8) {
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
  };
  const std::vector<Case> cases{
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"overlong NUL", "a\xC0\x80z", "az"},
      {"overlong slash", "a\xC1\xAFz", "az"},
      {"overlong three bytes", "a\xE0\x80\xAFz", "az"},
      {"overlong four bytes", "a\xF0\x80\x80\xAFz", "az"},
      {"high surrogate", "a\xED\xA0\x80z", "az"},
      {"low surrogate", "a\xED\xBF\xBFz", "az"},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80z", "az"},
      {"lead F5", "a\xF5\x80\x80\x80z", "az"},
      {"lead F7", "a\xF7\xBF\xBF\xBFz", "az"},
      {"lead FE and FF", "a\xFE\xFFz", "az"},
      {"stray continuation", "a\x80\xBFz", "az"},
      {"cut short inside the text", "a\xE2\x82z", "az"},
      {"cut short at the end", "a\xF0\x9F\x98", "a"},
      {"C1 control", "a\xC2\x85z", "az"},
  };
  for (const Case& c : cases) {
    TextEditBuffer b;
    b.insert(c.typed);
    EXPECT_EQ(b.text(), c.kept) << c.what;
  }
}

}  // namespace
}  // namespace engine
