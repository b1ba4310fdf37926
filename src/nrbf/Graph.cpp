/*
 * Appends objects and class descriptions to a graph; links are indices, so they survive a
 * reallocation of the node vector.
 */
#include "nrbf/Graph.h"

namespace nrbf {

const ClassInfo* Graph::adopt(std::shared_ptr<const ClassInfo> info) {
  classInfos.push_back(std::move(info));
  return classInfos.back().get();
}

NodeRef Graph::add(Node node) {
  nodes.push_back(std::move(node));
  return NodeRef{static_cast<std::uint32_t>(nodes.size() - 1)};
}

NodeRef Graph::addString(std::string text) {
  return add(StringObject{std::move(text)});
}

}  // namespace nrbf
