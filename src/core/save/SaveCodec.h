#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "nrbf/Graph.h"

// Maps the save records to and from the binary format's values, in the shape the reference
// serializer gives them: each record a class of the library LIBRARY with its fields as members in
// the order SaveFields lists them; the lists as the platform's generic list (members _items,
// _size, _version; the item array at the capacity the list reaches by appending, growing 0, 4, 8,
// 16, ...; the modification count equal to the number of appends; every empty list of one element
// type sharing one empty array, as the list class does).
//
// Reading accepts any member order, any library name, any list capacity and counter, and extra
// members; it refuses another root, a missing member, a member of the wrong type and a null level
// record. An absent sub-record reads as a new one, an absent list as an empty one.
class SaveCodec {
 public:
  static inline const std::string LIBRARY = "Kestrava, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  static nrbf::Graph toGraph(const PlayerData& data);
  static PlayerData fromGraph(const nrbf::Graph& graph);  // throws SaveFormatError

  // The bytes of toGraph(data) through the general writer; the usual layout is written directly.
  static std::vector<std::uint8_t> encode(const PlayerData& data);
  // fromGraph of the general reader's graph; the usual layout is read directly.
  static PlayerData decode(std::span<const std::uint8_t> bytes);  // throws SaveFormatError

  // The capacity of a list after `count` appends to an empty one.
  static std::int32_t listCapacity(std::size_t count);
};
