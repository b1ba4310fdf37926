/*
 * Walks two graphs in step from their roots and stops at the first difference. Nodes are paired as
 * they are met, so their indexes may differ between the graphs, and nodes out of reach of the
 * roots are not compared. The pairs stay in the object after a call, so each comparison takes a
 * new one.
 */
#pragma once

#include <map>
#include <string>

#include "nrbf/Graph.h"

namespace nrbf::fixtures {

// Whether two graphs hold the same objects with the same values and the same sharing: a node of one
// must always meet the same node of the other. `why` says where they first differ.
class GraphEquivalence {
 public:
  // Only references are kept, so both graphs must outlive this object.
  GraphEquivalence(const Graph& a, const Graph& b) : a_(a), b_(b) {}

  bool same(std::string& why) {
    return values(Value{a_.root}, Value{b_.root}, "root", why);
  }

 private:
  bool values(const Value& x, const Value& y, const std::string& path, std::string& why) {
    if (x.index() != y.index()) return differ(path, "kind", why);
    if (const auto* p = std::get_if<Primitive>(&x)) {
      return *p == std::get<Primitive>(y) || differ(path, "primitive", why);
    }
    if (std::holds_alternative<std::monostate>(x)) return true;
    const NodeRef rx = std::get<NodeRef>(x);
    const NodeRef ry = std::get<NodeRef>(y);
    // The pair is recorded before the contents are compared, so a cycle ends here instead of
    // recursing forever. If node 3 was paired with 5 and now meets 6, the sharing differs.
    const auto [seen, added] = pairs_.try_emplace(rx.index, ry.index);
    if (!added) return seen->second == ry.index || differ(path, "sharing", why);
    const Node& nx = a_.nodes.at(rx.index);
    const Node& ny = b_.nodes.at(ry.index);
    if (nx.index() != ny.index()) return differ(path, "node kind", why);
    if (const auto* s = std::get_if<StringObject>(&nx)) {
      return s->value == std::get<StringObject>(ny).value || differ(path, "string", why);
    }
    if (const auto* c = std::get_if<ClassObject>(&nx)) {
      const auto& d = std::get<ClassObject>(ny);
      // Descriptions are compared by content, since each graph may hold its own. Equal value
      // counts make the shared index below valid.
      if (!(*c->info == *d.info) || c->values.size() != d.values.size()) return differ(path, "class", why);
      for (std::size_t i = 0; i < c->values.size(); ++i) {
        if (!values(c->values[i], d.values[i], path + "." + c->info->memberNames[i], why)) return false;
      }
      return true;
    }
    const auto& ax = std::get<Boxed<ArrayObject>>(nx).get();
    const auto& ay = std::get<Boxed<ArrayObject>>(ny).get();
    if (ax.shape != ay.shape || ax.lengths != ay.lengths || ax.lowerBounds != ay.lowerBounds ||
        !(ax.elementType == ay.elementType) || ax.items.size() != ay.items.size()) {
      return differ(path, "array", why);
    }
    for (std::size_t i = 0; i < ax.items.size(); ++i) {
      if (!values(ax.items[i], ay.items[i], path + "[" + std::to_string(i) + "]", why)) return false;
    }
    return true;
  }

  // Returns false every time, so callers can write `equal || differ(...)`.
  static bool differ(const std::string& path, const std::string& what, std::string& why) {
    why = what + " differs at " + path;
    return false;
  }

  const Graph& a_;
  const Graph& b_;
  std::map<std::uint32_t, std::uint32_t> pairs_;
};

}  // namespace nrbf::fixtures
