#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "nrbf/ArrayObject.h"
#include "nrbf/Boxed.h"
#include "nrbf/ClassObject.h"
#include "nrbf/StringObject.h"
#include "nrbf/Value.h"

namespace nrbf {

// An object of a graph. std::monostate marks a slot that nothing defined (the reader never leaves one).
// Arrays are boxed: they are few and large, and the other kinds stay small beside them.
using Node = std::variant<std::monostate, ClassObject, Boxed<ArrayObject>, StringObject>;

// An object graph as one stream holds it: the objects, which own nothing of each other and link by
// NodeRef, and the root. The graph owns all of its objects; links may form cycles.
class Graph {
 public:
  std::vector<Node> nodes;
  NodeRef root;
  std::vector<std::shared_ptr<const ClassInfo>> classInfos;  // descriptions the graph keeps alive

  // Keeps `info` alive as long as the graph (and its copies); returns it for ClassObject::info.
  const ClassInfo* adopt(std::shared_ptr<const ClassInfo> info);

  NodeRef add(Node node);
  template <typename T>
  NodeRef emplace(T&& object) {
    using Kind = std::conditional_t<std::is_same_v<std::decay_t<T>, ArrayObject>, Boxed<ArrayObject>, std::decay_t<T>>;
    nodes.emplace_back(std::in_place_type<Kind>, std::forward<T>(object));
    return NodeRef{static_cast<std::uint32_t>(nodes.size() - 1)};
  }
  NodeRef addString(std::string text);

  // The object behind `ref` when it is of that kind, else nullptr (also for a ref out of range).
  const ClassObject* classAt(NodeRef ref) const { return as<ClassObject>(ref); }
  const StringObject* stringAt(NodeRef ref) const { return as<StringObject>(ref); }
  ClassObject* classAt(NodeRef ref) { return const_cast<ClassObject*>(as<ClassObject>(ref)); }
  const ArrayObject* arrayAt(NodeRef ref) const {
    const auto* box = as<Boxed<ArrayObject>>(ref);
    return box ? &box->get() : nullptr;
  }
  ArrayObject* arrayAt(NodeRef ref) { return const_cast<ArrayObject*>(std::as_const(*this).arrayAt(ref)); }

  // The object that `value` links to when it is of that kind, else nullptr (also for null).
  const ClassObject* classOf(const Value& value) const {
    const auto* ref = std::get_if<NodeRef>(&value);
    return ref ? classAt(*ref) : nullptr;
  }
  const ArrayObject* arrayOf(const Value& value) const {
    const auto* ref = std::get_if<NodeRef>(&value);
    return ref ? arrayAt(*ref) : nullptr;
  }
  const StringObject* stringOf(const Value& value) const {
    const auto* ref = std::get_if<NodeRef>(&value);
    return ref ? stringAt(*ref) : nullptr;
  }

 private:
  template <typename T>
  const T* as(NodeRef ref) const {
    return ref.index < nodes.size() ? std::get_if<T>(&nodes[ref.index]) : nullptr;
  }
};

}  // namespace nrbf
