/*
 * Feeds the reader streams made by the writer or spelled out in hex, and checks the resulting
 * graph or the FormatError. The writer's output serves the round trip, truncation and corruption
 * tests, while the hex streams reach shapes the writer would not produce. In the hex, integers are
 * little-endian and spaces only separate fields. The later tests cover the text of decimals and
 * the sharing of class descriptions between separate reads.
 */
#include <gtest/gtest.h>

#include <random>

#include "GraphEquivalence.h"
#include "GraphFixtures.h"
#include "nrbf/FormatError.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

using fixtures::fromHex;

// Seventeen bytes: record type 0, root id 1, header id -1, then version 1.0. A stream built on it
// must therefore define object 1.
const std::string kHeader = "0001000000ffffffff0100000000000000";

TEST(Reader, ReadsBackWhatTheWriterWrote) {
  const Graph original = fixtures::richGraph();
  const auto bytes = Writer::write(original);
  const Graph read = Reader::read(bytes);
  std::string why;
  EXPECT_TRUE(fixtures::GraphEquivalence(original, read).same(why)) << why;
  // A second write of what was read gives the same bytes: nothing is lost on the way through.
  EXPECT_EQ(Writer::write(read), bytes);
}

TEST(Reader, StopsAtTheMessageEndAndIgnoresWhatFollows) {
  auto bytes = Writer::write(fixtures::richGraph());
  const std::size_t length = bytes.size();
  // The tail begins with 05, the code of a class record, so a reader that went on past the message
  // end would try to parse it.
  bytes.insert(bytes.end(), {0x05, 0xff, 0x00, 0x13, 0x37});
  const Graph withTail = Reader::read(bytes);
  const Graph plain = Reader::read(std::span(bytes).first(length));
  std::string why;
  EXPECT_TRUE(fixtures::GraphEquivalence(plain, withTail).same(why)) << why;
}

TEST(Reader, ResolvesReferencesToObjectsDefinedLaterAndSharedStrings) {
  // An object array whose items refer to a string defined later, then to the same string twice.
  const auto bytes = fromHex(kHeader +
                             "1001000000 03000000 0902000000 0902000000 0603000000 0178"
                             "0602000000 0179 0b");
  // Items 0 and 1 refer to id 2, whose record comes only after the array is filled, so they can be
  // resolved only later. Item 2 is the string "x", defined inline as id 3.
  const Graph g = Reader::read(bytes);
  const ArrayObject* array = g.arrayAt(g.root);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->items.size(), 3u);
  // Equal items here mean one and the same node, not two strings with equal text.
  EXPECT_EQ(array->items[0], array->items[1]);
  EXPECT_EQ(g.stringOf(array->items[0])->value, "y");
  EXPECT_EQ(g.stringOf(array->items[2])->value, "x");
}

