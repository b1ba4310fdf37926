#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/Graph.h"

namespace nrbf {

// Bounds on what one stream may make the reader build. Every allocation the reader makes is bounded
// by these and by the length of the input, whatever a length field claims.
struct ReadLimits {
  std::size_t maxDepth = 64;          // records nested inline within records
  std::size_t maxArrayItems = 1 << 20;  // array items in the whole stream, null runs included
  // Memory the graph may take: this many bytes per byte of input, and a fixed allowance that any
  // stream of the usual kind stays far below. Streams of many tiny records (an object takes five
  // bytes of input but a hundred and more in memory) are refused rather than let grow.
  std::size_t memoryPerInputByte = 4;
  std::size_t memoryAllowance = 4u << 20;
};

// Reads one binary stream into a Graph: the header, then records in any valid order up to the
// message-end record; whatever follows that record is ignored. Accepts every record the reference
// serializer writes for a graph of serializable classes with member types (its default): classes
// with members and types and their short form, libraries, object strings, member references, nulls
// and null runs, boxed primitives, and all array records. Class records without member types cannot
// be decoded without the classes themselves and are refused, as are remoting method records.
//
// Any malformed or truncated input, a reference to an object that is never defined, or input past
// the limits throws FormatError naming the fault and its byte offset.
class Reader {
 public:
  static Graph read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace nrbf
