#pragma once

#include <string>
#include <variant>
#include <vector>

#include "nrbf/ArrayObject.h"
#include "nrbf/ClassObject.h"
#include "nrbf/StringObject.h"
#include "nrbf/Value.h"

namespace nrbf {

// An object of a graph. std::monostate marks a slot that nothing defined (the reader never leaves one).
using Node = std::variant<std::monostate, ClassObject, ArrayObject, StringObject>;

// An object graph as one stream holds it: the objects, which own nothing of each other and link by
// NodeRef, and the root. The graph owns all of its objects; links may form cycles.
class Graph {
 public:
  std::vector<Node> nodes;
  NodeRef root;

  NodeRef add(Node node);
  NodeRef addString(std::string text);

  // The object behind `ref` when it is of that kind, else nullptr (also for a ref out of range).
  const ClassObject* classAt(NodeRef ref) const;
  const ArrayObject* arrayAt(NodeRef ref) const;
  const StringObject* stringAt(NodeRef ref) const;
  ClassObject* classAt(NodeRef ref);
  ArrayObject* arrayAt(NodeRef ref);

  // The object that `value` links to when it is of that kind, else nullptr (also for null).
  const ClassObject* classOf(const Value& value) const;
  const ArrayObject* arrayOf(const Value& value) const;
  const StringObject* stringOf(const Value& value) const;
};

}  // namespace nrbf
