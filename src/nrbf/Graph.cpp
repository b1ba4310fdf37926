#include "nrbf/Graph.h"

namespace nrbf {

namespace {

template <typename T, typename Nodes>
auto* nodeAs(Nodes& nodes, NodeRef ref) {
  return ref.index < nodes.size() ? std::get_if<T>(&nodes[ref.index]) : nullptr;
}

}  // namespace

NodeRef Graph::add(Node node) {
  nodes.push_back(std::move(node));
  return NodeRef{static_cast<std::uint32_t>(nodes.size() - 1)};
}

NodeRef Graph::addString(std::string text) {
  return add(StringObject{std::move(text)});
}

const ClassObject* Graph::classAt(NodeRef ref) const { return nodeAs<ClassObject>(nodes, ref); }
const ArrayObject* Graph::arrayAt(NodeRef ref) const { return nodeAs<ArrayObject>(nodes, ref); }
const StringObject* Graph::stringAt(NodeRef ref) const { return nodeAs<StringObject>(nodes, ref); }
ClassObject* Graph::classAt(NodeRef ref) { return nodeAs<ClassObject>(nodes, ref); }
ArrayObject* Graph::arrayAt(NodeRef ref) { return nodeAs<ArrayObject>(nodes, ref); }

const ClassObject* Graph::classOf(const Value& value) const {
  const auto* ref = std::get_if<NodeRef>(&value);
  return ref ? classAt(*ref) : nullptr;
}

const ArrayObject* Graph::arrayOf(const Value& value) const {
  const auto* ref = std::get_if<NodeRef>(&value);
  return ref ? arrayAt(*ref) : nullptr;
}

const StringObject* Graph::stringOf(const Value& value) const {
  const auto* ref = std::get_if<NodeRef>(&value);
  return ref ? stringAt(*ref) : nullptr;
}

}  // namespace nrbf
