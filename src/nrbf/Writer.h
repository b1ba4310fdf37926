#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/Graph.h"

namespace nrbf {

// Writes a graph as one binary stream, record for record as the reference serializer writes a graph
// of serializable classes: the header naming the root, then the root and every object it reaches in
// first-seen order (breadth first), each library record just before the first record that needs it,
// string objects inline where first met, a full class record for the first object of a class and the
// short record referring to it for later ones, null runs in arrays coalesced, and the message end.
// Object ids follow the reference serializer's counter (see Writer.cpp), starting at 1 for the root.
//
// A graph that breaks its own shape (a member count that differs from its class, a value that does
// not fit a primitive member, a link out of range) is a programming error: std::invalid_argument.
class Writer {
 public:
  static std::vector<std::uint8_t> write(const Graph& graph);

  // Appends the stream to `out` (lets a caller reuse one buffer).
  static void write(const Graph& graph, std::vector<std::uint8_t>& out);
};

}  // namespace nrbf
