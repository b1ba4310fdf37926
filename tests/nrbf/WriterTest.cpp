/*
 * Builds small graphs by hand and compares the writer's output with expected bytes, then checks
 * that malformed graphs are refused. Stream ids follow the order in which the writer meets
 * objects, not their place in the graph, so the expected bytes fix that order as well as the
 * choice of records. A change to either shows up here even if the reader could still read the
 * result.
 */
#include <gtest/gtest.h>

#include "GraphFixtures.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

// This is 63 characters long, which is the 3f before its bytes in the expected streams. A change
// here means encoding those again.
const std::string kLibrary = "Kestrava, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The reference serializer's bytes for `new object[] { 1, "s", null, null, 2.5f, new CharacterItems() }`
// (CharacterItems: one int member `units`): a compact object array with boxed primitives, an inline
// string, a null run, and a library record written just before the class that needs it, taking the
// next id after the object that was already referenced.
const char* kReferenceObjectArray =
    "0001000000ffffffff01000000000000 00"
    "1001000000 06000000"
    "080801000000"
    "0602000000 0173"
    "0d02"
    "080b00002040"
    "0903000000"
    "0c04000000 3f" "4b657374726176612c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65"
    "757472616c2c205075626c69634b6579546f6b656e3d6e756c6c"
    "0503000000 0e" "436861726163746572497465" "6d73" "01000000 05" "756e697473" "00 08" "04000000"
    "00000000"
    "0b";

Graph referenceObjectArrayGraph() {
  Graph g;
  auto items = fixtures::classInfo(g, "CharacterItems", kLibrary,
                                   {{"units", MemberType::ofPrimitive(PrimitiveType::Int32)}});
  // Nodes are added in the reverse of the order they are met when writing. The array, added last,
  // still gets id 1, the string 2, this object 3 and its library 4.
  const NodeRef object = g.add(ClassObject{items, {Primitive::int32(0)}});
  const NodeRef text = g.addString("s");
  g.root = g.add(ArrayObject::single(MemberType::object(),
                                     {Primitive::int32(1), text, std::monostate{}, std::monostate{},
                                      Primitive::single(2.5f), object}));
  return g;
}

TEST(Writer, WritesTheReferenceSerializersBytes) {
  EXPECT_EQ(Writer::write(referenceObjectArrayGraph()), fixtures::fromHex(kReferenceObjectArray));
}

TEST(Writer, SecondObjectOfAClassUsesTheShortRecordAndSharedObjectsAreWrittenOnce) {
  Graph g;
  auto point = fixtures::classInfo(g, "P", kLibrary, {{"x", MemberType::ofPrimitive(PrimitiveType::Int32)}});
  const NodeRef a = g.add(ClassObject{point, {Primitive::int32(5)}});
  const NodeRef b = g.add(ClassObject{point, {Primitive::int32(6)}});
  g.root = g.add(ArrayObject::single(MemberType::userClass("P", kLibrary), {a, b, a}));
  const auto bytes = Writer::write(g);
  // The library comes first because the array's element type already names it. The items are
  // references, with the objects after the array: the first in full as id 3, the second as a short
  // record that names 3 for its layout and holds only the value 6. The third item refers to 3
  // again and adds no record.
  const auto expected = fixtures::fromHex(
      "0001000000ffffffff01000000000000 00"
      "0c02000000 3f4b657374726176612c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65"
      "757472616c2c205075626c69634b6579546f6b656e3d6e756c6c"
      "0701000000 00 01000000 03000000 04 0150 02000000"
      "0903000000 0904000000 0903000000"
      "0503000000 0150 01000000 0178 00 08 02000000 05000000"
      "0104000000 03000000 06000000"
      "0b");
  EXPECT_EQ(bytes, expected);
}

TEST(Writer, EveryLookUpButARepeatUsesAnIdAsTheReferenceSerializerDoes) {
  // [x, y, x, z]: meeting x again after y spends id 4, so z gets 5; [x, x, z]: a repeat spends nothing.
  const auto strings = [](bool repeatAtOnce) {
    Graph g;
    const NodeRef x = g.addString("x");
    std::vector<Value> items{x};
    if (!repeatAtOnce) items.push_back(g.addString("y"));
    items.push_back(x);
    items.push_back(g.addString("z"));
    g.root = g.add(ArrayObject::single(MemberType::string(), items));
    return Writer::write(g);
  };
  const std::string header = "0001000000ffffffff01000000000000 00";
  // The array itself has id 1, x has 2 and y has 3. The second x is written as a reference to 2,
  // yet 4 is used up.
  EXPECT_EQ(strings(false), fixtures::fromHex(header + "1101000000 04000000 0602000000 0178 0603000000 0179"
                                                       "0902000000 0605000000 017a 0b"));
  EXPECT_EQ(strings(true), fixtures::fromHex(header + "1101000000 03000000 0602000000 0178 0902000000"
                                                      "0603000000 017a 0b"));
}

TEST(Writer, NullRunsUseTheShortestRecord) {
  // One null has a record of its own, 2 to 255 fit a one-byte count, and from 256 the count takes
  // four bytes, low byte first: 70000 is 0x11170, so 70110100.
  for (const auto& [nulls, encoding] : std::vector<std::pair<int, std::string>>{
           {1, "0a"}, {2, "0d02"}, {255, "0dff"}, {256, "0e00010000"}, {70000, "0e70110100"}}) {
    Graph g;
    g.root = g.add(ArrayObject::single(MemberType::object(), std::vector<Value>(static_cast<std::size_t>(nulls))));
    const auto bytes = Writer::write(g);
    const auto tail = fixtures::fromHex(encoding + "0b");
    // Keeps the iterator below from starting before the first byte if the output is too short.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())))
        << nulls << " nulls";
  }
}

TEST(Writer, RejectsAGraphThatBreaksItsOwnShape) {
  Graph wrongType;
  auto info = fixtures::classInfo(wrongType, "P", kLibrary, {{"x", MemberType::ofPrimitive(PrimitiveType::Int32)}});
  // The member is declared as Int32 but gets a Single.
  wrongType.root = wrongType.add(ClassObject{info, {Primitive::single(1)}});
  EXPECT_THROW(Writer::write(wrongType), std::invalid_argument);

  Graph missingValue = wrongType;
  // The copy still holds the earlier object, but its root now points to a new one with no value
  // for its one member.
  missingValue.root = missingValue.add(ClassObject{info, {}});
  EXPECT_THROW(Writer::write(missingValue), std::invalid_argument);

  Graph danglingLink;
  // The graph has a single node, so index 9 points at nothing.
  danglingLink.root = danglingLink.add(ArrayObject::single(MemberType::object(), {NodeRef{9}}));
  EXPECT_THROW(Writer::write(danglingLink), std::invalid_argument);
}

}  // namespace
}  // namespace nrbf