TEST(Reader, RefusesMalformedStreamsWithAClearError) {
  struct Case {
    const char* what;
    std::string hex;
    const char* message;
  };
  // Lengths of strings come in groups of seven bits, low group first: ffffff07 claims 16777215
  // bytes. The six-byte length fails earlier, as five bytes are the most a length may take. Array
  // lengths are plain four-byte integers, so e8030000 is 1000 items with a single byte left to
  // fill them.
  const std::vector<Case> cases{
      {"empty", "", "ends in the middle"},
      {"no header", "0b", "does not start with a header"},
      {"other version", "0001000000ffffffff0200000000000000 0b", "unsupported format version"},
      {"no message end", kHeader + "0601000000 0178", "ends in the middle"},
      {"root never defined", kHeader + "0b", "never defines"},
      {"dangling reference", kHeader + "1001000000 01000000 0907000000 0b", "never defines"},
      {"duplicate id", kHeader + "0601000000 0178 0601000000 0178 0b", "defined twice"},
      {"unknown record", kHeader + "63", "unexpected record 99"},
      {"method call", kHeader + "15", "unexpected record 21"},
      {"string longer than the stream", kHeader + "0601000000 ffffff07", "runs past the end"},
      {"string length of six bytes", kHeader + "0601000000 ffffffffff01", "string length out of range"},
      {"negative array length", kHeader + "1001000000 ffffffff 0b", "negative length"},
      {"primitive array longer than the stream", kHeader + "0f01000000 e8030000 08 0b", "runs past the end"},
      {"null run past the array", kHeader + "1001000000 02000000 0d03 0b", "null run past the end"},
      {"null run of zero", kHeader + "1001000000 02000000 0d00 0b", "null run of 0"},
      {"class without types", kHeader + "0301000000 0141 00000000 0b", "without member types"},
      {"short record with unknown metadata", kHeader + "0101000000 05000000 0b", "no earlier record"},
      {"unknown library", kHeader + "0501000000 0141 00000000 09000000 0b", "library 9"},
      {"unknown member type", kHeader + "0401000000 0141 01000000 0161 09 0b", "unknown member type"},
      {"invalid primitive", kHeader + "0401000000 0141 01000000 0161 00 04 0b", "invalid primitive"},
      {"boxed string", kHeader + "1001000000 01000000 0812 0b", "invalid type 18"},
      {"array of rank 0", kHeader + "0701000000 00 00000000 0b", "rank 0"},
      {"bad Char", kHeader + "0f01000000 01000000 03 ff 0b", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    const auto bytes = fromHex(c.hex);
    try {
      Reader::read(bytes);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FormatError& e) {
      // The message is checked too, so a stream refused for some other reason than the row names
      // still fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(Reader, LengthFieldsCannotMakeItAllocateBeyondItsLimits) {
  // A rectangular array claiming 2^31 x 2^31 items, and one huge array filled by a single null run.
  const auto huge = fromHex(kHeader + "0701000000 02 02000000 ffffff7f ffffff7f 02 0b");
  // ffffff7f is 2147483647, a positive length, so the rule against negative lengths does not catch
  // it.
  EXPECT_THROW(Reader::read(huge), FormatError);
  // Five bytes of null run would fill the whole array, so the size of the stream puts no bound on
  // the memory asked for.
  const auto run = fromHex(kHeader + "1001000000 ffffff7f 0effffff7f 0b");
  EXPECT_THROW(Reader::read(run), FormatError);
  ReadLimits small;
  // The limit is inclusive. Both streams below are complete, with null runs that fit their arrays,
  // so only the limit separates 11 items from 10.
  small.maxArrayItems = 10;
  const auto eleven = fromHex(kHeader + "1001000000 0b000000 0d0b 0b");
  EXPECT_THROW(Reader::read(eleven, small), FormatError);
  const auto ten = fromHex(kHeader + "1001000000 0a000000 0d0a 0b");
  const Graph read = Reader::read(ten, small);
  EXPECT_EQ(read.arrayAt(read.root)->items.size(), 10u);
}

TEST(Reader, NestingIsBounded) {
  // Object arrays nested inline, one inside the next, far deeper than the limit.
  std::string hex = kHeader;
  const int depth = 5000;
  for (int i = 1; i <= depth; ++i) {
    char id[9];
    // The id is written low byte first and two bytes are enough for it: 5000 becomes 88130000.
    std::snprintf(id, sizeof id, "%02x%02x%02x%02x", i & 0xff, (i >> 8) & 0xff, 0, 0);
    hex += "10" + std::string(id) + "01000000";
  }
  // A null fills the innermost array and the message end follows, so the stream is well formed and
  // only its depth can be refused.
  hex += "0a0b";
  EXPECT_THROW(Reader::read(fromHex(hex)), FormatError);
}

TEST(Reader, EveryTruncationAndManyCorruptionsFailCleanly) {
  const auto bytes = Writer::write(fixtures::richGraph());
  // Every length short of the full one is tried, zero included. Each cut loses at least the
  // message end, so none may be read.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(Reader::read(std::span(bytes).first(length)), FormatError) << "length " << length;
  }
  // A changed byte either still reads (a value changed) or fails with FormatError; nothing else.
  // What still reads is a whole graph: written out and read again, it is the same graph.
  std::mt19937 random(7);
  int readable = 0, refused = 0;
  for (int i = 0; i < 20000; ++i) {
    auto corrupt = bytes;
    const std::size_t at = random() % corrupt.size();
    // The new byte may equal the old one. The stream is then unchanged and counts as readable.
    corrupt[at] = static_cast<std::uint8_t>(random());
    Graph g;
    try {
      g = Reader::read(corrupt);
    } catch (const FormatError&) {
      ++refused;
      continue;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "byte " << at << ": not a FormatError: " << e.what();
      continue;
    }
    ++readable;
    std::string why;
    // This stands outside the try, so an exception from the writer or the second read fails the
    // test: whatever the reader accepts, the writer has to accept too.
    EXPECT_TRUE(fixtures::GraphEquivalence(g, Reader::read(Writer::write(g))).same(why)) << "byte " << at << ": " << why;
  }
  // Both outcomes occur: many bytes are plain values, many are structure.
  EXPECT_GT(readable, 1000);
  // Without these two bounds the loop would also pass if every stream were refused or every one
  // accepted.
  EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace nrbf

namespace nrbf {
namespace {

TEST(Primitive, DecimalsKeepTheirTextExactly) {
  // The sign of zero and trailing zeros must survive. The longest integer is 2^96 - 1, the largest
  // a decimal holds, and 28 places after the point are the most; the list below goes one past
  // each.
  for (const char* text : {"0", "-0.0", "12.50", "-7", "0.0000000000000000000000000001", "79228162514264337593543950335",
                           "-7922816251426433759354395033.5"}) {
    const auto value = Primitive::decimal(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(value->decimalText(), text);
  }
  for (const char* text : {"", "-", ".", "1e5", "+1", "1.2.3", "79228162514264337593543950336",
                           "0.00000000000000000000000000001"}) {
    EXPECT_FALSE(Primitive::decimal(text)) << text;
  }
  // A boxed decimal in a stream, and one that is not a number.
  const auto read = Reader::read(fromHex(kHeader + "1001000000 01000000 0805 052d312e3530 0b"));
  // 0805 opens a boxed decimal, and the next 05 is the length of its text "-1.50". The stream
  // below holds "1,5", whose comma is no decimal point.
  EXPECT_EQ(std::get<Primitive>(read.arrayAt(read.root)->items[0]).decimalText(), "-1.50");
  EXPECT_THROW(Reader::read(fromHex(kHeader + "1001000000 01000000 0805 03312c35 0b")), FormatError);
}

}  // namespace
}  // namespace nrbf

namespace nrbf {
namespace {

TEST(Reader, AClassSeenInAnEarlierStreamIsSharedOnlyWhenItIsTheSame) {
  // The same class record bytes, bound to two different library names, then with another member.
  const auto stream = [](const std::string& library, const std::string& member) {
    // `library` brings its own length byte, as in "014c", while `member` is one bare character
    // whose length 01 is added here.
    std::string hex = kHeader + "0c02000000 " + library + "0501000000 0150 01000000 01" + member + " 00 08 02000000 07000000 0b";
    return fromHex(hex);
  };
  const Graph first = Reader::read(stream("014c", "78"));   // library "L", member "x"
  const Graph again = Reader::read(stream("014c", "78"));
  const Graph otherLibrary = Reader::read(stream("014d", "78"));
  const Graph otherMember = Reader::read(stream("014c", "79"));
  // Compares pointers: one description serves both graphs, although they come from separate reads.
  EXPECT_EQ(first.classAt(first.root)->info, again.classAt(again.root)->info);
  // The class record is the same byte for byte, and only the library record before it differs. A
  // match on the class record alone would give "L" here.
  EXPECT_EQ(otherLibrary.classAt(otherLibrary.root)->info->library, "M");
  EXPECT_EQ(otherMember.classAt(otherMember.root)->info->memberNames, std::vector<std::string>{"y"});
  EXPECT_EQ(std::get<Primitive>(again.classAt(again.root)->values[0]).asInt32(), 7);
}

}  // namespace
}  // namespace nrbf
