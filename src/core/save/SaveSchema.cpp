/*
 * Supplies the integer type name used in list class names, and compares a class description's
 * member order with the schema's own.
 */
#include "core/save/SaveSchema.h"

const std::string& SaveSchema::intTypeName() {
  static const std::string name =
      "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  return name;
}

bool SaveSchema::inOurOrder(const nrbf::ClassInfo& info) {
  // Lists: only their three members matter, wherever the element type is.
  if (info.name.compare(0, LIST_CLASS.size(), LIST_CLASS) == 0) {
    // The integer list can stand for any list, since listOf gives every kind the same member
    // names.
    return info.memberNames == listOf<std::vector<int>>().memberNames;
  }
  bool inOrder = false;
  forEachSaveRecord<PlayerData>([&]<class Record>(std::type_identity<Record>) {
    const nrbf::ClassInfo& ours = of<Record>();
    if (ours.name == info.name) inOrder = ours.memberNames == info.memberNames;
  });
  return inOrder;
}
