#pragma once

#include <string>
#include <type_traits>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFields.h"
#include "nrbf/ClassInfo.h"

// The class descriptions of the save graph as the reference serializer writes them, made from the
// records' field descriptions (SaveFields): one per record and one per kind of list, built once
// and shared by every graph and stream (objects of one class share its description).
class SaveSchema {
 public:
  static inline const std::string LIST_CLASS = "System.Collections.Generic.List`1";

  // The class of a save record: its fields as members, in order, typed by memberType.
  template <SaveRecord Record>
  static const nrbf::ClassInfo& of();

  // The generic list class of a list member (SaveIntList or SaveRecordList): _items, _size, _version.
  template <class List>
  static const nrbf::ClassInfo& listOf();

  // The type the stream declares for a member of C++ type T.
  template <class T>
  static nrbf::MemberType memberType();

  // The type of the items of a list member.
  template <class List>
  static nrbf::MemberType elementType();

  // Whether `info` lists the same member names in the same order as our class of its name (any
  // generic list: as our lists); false for a class we do not have.
  static bool inOurOrder(const nrbf::ClassInfo& info);

 private:
  static const std::string& intTypeName();
};

template <class T>
nrbf::MemberType SaveSchema::memberType() {
  using nrbf::MemberType;
  using nrbf::PrimitiveType;
  if constexpr (std::is_same_v<T, int>) {
    return MemberType::ofPrimitive(PrimitiveType::Int32);
  } else if constexpr (std::is_same_v<T, float>) {
    return MemberType::ofPrimitive(PrimitiveType::Single);
  } else if constexpr (std::is_same_v<T, bool>) {
    return MemberType::ofPrimitive(PrimitiveType::Boolean);
  } else if constexpr (SaveText<T>) {
    return MemberType::string();
  } else if constexpr (SaveRecord<T>) {
    return MemberType::userClass(std::string(SaveFields<T>::className), SaveCodec::LIBRARY);
  } else {
    static_assert(SaveIntList<T> || SaveRecordList<T>, "a save field of a type the stream has no form for");
    return MemberType::systemClass(listOf<T>().name);
  }
}

template <class List>
nrbf::MemberType SaveSchema::elementType() {
  if constexpr (SaveIntList<List>) {
    return memberType<int>();
  } else {
    return memberType<typename SaveRecordListOf<List>::Record>();
  }
}

template <SaveRecord Record>
const nrbf::ClassInfo& SaveSchema::of() {
  static const nrbf::ClassInfo info = [] {
    nrbf::ClassInfo c;
    c.name = std::string(SaveFields<Record>::className);
    c.library = SaveCodec::LIBRARY;
    forEachSaveField<Record>([&](const auto& field, std::size_t) {
      c.memberNames.emplace_back(field.name);
      c.memberTypes.push_back(memberType<SaveFieldType<decltype(field)>>());
    });
    return c;
  }();
  return info;
}

template <class List>
const nrbf::ClassInfo& SaveSchema::listOf() {
  static const nrbf::ClassInfo info = [] {
    nrbf::ClassInfo c;
    const nrbf::MemberType i32 = memberType<int>();
    if constexpr (SaveIntList<List>) {
      c.name = LIST_CLASS + "[[" + intTypeName() + "]]";
      c.memberTypes.push_back(nrbf::MemberType::primitiveArray(nrbf::PrimitiveType::Int32));
    } else {
      const std::string record(SaveFields<typename SaveRecordListOf<List>::Record>::className);
      c.name = LIST_CLASS + "[[" + record + ", " + SaveCodec::LIBRARY + "]]";
      c.memberTypes.push_back(nrbf::MemberType::userClass(record + "[]", SaveCodec::LIBRARY));
    }
    c.memberNames = {"_items", "_size", "_version"};
    c.memberTypes.push_back(i32);
    c.memberTypes.push_back(i32);
    return c;
  }();
  return info;
}
