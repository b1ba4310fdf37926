#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nrbf/Graph.h"

namespace nrbf::fixtures {

// A user class description with the given members, kept by `graph`.
inline const ClassInfo* classInfo(Graph& graph, std::string name, std::string library,
                                  std::vector<std::pair<std::string, MemberType>> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = std::move(name);
  info->library = std::move(library);
  for (auto& [memberName, type] : members) {
    info->memberNames.push_back(memberName);
    info->memberTypes.push_back(type);
  }
  return graph.adopt(std::move(info));
}

// A graph touching most of the model: two objects of one class, strings, an object array with a
// boxed primitive, nulls and a run of 300 nulls, a primitive array of every fixed-size kind, a
// rectangular array with lower bounds, and a cycle back to the root.
inline Graph richGraph() {
  Graph g;
  const std::string lib = "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  auto node = classInfo(g, "Node", lib,
                        {{"name", MemberType::string()},
                         {"weight", MemberType::ofPrimitive(PrimitiveType::Single)},
                         {"next", MemberType::userClass("Node", lib)},
                         {"extra", MemberType::object()}});
  g.root = g.add(ClassObject{});
  const NodeRef second = g.add(ClassObject{});
  const NodeRef bag = g.add(ArrayObject{});
  const NodeRef numbers = g.add(ArrayObject{});
  const NodeRef grid = g.add(ArrayObject{});

  *g.classAt(g.root) = ClassObject{node, {g.addString("first \xC3\xA9"), Primitive::single(1.9f), second, bag}};
  *g.classAt(second) = ClassObject{node, {std::monostate{}, Primitive::single(-0.0f), g.root, numbers}};

  std::vector<Value> bagItems{Primitive::int32(7), g.addString("s"), std::monostate{}, std::monostate{}, grid};
  bagItems.resize(bagItems.size() + 300);
  bagItems.push_back(Primitive::float64(2.5));
  *g.arrayAt(bag) = ArrayObject::single(MemberType::object(), std::move(bagItems));

  std::vector<Value> numberItems{Primitive::int32(-1), Primitive::int32(2147483647)};
  *g.arrayAt(numbers) = ArrayObject::single(MemberType::ofPrimitive(PrimitiveType::Int32), numberItems);

  ArrayObject rect;
  rect.shape = ArrayShape::RectangularOffset;
  rect.lengths = {2, 3};
  rect.lowerBounds = {1, -1};
  rect.elementType = MemberType::ofPrimitive(PrimitiveType::Int64);
  for (int i = 0; i < 6; ++i) rect.items.emplace_back(Primitive::ofBits(PrimitiveType::Int64, 1ull << (i * 10)));
  *g.arrayAt(grid) = rect;
  return g;
}

inline std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ' || hex[i] == '\n') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

}  // namespace nrbf::fixtures
